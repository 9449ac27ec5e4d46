tvx_add_bench(bench_startup tvx_frame_routines)
# The bare Qt main window that the start-up of tovexback is measured against.
add_executable(bench_startup_bare startup_bare.cpp)
target_link_libraries(bench_startup_bare PRIVATE Qt6::Widgets)
add_dependencies(bench_startup tovexback bench_startup_bare)
