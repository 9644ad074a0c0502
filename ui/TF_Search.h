// TF_Search: the search window, 「全メモから検索」: a field and a list of every hit in
// the 10 pages x 17 memos and the held memo, filled as the user types: page
// caption, slot caption, line number and the line with the hit marked. Enter or a
// double click on a hit asks the main window to show it (HitChosen). The lines of
// a secret memo other than its first are listed masked until 「表示」 is ticked.
// Sealed memos go through the source's filter (SealedSearch.h): one not open is not
// searched, and the count under the list says how many were left out.
//
// The window does not own the memo store; it reads it through the source given to
// it at every search, and keeps the memos it prepared (TStoreSearch) only while it
// is open.
#pragma once

#include "StoreSearch.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class TFoundHitsModel;
class TTabMemo;

class TF_Search : public QWidget
{
    Q_OBJECT

public:
    // What a search looks at: the page set, the held memo (code page 932) and,
    // when a memo is shown, the editor's text standing in for that slot; the filter
    // sees every other memo first.
    struct TSource
    {
        const TTabMemo* Pages = nullptr;
        std::string HeldMemo;
        bool HeldSecret = false;
        bool HasShown = false;
        TStoreSearch::TShownMemo Shown;
        TStoreSearch::TMemoFilter Filter;
    };
    using TSourceReader = std::function<TSource()>;

    explicit TF_Search(TSourceReader reader, QWidget* parent = nullptr);
    ~TF_Search() override;

    // Shows the window with the focus in its field and searches again (the memos
    // may have changed since it was last open).
    void Open();
    // Searches the field's text now.
    void Search();

    const std::vector<TStoreHit>& Hits() const { return Found; }
    const QString& Query() const { return LastQuery; }

    QLineEdit* Edit_Search = nullptr;
    QTableView* List_Hits = nullptr;
    QLabel* Label_Count = nullptr;
    QCheckBox* CheckBox_ShowSecrets = nullptr; // 「表示」: secret memos' lines in clear

signals:
    // A hit was chosen: page 0 to 9 (or TStoreSearch::HeldPage), slot 0 to 16, the
    // number of the hit within its memo and the text that found it.
    void HitChosen(int page, int slot, int ordinal, const QString& query);

protected:
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Choose(int row);

    TSourceReader Reader;
    TStoreSearch Store;
    std::vector<TStoreHit> Found;
    QString LastQuery;
    bool StorePrepared = false; // since the window was opened
    TFoundHitsModel* Model = nullptr;
};
