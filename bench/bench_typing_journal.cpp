// Typing into the main window's editor in write mode, with the recovery journal
// watching (a timer restarted per change) against the same window with the
// journal's connection cut, measured in the same run; and the snapshot that the
// journal takes on the user-interface thread once typing pauses (the file itself
// is written by its own thread). Page 0 holds a 64 KB memo; the caret is at its end.
#include "ButtonsMemo.h"
#include "MemoEdit.h"
#include "MemoSafety.h"
#include "SjisBridge.h"
#include "Dialogs.h"
#include "TF_Main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::string Memo64Kb()
{
    const std::string line = QStringToSjis(QString::fromUtf8("会議の資料と来週の予定をまとめたメモの一行です。"));
    std::string memo;
    while (memo.size() + line.size() + 2 <= 65536)
        memo += line + "\r\n";
    return memo;
}

struct TTypingBench
{
    QTemporaryDir Folder;
    std::unique_ptr<TF_Main> Window;
    QPlainTextEdit* Editor = nullptr;

    TTypingBench()
    {
        const std::string path = Folder.path().toStdString();
        {
            TButtonsMemo page(0, path);
            page.SetMemo(0, Memo64Kb());
            page.Save();
        }
        Window = std::make_unique<TF_Main>(path, BoxDialogs());
        Window->show();
        QApplication::processEvents();
        Editor = Window->findChild<QPlainTextEdit*>(QStringLiteral("RichEdit"));
        Window->Memos().SetWriteMode(true);
        Editor->moveCursor(QTextCursor::End);
    }

    // 20 keys, each with the events it brings.
    void Type()
    {
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(Editor, Qt::Key_A);
            QApplication::processEvents();
        }
        // Back to the 64 KB memo, outside the measurement's concern.
        Editor->undo();
    }
};

TTypingBench* Bench = nullptr;

void BM_TypeWithJournal(benchmark::State& state)
{
    for (auto _ : state)
        Bench->Type();
    Bench->Window->Safety().Journal().Discard();
}
BENCHMARK(BM_TypeWithJournal)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TypeWithoutJournal(benchmark::State& state)
{
    QObject::disconnect(Bench->Editor, &QPlainTextEdit::textChanged, &Bench->Window->Safety(), nullptr);
    for (auto _ : state)
        Bench->Type();
}
BENCHMARK(BM_TypeWithoutJournal)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// What the pause costs the user-interface thread: the 64 KB text read from the
// editor and handed to the writer thread.
void BM_JournalSnapshot64Kb(benchmark::State& state)
{
    for (auto _ : state)
        Bench->Window->Safety().Journal().WriteNow();
    Bench->Window->Safety().Journal().Discard();
}
BENCHMARK(BM_JournalSnapshot64Kb)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TTypingBench bench;
        Bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        Bench->Window->Memos().SetWriteMode(false);
        Bench = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
