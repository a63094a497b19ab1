// One keystroke in the diameter field up to the updated cross-section, and one pick in the
// conductor lists, on the real window (offscreen). Also counts the layout requests that the
// keystrokes cause: a keystroke must not lay the window out again.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "core/NumberText.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Seam.h"
#include "platform/qt/Seam.h"
#include "ui/Unit5.h"

namespace {

ohmira::TForm5* form = nullptr;

class LayoutCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) ++count;
        return false;
    }
};

void Keystroke(benchmark::State& state) {
    form->PageControl1.SetActivePageIndex(1);
    auto* diameter = static_cast<QLineEdit*>(ohmira::seam::WidgetOf(form->Edit1));
    auto* section = static_cast<QLineEdit*>(ohmira::seam::WidgetOf(form->Edit2));
    diameter->setFocus();
    diameter->setText("2,5");
    bool append = true;
    for (auto _ : state) {
        QTest::keyClick(diameter, append ? Qt::Key_7 : Qt::Key_Backspace);
        append = !append;
        benchmark::DoNotOptimize(section->text().size());
    }
}

void ConductorPick(benchmark::State& state) {
    form->PageControl1.SetActivePageIndex(3);
    auto* breaker = static_cast<QComboBox*>(ohmira::seam::WidgetOf(form->ComboBox5));
    breaker->setFocus();
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(breaker, down ? Qt::Key_Down : Qt::Key_Up);
        if (breaker->currentIndex() == 6) down = false;
        if (breaker->currentIndex() <= 0) down = true;
    }
}

BENCHMARK(Keystroke);
BENCHMARK(ConductorPick);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    ohmira::TApplication application;
    if (!application.Initialize(argv[0])) return 1;
    application.SetTitle("Ohmira");
    ohmira::SetDialogHook([](ohmira::DialogKind, const std::string&) {});
    ohmira::SetLocaleDecimalMark(',');
    ohmira::TForm5 window;
    form = &window;
    window.Show();
    if (!QTest::qWaitForWindowExposed(ohmira::seam::WidgetOf(window))) return 1;
    // The pages not shown yet are made in idle time after the first frame; counting starts once
    // they are.
    if (!QTest::qWaitFor([&window] { return ohmira::seam::HasObject(window.Label17); })) return 1;

    LayoutCounter layouts;
    QApplication::instance()->installEventFilter(&layouts);
    auto* diameter = static_cast<QLineEdit*>(ohmira::seam::WidgetOf(window.Edit1));
    window.PageControl1.SetActivePageIndex(1);
    QApplication::processEvents();
    diameter->setFocus();
    layouts.count = 0;
    for (int i = 0; i < 100; ++i) {
        QTest::keyClick(diameter, i % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace);
        QApplication::processEvents();
    }
    std::printf("layout requests in 100 keystrokes: %d\n", layouts.count);
    QApplication::instance()->removeEventFilter(&layouts);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
