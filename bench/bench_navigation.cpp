// Building the navigation form: its twelve tile pages bound to the main menu, the trees and
// the pictures, measured against building the main menu bar it mirrors.

#include "backoffice/frame/forms/main/menu/MainMenuBar.h"
#include "backoffice/frame/forms/main/menu/MainMenuCommands.h"
#include "backoffice/frame/forms/nav/TfrmGuidForm.h"
#include "support/RunBenchmarks.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tvx;

namespace {

// Times three steps with Google Benchmark: building a menu bar, building the navigation form, and
// building and showing that form. The window class stands in for the program's main window: it
// names itself as module owner, hands out its MDI area and does nothing for the remaining
// commands. Both form benchmarks put a menu bar on the window before their loop, so the menu is
// there when the form is built and its cost stays out of the figure.
class MainWindow : public QMainWindow, public frame::MainMenuCommands {
public:
    MainWindow() : m_area(new QMdiArea(this)) { setCentralWidget(m_area); }
    QWidget *moduleOwner() override { return this; }
    QMdiArea *moduleArea() override { return m_area; }
    void changeOperator() override {}
    void changeAccountBook() override {}
    void exitSystem() override {}
    void combineForms() override {}
    void splitForms() override {}

private:
    QMdiArea *m_area;
};

void BM_MainMenuBar(benchmark::State &state)
{
    MainWindow main;
    for (auto _ : state) {
        auto bar = std::make_unique<frame::MainMenuBar>(main, &main);
        benchmark::DoNotOptimize(bar.get());
    }
}
BENCHMARK(BM_MainMenuBar)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_NavigationFormBuilt(benchmark::State &state)
{
    MainWindow main;
    main.setMenuBar(new frame::MainMenuBar(main, &main));
    for (auto _ : state) {
        // The form is destroyed at the end of the pass, so its teardown is timed along with its
        // construction.
        auto form = std::make_unique<frame::TfrmGuidForm>(&main);
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_NavigationFormBuilt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_NavigationFormShown(benchmark::State &state)
{
    MainWindow main;
    main.setMenuBar(new frame::MainMenuBar(main, &main));
    for (auto _ : state) {
        auto form = std::make_unique<frame::TfrmGuidForm>(&main);
        form->resize(1280, 800);
        form->show();
        // show() leaves events waiting in the queue; this turn of the loop handles the pending
        // ones inside the timed pass.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(form.get());
    }
}
BENCHMARK(BM_NavigationFormShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

int main(int argc, char *argv[])
{
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // an empty program folder: no installed pictures, no colour settings
    QTemporaryDir home;
    qputenv("TOVEX_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    return tvx::runBenchmarks(argc, argv);
}
