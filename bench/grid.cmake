tvx_add_bench(bench_grid tvx_platform_grid Qt6::Widgets)
