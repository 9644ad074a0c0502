// The find over the whole store: every memo of the ten pages and the held memo,
// each prepared once and prepared again only when it changed.
#include "FindStoreFixture.h"
#include "StoreSearch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class StoreSearch : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Pages = std::make_unique<TTabMemo>(Folder.path().toStdString());
        PlantMemos(*Pages);
        Held = PlantedBytes(PlantedHeldMemo);
    }

    // page, slot, line and line text of every hit, as one text each
    std::vector<QString> Rows(const QString& query) const
    {
        std::vector<QString> rows;
        for (const TStoreHit& hit : Search.Find(query)) {
            const QString& text = Search.Text(hit.Page, hit.Slot);
            rows.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                               .arg(hit.Page)
                               .arg(hit.Slot)
                               .arg(hit.Hit.Line)
                               .arg(text.mid(hit.Hit.LineStart, hit.Hit.LineEnd - hit.Hit.LineStart))
                               .arg(text.mid(hit.Hit.Start, hit.Hit.End - hit.Hit.Start)));
        }
        return rows;
    }

    QTemporaryDir Folder;
    std::unique_ptr<TTabMemo> Pages;
    std::string Held;
    TStoreSearch Search;
};

TEST_F(StoreSearch, FindsEveryFormInPageAndSlotOrderTheHeldMemoLast)
{
    Search.Update(*Pages, Held);
    const std::vector<QString> expected = {
        U("0 0 1 Ｒｉｖｕｋａの打ち合わせ Ｒｉｖｕｋａ"),
        U("0 5 1 rivuka 1.0 と RIVUKA 2.0 rivuka"),
        U("0 5 1 rivuka 1.0 と RIVUKA 2.0 RIVUKA"),
        U("-1 0 0 一時 rivuka rivuka"),
    };
    EXPECT_EQ(Rows(U("Rivuka")), expected);
    EXPECT_EQ(Rows(U("ＲＩＶＵＫＡ")), expected);

    const std::vector<QString> guide = {
        U("3 16 0 ガイド ガイド"),
        U("3 16 2 ｶﾞｲﾄﾞは半角 ｶﾞｲﾄﾞ"),
    };
    EXPECT_EQ(Rows(U("ガイド")), guide);
    EXPECT_EQ(Rows(U("ｶﾞｲﾄﾞ")), guide);
    EXPECT_EQ(Rows(U("ﾊﾟｽﾜｰﾄﾞ")),
        (std::vector<QString> {U("9 2 1 パスワード: ﾊﾟｽﾜｰﾄﾞ パスワード"), U("9 2 1 パスワード: ﾊﾟｽﾜｰﾄﾞ ﾊﾟｽﾜｰﾄﾞ")}));
    EXPECT_TRUE(Rows(U("ﾘﾌﾞｶ")).size() == 1 && Rows(U("リブカ")).size() == 1);
    // the trail byte of 表 and ソ is "\" in ASCII: only the real one is found
    EXPECT_EQ(Rows(U("\\")), std::vector<QString> {U("9 2 0 表\\記とソ \\")});
    // the page titles are not memos
    EXPECT_TRUE(Rows(U("ページ")).empty());
    EXPECT_TRUE(Rows(U("")).empty());
}

TEST_F(StoreSearch, PreparesOnlyTheMemosThatChanged)
{
    Search.Update(*Pages, Held);
    EXPECT_EQ(Search.LastPrepared(), 171);
    Search.Update(*Pages, Held);
    EXPECT_EQ(Search.LastPrepared(), 0);

    Pages->Pages[4]->SetMemo(7, PlantedBytes("新しいＲｉｖｕｋａ"));
    Search.Update(*Pages, std::string());
    EXPECT_EQ(Search.LastPrepared(), 2); // the changed slot and the held memo, now empty
    const auto rows = Rows(U("rivuka"));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], U("4 7 0 新しいＲｉｖｕｋａ Ｒｉｖｕｋａ"));
}

TEST_F(StoreSearch, TheShownMemoIsTheEditorsText)
{
    // The editor holds an edit not yet committed; its document separates lines
    // with U+2029, which the memo stores as CR LF.
    TStoreSearch::TShownMemo shown {3, 16, U("ｶﾞｲﾄﾞ\u2029書き換え中のガイド")};
    Search.Update(*Pages, Held, &shown);
    auto hits = Search.Find(U("ガイド"));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].Hit.Line, 1);
    EXPECT_EQ(hits[1].Hit.ByteStart, 5 + 2 + 12);
    EXPECT_EQ(hits[1].Ordinal, 1);

    // the same text again is kept; the store's text replaces it once it is no longer shown
    Search.Update(*Pages, Held, &shown);
    EXPECT_EQ(Search.LastPrepared(), 0);
    Search.Update(*Pages, Held);
    EXPECT_EQ(Search.LastPrepared(), 1);
    EXPECT_EQ(Search.Find(U("ガイド")).size(), 2u);
    EXPECT_EQ(Search.Find(U("書き換え")).size(), 0u);
}

} // namespace
