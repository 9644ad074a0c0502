// The editor support on a real editor (offscreen): the status refresh after a
// key, whole-text reads and writes, the line tools on a 1 MB selection and a
// 1 MB paste. Memos are Japanese text of 52-byte lines: 200 lines (10 KB) and
// 20,000 lines (1 MB).
//
// Comparisons, measured in the same run on a bare QPlainTextEdit of the same
// size: toPlainText and setPlainText for GetText and SetText, the replacement of
// the selected 1 MB with the same text (QTextCursor::insertText) for the line
// tools, and the toolkit's own paste for the paste.
#include "EditSupport.h"
#include "MemoEdit.h"
#include "SjisBridge.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>

namespace {

// Lines of 25 double-byte characters plus CR LF; every 10th line starts with a
// full-width space and two spaces, every 25th is blank, so every tool has work.
std::string JapaneseMemo(int lines)
{
    const QString pattern = QString::fromUtf8("日本語のメモ帳で漢字とかなを書いた一行のテキストです。");
    std::string memo;
    memo.reserve(static_cast<std::size_t>(lines) * 52);
    for (int i = 0; i < lines; ++i) {
        QString line = pattern.mid(i % 3, 25);
        if (i % 25 == 24)
            line = QString(50, u' ');
        else if (i % 10 == 0)
            line = QString::fromUtf8("　  ") + line.left(23) + "!";
        memo += QStringToSjis(line);
        memo += "\r\n";
    }
    return memo;
}

// A shown window with the editor under test or a bare toolkit editor.
struct TBenchEditor
{
    explicit TBenchEditor(bool bare)
    {
        auto* layout = new QVBoxLayout(&Window);
        if (bare) {
            Plain = new QPlainTextEdit(&Window);
            layout->addWidget(Plain);
        } else {
            Editor = new TMemoEdit(&Window);
            layout->addWidget(Editor);
            Support.Editor = Editor;
            Support.OwnerForm = &Window;
        }
        Window.resize(640, 480);
        Window.show();
        QApplication::processEvents();
    }

    QWidget Window;
    TMemoEdit* Editor = nullptr;
    QPlainTextEdit* Plain = nullptr;
    TEditSupport Support;
};

void TypeKey(QWidget* editor, const QString& text, int key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
}

// The status bar texts, with the caret in the middle of the last line.
void BM_StatusRefresh(benchmark::State& state)
{
    TBenchEditor bench(false);
    const std::string memo = JapaneseMemo(static_cast<int>(state.range(0)));
    bench.Support.SetText(memo);
    bench.Support.SetSelection(static_cast<int>(memo.size()) - 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.Support.CaretPosText());
        benchmark::DoNotOptimize(bench.Support.SizeText());
    }
    state.SetLabel(std::to_string(memo.size()) + " bytes");
}
BENCHMARK(BM_StatusRefresh)->Arg(200)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// A character typed in the middle line, then the status texts. Only the status
// texts are timed (by hand: pausing the benchmark's own timer costs more than
// they do); the key and a backspace after it are not.
void BM_StatusRefreshAfterKey(benchmark::State& state)
{
    TBenchEditor bench(false);
    const int lines = static_cast<int>(state.range(0));
    bench.Support.SetText(JapaneseMemo(lines));
    bench.Support.SetSelection(bench.Support.LineStart(lines / 2) + 10);
    const QString key = QString::fromUtf8("あ");
    for (auto _ : state) {
        TypeKey(bench.Editor, key);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.Support.CaretPosText());
        benchmark::DoNotOptimize(bench.Support.SizeText());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        TypeKey(bench.Editor, QString(), Qt::Key_Backspace);
    }
}
BENCHMARK(BM_StatusRefreshAfterKey)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Iterations(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GetText(benchmark::State& state)
{
    TBenchEditor bench(false);
    bench.Support.SetText(JapaneseMemo(20000));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Support.GetText());
}
BENCHMARK(BM_GetText)->Unit(benchmark::kMillisecond);

// After an edit the text is read from the editor again.
void BM_GetTextAfterEdit(benchmark::State& state)
{
    TBenchEditor bench(false);
    bench.Support.SetText(JapaneseMemo(20000));
    bench.Support.SetSelection(100);
    for (auto _ : state) {
        state.PauseTiming();
        TypeKey(bench.Editor, QStringLiteral("x"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.Support.GetText());
    }
}
BENCHMARK(BM_GetTextAfterEdit)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_ToolkitToPlainText(benchmark::State& state)
{
    TBenchEditor bench(true);
    bench.Plain->setPlainText(SjisToQString(JapaneseMemo(20000)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.Plain->toPlainText());
}
BENCHMARK(BM_ToolkitToPlainText)->Unit(benchmark::kMillisecond);

void BM_ToolkitToPlainTextAfterEdit(benchmark::State& state)
{
    TBenchEditor bench(true);
    bench.Plain->setPlainText(SjisToQString(JapaneseMemo(20000)));
    QTextCursor cursor = bench.Plain->textCursor();
    cursor.setPosition(50);
    bench.Plain->setTextCursor(cursor);
    for (auto _ : state) {
        state.PauseTiming();
        TypeKey(bench.Plain, QStringLiteral("x"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(bench.Plain->toPlainText());
    }
}
BENCHMARK(BM_ToolkitToPlainTextAfterEdit)->Iterations(100)->Unit(benchmark::kMillisecond);

// Two memos that differ, set in turn, so every call replaces the text.
void BM_SetText(benchmark::State& state)
{
    TBenchEditor bench(false);
    std::string memos[2] = {JapaneseMemo(20000), JapaneseMemo(20000)};
    memos[1][0] = 'X';
    int i = 0;
    for (auto _ : state)
        bench.Support.SetText(memos[i++ & 1]);
}
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond);

void BM_ToolkitSetPlainText(benchmark::State& state)
{
    TBenchEditor bench(true);
    std::string other = JapaneseMemo(20000);
    other[0] = 'X';
    const QString memos[2] = {SjisToQString(JapaneseMemo(20000)), SjisToQString(other)};
    int i = 0;
    for (auto _ : state)
        bench.Plain->setPlainText(memos[i++ & 1]);
}
BENCHMARK(BM_ToolkitSetPlainText)->Unit(benchmark::kMillisecond);

// Each line tool on the whole 1 MB memo selected.
void BM_LineTool(benchmark::State& state, const std::function<void(TEditSupport&)>& tool)
{
    TBenchEditor bench(false);
    bench.Support.SetWritable(true);
    const std::string memo = JapaneseMemo(20000);
    for (auto _ : state) {
        state.PauseTiming();
        bench.Support.SetText(memo);
        bench.Support.SelectAll();
        state.ResumeTiming();
        tool(bench.Support);
    }
}
// Setting up a 1 MB memo for every run is not timed but takes long.
#define LINE_TOOL(name, call)                                                                                \
    BENCHMARK_CAPTURE(BM_LineTool, name, [](TEditSupport& s) { call; })                                      \
        ->Iterations(10)                                                                                     \
        ->Unit(benchmark::kMillisecond)
LINE_TOOL(SpaceIndent, s.SpaceIndent(true));
LINE_TOOL(SpaceOutdent, s.SpaceIndent(false));
LINE_TOOL(TrimRightLines, s.TrimRightLines());
LINE_TOOL(TrimLines, s.TrimLines());
LINE_TOOL(InsertAtLineStart, s.InsertAtLineStart("> "));
LINE_TOOL(InsertAtLineEnd, s.InsertAtLineEnd(" <"));
LINE_TOOL(DeleteEmptyLines, s.DeleteEmptyLines());
LINE_TOOL(ConvertWideSpaces, s.ConvertWideSpaces());

void BM_ToolkitReplaceSelection(benchmark::State& state)
{
    TBenchEditor bench(true);
    const QString memo = SjisToQString(JapaneseMemo(20000));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Plain->setPlainText(memo);
        bench.Plain->selectAll();
        state.ResumeTiming();
        QTextCursor cursor = bench.Plain->textCursor();
        cursor.insertText(memo);
        bench.Plain->setTextCursor(cursor);
    }
}
BENCHMARK(BM_ToolkitReplaceSelection)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_Paste(benchmark::State& state)
{
    TBenchEditor bench(false);
    bench.Support.SetWritable(true);
    QGuiApplication::clipboard()->setText(SjisToQString(JapaneseMemo(20000)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Support.SetText("");
        state.ResumeTiming();
        bench.Support.PasteFromClipboard();
    }
}
BENCHMARK(BM_Paste)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ToolkitPaste(benchmark::State& state)
{
    TBenchEditor bench(true);
    QGuiApplication::clipboard()->setText(SjisToQString(JapaneseMemo(20000)));
    for (auto _ : state) {
        state.PauseTiming();
        bench.Plain->clear();
        state.ResumeTiming();
        bench.Plain->paste();
    }
}
BENCHMARK(BM_ToolkitPaste)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
