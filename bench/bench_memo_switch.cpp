// Switching memos in the main window (offscreen): a click on a memo button runs
// the memo presenter's slot choice (commit of the shown memo, the new memo into the
// editor, its button, the status bar), and the window then paints. Page 0 holds
// a 64 KB memo in slot 0 and a short memo in slot 1.
//
// Comparison, measured in the same run: a bare QPlainTextEdit of the editor's
// size in a shown window going from the short text to the same 64 KB text with
// setPlainText, then painting.
#include "ButtonsMemo.h"
#include "MemoEdit.h"
#include "SjisBridge.h"
#include "Dialogs.h"
#include "TF_Main.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Japanese lines of 50 bytes plus CR LF, some with ASCII, up to `size` bytes.
std::string JapaneseMemo(std::size_t size, const char* firstLine)
{
    const QString pattern
        = QString::fromUtf8("会議の資料と来週の予定をまとめたメモの一行です。今日は雨が降る。");
    std::string memo = QStringToSjis(QString::fromUtf8(firstLine)) + "\r\n";
    for (int i = 0; memo.size() + 52 <= size; ++i) {
        QString line = pattern.mid(i % 7, 25);
        if (i % 9 == 0)
            line = QStringLiteral("See https://example.com/ ") + line.left(12);
        memo += QStringToSjis(line) + "\r\n";
    }
    return memo;
}

const std::string& BigMemo()
{
    static const std::string memo = JapaneseMemo(65536, "64 KB のメモ");
    return memo;
}

const std::string& SmallMemo()
{
    static const std::string memo = JapaneseMemo(300, "短いメモ");
    return memo;
}

struct TMainBench
{
    QTemporaryDir Folder;
    std::unique_ptr<TF_Main> Window;

    TMainBench()
    {
        const std::string path = Folder.path().toStdString();
        {
            TButtonsMemo page(0, path);
            page.SetMemo(0, BigMemo());
            page.SetMemo(1, SmallMemo());
            page.SetButtonIndex(1);
            page.Save();
        }
        Window = std::make_unique<TF_Main>(path, BoxDialogs());
        Window->show();
        QApplication::processEvents();
        for (int i = 0; i < 2; ++i)
            Buttons[i] = Window->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(i + 1));
        Editor = Window->findChild<TMemoEdit*>(QStringLiteral("RichEdit"));
    }

    void Click(int slot)
    {
        Buttons[slot]->click();
        QApplication::processEvents();
    }

    QToolButton* Buttons[2] = {};
    TMemoEdit* Editor = nullptr;
};

TMainBench* Main = nullptr;

void BM_SwitchTo64KbMemo(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Main->Click(1);
        state.ResumeTiming();
        Main->Click(0);
    }
}
BENCHMARK(BM_SwitchTo64KbMemo)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Leaving the 64 KB memo commits it: its text is read back and compared.
void BM_SwitchFrom64KbMemo(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Main->Click(0);
        state.ResumeTiming();
        Main->Click(1);
    }
}
BENCHMARK(BM_SwitchFrom64KbMemo)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ToolkitSetPlainText64Kb(benchmark::State& state)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* editor = new QPlainTextEdit(&window);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setFont(Main->Editor->font());
    layout->addWidget(editor);
    window.resize(Main->Editor->size());
    window.show();
    QApplication::processEvents();
    const QString big = SjisToQString(BigMemo());
    const QString small = SjisToQString(SmallMemo());
    for (auto _ : state) {
        state.PauseTiming();
        editor->setPlainText(small);
        QApplication::processEvents();
        state.ResumeTiming();
        editor->setPlainText(big);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ToolkitSetPlainText64Kb)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TMainBench bench;
        Main = &bench;
        benchmark::RunSpecifiedBenchmarks();
        Main = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
