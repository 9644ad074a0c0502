// Sealed memos: the unlock (Argon2id with the program's limits) against libsodium's
// "interactive" and "moderate" limits, and showing a memo in a real editor (offscreen)
// sealed against plain, same run: the opening (XChaCha20-Poly1305) is the only extra.
// Memos: a short one (5 lines, a password memo) and 200 lines of Japanese text (10 KB).
#include "EditSupport.h"
#include "MemoEdit.h"
#include "MemoSeals.h"
#include "SjisBridge.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const std::string Passphrase = "benchmark passphrase";

std::string JapaneseMemo(int lines)
{
    const QString pattern = QString::fromUtf8("日本語のメモ帳で漢字とかなを書いた一行のテキストです。");
    std::string memo = "caption\r\n";
    for (int i = 1; i < lines; ++i)
        memo += QStringToSjis(pattern.mid(i % 3, 25)) + "\r\n";
    return memo;
}

void Unlock(benchmark::State& state, TArgonLimits limits)
{
    TSealKeyFile file;
    TDataKeys keys;
    file.AddDataKey(Passphrase, limits, keys);
    for (auto _ : state) {
        const auto result = file.Unlock(Passphrase);
        benchmark::DoNotOptimize(result.Status);
    }
}

BENCHMARK_CAPTURE(Unlock, Program_3_64MiB, ProductArgonLimits())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Unlock, Interactive_2_64MiB,
    TArgonLimits{2, size_t{64} << 20}) // crypto_pwhash_*_INTERACTIVE
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Unlock, Moderate_3_256MiB,
    TArgonLimits{3, size_t{256} << 20}) // crypto_pwhash_*_MODERATE
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A run with its key open and an editor on show.
struct TShowRun
{
    TShowRun()
    {
        auto* layout = new QVBoxLayout(&Window);
        Editor = new TMemoEdit(&Window);
        layout->addWidget(Editor);
        Support.Editor = Editor;
        Support.OwnerForm = &Window;
        Window.resize(640, 480);
        Window.show();
        QApplication::processEvents();
        Keys.CreateFirstKey(Passphrase);
    }

    QWidget Window;
    TMemoEdit* Editor = nullptr;
    TEditSupport Support;
    QTemporaryDir Folder;
    TSealKeys Keys{QDir::toNativeSeparators(Folder.path()).toStdString(), nullptr, TArgonLimits{1, 8192}};
    TMemoSeals Seals{Keys};
};

TShowRun& Run()
{
    static TShowRun run;
    return run;
}

// What the presenter does to show a stored memo: the run's view of it, then the editor.
void ShowMemo(benchmark::State& state, bool sealed)
{
    auto& run = Run();
    const std::string clear = JapaneseMemo(static_cast<int>(state.range(0)));
    const std::string stored = sealed ? run.Seals.Seal(clear) : clear;
    for (auto _ : state) {
        run.Support.BeginUpdate();
        run.Support.SetText(run.Seals.Show(stored).Text);
        run.Support.EndUpdate();
        // Another memo between the shows, as a switch between memos does.
        run.Support.SetText("other");
    }
}

BENCHMARK_CAPTURE(ShowMemo, Plain, false)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowMemo, Sealed, true)->Arg(5)->Arg(200)->Unit(benchmark::kMicrosecond);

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
