// Finding a word in the whole store: 10 pages x 17 memos of 64 KB (11 MB), against
// QString::indexOf with Qt::CaseInsensitive over the same decoded text, which
// finds fewer forms (no width folding) and gives no lines.
//
// Warm: the search window is open and the store is prepared; each search checks
// every memo against what was prepared (nothing changed) and finds every hit
// with its line. Cold: the first search, which decodes and folds every memo.
#include "StoreSearch.h"
#include "SjisBridge.h"
#include "TabMemo.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MemoBytes = 64 * 1024;

const QString& Word(int which)
{
    static const QString words[] = {QStringLiteral("rivuka"), QString::fromUtf8("パスワード")};
    return words[which];
}

// A memo of 64 KB: Japanese and ASCII phrases in CR LF lines, with the two words
// now and then in their full-width, half-width and mixed forms.
std::string MakeMemo(std::mt19937& random)
{
    static const char* phrases[] = {
        "今日の会議は午後三時から本社の第二会議室で行います。",
        "買い物リスト：牛乳、卵、食パン、りんご",
        "東京都千代田区丸の内一丁目",
        "ｶﾀｶﾅのﾒﾓ",
        "電話番号 03-1234-5678",
        "～明日までに提出すること～",
        "①資料作成 ②見積り ③打ち合わせ",
        "ＡＢＣ１２３全角英数字",
        "http://www.example.co.jp/index.html",
        "TODO: fix the printer settings",
        "「吾輩は猫である。名前はまだ無い。」",
        "予定：２０２４年４月１日（月）",
        "The quick brown fox jumps over the lazy dog",
    };
    static const char* planted[] = {
        "Rivuka", "ＲＩＶＵＫＡ", "rivuka", "パスワード", "ﾊﾟｽﾜｰﾄﾞ", "ﾊﾟｽワード",
    };
    std::string text;
    while (text.size() < MemoBytes - 200) {
        for (unsigned n = 1 + random() % 4; n > 0; --n) {
            const bool plant = random() % 40 == 0;
            text += QStringToSjis(QString::fromUtf8(plant ? planted[random() % 6] : phrases[random() % 13]));
            text += n > 1 ? " " : "";
        }
        text += "\r\n";
    }
    return text;
}

struct TStore
{
    QTemporaryDir Folder;
    std::unique_ptr<TTabMemo> Pages;
    std::vector<QString> Decoded;
    std::size_t Bytes = 0;

    TStore()
    {
        Pages = std::make_unique<TTabMemo>(Folder.path().toStdString());
        std::mt19937 random(932);
        for (int page = 0; page < 10; ++page) {
            for (int slot = 0; slot < 17; ++slot) {
                const std::string memo = MakeMemo(random);
                Pages->Pages[page]->SetMemo(slot, memo);
                Decoded.push_back(SjisToQString(memo));
                Bytes += memo.size();
            }
        }
    }
};

TStore& Store()
{
    static TStore store;
    return store;
}

int IndexOfAll(const QString& text, const QString& word)
{
    int count = 0;
    for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
        at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
        ++count;
    return count;
}

void BM_IndexOfCaseInsensitive(benchmark::State& state)
{
    const TStore& store = Store();
    const QString& word = Word(static_cast<int>(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QString& memo : store.Decoded)
            hits += IndexOfAll(memo, word);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.counters["store_bytes"] = static_cast<double>(store.Bytes);
}
BENCHMARK(BM_IndexOfCaseInsensitive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StoreSearchWarm(benchmark::State& state)
{
    const TStore& store = Store();
    const QString& word = Word(static_cast<int>(state.range(0)));
    TStoreSearch search;
    search.Update(*store.Pages, {});
    std::size_t hits = 0;
    for (auto _ : state) {
        search.Update(*store.Pages, {});
        hits = search.Find(word).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_StoreSearchWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The comparison for the first search: decoding every memo, then indexOf.
void BM_DecodeAndIndexOf(benchmark::State& state)
{
    const TStore& store = Store();
    const QString& word = Word(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int hits = 0;
        for (int page = 0; page < 10; ++page)
            for (int slot = 0; slot < 17; ++slot)
                hits += IndexOfAll(SjisToQString(store.Pages->Pages[page]->Memos[slot]), word);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_DecodeAndIndexOf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StoreSearchCold(benchmark::State& state)
{
    const TStore& store = Store();
    const QString& word = Word(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TStoreSearch search;
        search.Update(*store.Pages, {});
        benchmark::DoNotOptimize(search.Find(word).size());
    }
}
BENCHMARK(BM_StoreSearchCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
