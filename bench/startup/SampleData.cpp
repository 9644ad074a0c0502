// Writes a sample data folder: the ten page data files, through the memo store
// itself, so the files are exactly what Rivuka writes.
//
//   sample_data look FOLDER   ten titled pages with a few everyday memos each
//   sample_data full FOLDER   10 pages x 17 memos of 4 KB
//   sample_data big FOLDER    as full, and the memo shown at start is 1 MB
//   sample_data full|big FOLDER SHOWN_TEXT
//                             also writes the memo shown at start to SHOWN_TEXT in
//                             UTF-8 with LF line ends, for the same-content window
//
// The folder must exist; page files already in it are replaced.
#include "ButtonsMemo.h"
#include "RivukaError.h"
#include "UnicodeConversion.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Sjis(std::string_view utf8)
{
    return Utf8ToShiftJis(utf8);
}

// The memo store joins lines with CR LF.
std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        text += Sjis(line);
        text += "\r\n";
    }
    return text;
}

const char* const PageTitles[10]
    = {"仕事", "買物", "旅行", "料理", "読書", "連絡先", "リンク", "家計", "趣味", "雑記"};

struct TPageSample
{
    int Selected;
    std::vector<std::string> Memos; // slot order; an empty text leaves the slot empty
};

std::vector<TPageSample> LookPages()
{
    std::vector<TPageSample> pages(10);
    pages[0] = {2,
        {
            Lines({"週次ミーティングの議題", "1. 先週の進捗確認", "2. 新機能の画面レビュー",
                "3. リリース日程の調整", "", "出席: 佐藤、田中、鈴木", "場所: 第二会議室（１４時から）"}),
            Lines({"出張の持ち物", "ノートパソコンと充電器", "名刺（５０枚）", "折りたたみ傘"}),
            Lines({"見積もりへの返信メモ", "いつもお世話になっております。",
                "ご依頼の見積書を添付いたしましたので、", "ご確認のほどよろしくお願いいたします。", "",
                "納期　：来月２０日", "金額　：128,000円（税込）", "担当　：営業部　山本",
                "参考　：https://example.com/estimate/", "", "※ 返信は金曜日までに。"}),
            Lines({"サーバー保守の手順書", "1) バックアップを取る", "2) サービスを停止する",
                "3) 更新を適用して再起動"}),
            Lines({"ｻﾝﾌﾟﾙ 半角カナの見出し", "ｶﾀｶﾅ ﾃｽﾄ"}),
            Lines({"代表電話 03-1234-5678", "受付時間は平日９時～１８時"}),
            Lines({"Wi-Fi の接続先", "SSID: sample-office", "キーは総務に確認"}),
            Lines({"議事録のひな形", "日時：", "出席者：", "決定事項：", "宿題："}),
            std::string(),
            Lines({"年末調整の書類を提出する", "締め切りは１２月１０日"}),
            Lines({"ToDo: 請求書の発行", "・A社 １１月分", "・B社 保守料金"}),
            Lines({"新人研修のスケジュール表"}),
            std::string(),
            Lines({"会議室の予約番号 4721"}),
        }};
    pages[1] = {0, {Lines({"週末の買い物", "牛乳、卵、食パン", "洗剤の詰め替え"}), Lines({"贈り物の候補"})}};
    pages[2] = {0, {Lines({"京都旅行の計画", "一日目：清水寺、祇園", "二日目：嵐山"})}};
    pages[3] = {0, {Lines({"肉じゃがの作り方", "じゃがいも　３個", "玉ねぎ　　　１個"})}};
    pages[4] = {0, {Lines({"今月読んだ本", "・星を継ぐ話", "・小さな町の物語"})}};
    pages[5] = {0, {Lines({"山田さん 090-0000-1111"})}};
    pages[6] = {0, {Lines({"よく見るサイト", "https://example.org/news/"})}};
    pages[7] = {0, {Lines({"今月の固定費", "家賃、電気、ガス、通信"})}};
    pages[8] = {0, {Lines({"写真の整理をする"})}};
    pages[9] = {0, {Lines({"思いついたこと"})}};
    return pages;
}

// Ordinary memo text: Japanese lines of about 40 bytes with some ASCII, CR LF after each.
std::string FillerText(std::size_t size, const std::string& firstLine)
{
    static const char* const Phrases[] = {"今日は朝から雨が降っている。", "会議の資料を印刷しておく。",
        "駅前の本屋で新刊を探す。", "メールの返信は午後にまとめて。", "See https://example.com/doc",
        "来週の予定をカレンダーに入れる。", "ｶﾀｶﾅ ﾒﾓ 123", "電車が遅れたので十分遅刻した。"};
    std::vector<std::string> phrases;
    for (const char* phrase : Phrases)
        phrases.push_back(Sjis(phrase));
    std::string text = firstLine + "\r\n";
    for (std::size_t i = 0; text.size() < size; ++i)
        text += phrases[i % phrases.size()] + "\r\n";
    // Cut at a character boundary, ending with a line break.
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < size - 2;) {
        const auto byte = static_cast<unsigned char>(text[pos]);
        const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        pos += lead ? 2 : 1;
        if (pos <= size - 2)
            end = pos;
    }
    text.resize(end);
    if (text.back() == '\r')
        text.pop_back();
    text += "\r\n";
    return text;
}

std::vector<TPageSample> FullPages(bool bigShownMemo)
{
    std::vector<TPageSample> pages(10);
    for (int page = 0; page < 10; ++page) {
        pages[page].Selected = 0;
        for (int slot = 0; slot < SlotCount; ++slot) {
            char first[64];
            std::snprintf(first, sizeof first, "Page %d Memo %02d ", page, slot);
            pages[page].Memos.push_back(FillerText(4096, first + Sjis("定例メモ")));
        }
    }
    if (bigShownMemo)
        pages[0].Memos[0] = FillerText(1048576, "Page 0 Memo 00 " + Sjis("大きなメモ"));
    return pages;
}

// The shown memo as a toolkit program would hold it: Unicode lines without CR.
void WriteShownText(const std::string& path, const std::string& memo)
{
    std::string text = Cp932ToUtf8(memo);
    std::erase(text, '\r');
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
        throw RivukaError("cannot write " + path);
}

void WritePages(const std::string& folder, const std::vector<TPageSample>& pages)
{
    for (int n = 0; n < 10; ++n) {
        TButtonsMemo page(n, folder);
        page.SetTitle(Sjis(PageTitles[n]));
        const TPageSample& sample = pages[n];
        for (int slot = 0; slot < SlotCount; ++slot) {
            const auto index = static_cast<std::size_t>(slot);
            page.SetMemo(slot, index < sample.Memos.size() ? sample.Memos[index] : std::string());
        }
        page.SetButtonIndex(sample.Selected);
        page.Save();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s look|full|big FOLDER [SHOWN_TEXT]\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::string folder = argv[2];
    try {
        if (kind == "look")
            WritePages(folder, LookPages());
        else if (kind == "full" || kind == "big") {
            const std::vector<TPageSample> pages = FullPages(kind == "big");
            WritePages(folder, pages);
            if (argc == 4)
                WriteShownText(argv[3], pages[0].Memos[static_cast<std::size_t>(pages[0].Selected)]);
        }
        else {
            std::fprintf(stderr, "unknown kind: %s\n", kind.c_str());
            return 2;
        }
    } catch (const RivukaError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
