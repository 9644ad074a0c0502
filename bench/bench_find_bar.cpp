// Find as you type in the find bar over a memo of 1 MB (offscreen): each key typed
// into the field finds the text anew, marks the hits, selects the first and the
// editor paints. One iteration types "example" a key at a time into the empty
// field: seven finds, from "e" (thousands of hits) to the whole word.
//
// Comparison, measured in the same run: QString::indexOf with Qt::CaseInsensitive
// finding every hit of the same seven texts in the same text, which knows no width
// folding and marks nothing.
#include "FindBar.h"
#include "SjisBridge.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString Word = QStringLiteral("example");

// Japanese lines of 50 bytes and CR LF, every 9th with a link, up to 1 MB.
QString BigMemo()
{
    const QString pattern
        = QString::fromUtf8("会議の資料と来週の予定をまとめたメモの一行です。今日は雨が降る。");
    std::string memo;
    for (int i = 0; memo.size() + 52 <= 1024 * 1024; ++i) {
        QString line = pattern.mid(i % 7, 25);
        if (i % 9 == 0)
            line = QStringLiteral("See https://example.com/ ") + line.left(12);
        memo += QStringToSjis(line) + "\r\n";
    }
    return SjisToQString(memo);
}

struct TBarBench
{
    QWidget Window;
    QPlainTextEdit* Editor;
    TFindBar* Bar;
    QString Text;

    TBarBench()
        : Text(BigMemo())
    {
        auto* layout = new QVBoxLayout(&Window);
        Editor = new QPlainTextEdit(&Window);
        Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(Editor);
        Bar = new TFindBar(Editor, &Window);
        layout->addWidget(Bar);
        Window.resize(640, 480);
        Window.show();
        Editor->setPlainText(Text);
        QApplication::processEvents();
        Bar->Open();
        QApplication::processEvents();
    }
};

TBarBench* Bench = nullptr;

void BM_FindBarTypingIntoAnEmptyField(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Bench->Bar->Edit_Find->clear();
        QApplication::processEvents();
        state.ResumeTiming();
        for (qsizetype n = 1; n <= Word.size(); ++n) {
            Bench->Bar->Edit_Find->setText(Word.left(n));
            QApplication::processEvents();
        }
    }
    state.counters["keys"] = static_cast<double>(Word.size());
}
BENCHMARK(BM_FindBarTypingIntoAnEmptyField)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_IndexOfCaseInsensitiveEveryPrefix(benchmark::State& state)
{
    const QString& text = Bench->Text;
    for (auto _ : state) {
        int hits = 0;
        for (qsizetype n = 1; n <= Word.size(); ++n) {
            const QString query = Word.left(n);
            for (qsizetype at = text.indexOf(query, 0, Qt::CaseInsensitive); at >= 0;
                at = text.indexOf(query, at + n, Qt::CaseInsensitive))
                ++hits;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_IndexOfCaseInsensitiveEveryPrefix)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        TBarBench bench;
        Bench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        Bench = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
