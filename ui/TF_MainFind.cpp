// Find in the memo (the find bar under the editor) and in all memos (the search
// window), and the jump from a hit to its memo.
#include "CommandGuard.h"
#include "FindBar.h"
#include "MemoEdit.h"
#include "MemoSeals.h"
#include "MemoSession.h"
#include "SealedSearch.h"
#include "TF_Main.h"
#include "TF_Search.h"

#include <QAction>
#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextCursor>
#include <QToolButton>
#include <algorithm>

// The bar is made at its first use: its field and buttons would cost every start a
// fifth of its processor time.
TFindBar* TF_Main::MadeFindBar()
{
    if (!FindBar) {
        FindBar = new TFindBar(RichEdit, Panel1);
        if (auto* column = qobject_cast<QBoxLayout*>(Panel1->layout()))
            column->addWidget(FindBar);
        connect(FindBar, &TFindBar::HitSelected, this, [this] { Memos().ShowCaretStatus(); });
    }
    return FindBar;
}

void TF_Main::FindStep(bool forward)
{
    TFindBar* bar = MadeFindBar();
    if (bar->isHidden())
        bar->Open();
    else if (forward)
        bar->FindNext();
    else
        bar->FindPrevious();
}

void TF_Main::MM_FindInMemoClick(QObject*)
{
    MadeFindBar()->Open();
}

void TF_Main::MM_FindAllClick(QObject*)
{
    if (!F_Search) {
        F_Search = new TF_Search(
            [this] {
                TF_Search::TSource source;
                source.Pages = &Memos().Pages();
                source.HeldMemo = Memos().HeldMemo();
                source.HeldSecret = Memos().HeldSecret();
                // The shown memo as the editor holds it, typing not yet committed included;
                // a sealed memo that shows its lock line is the filter's.
                source.HasShown = Memos().CurrentOpenable();
                if (source.HasShown)
                    source.Shown = {Memos().Pages().GetTabIndex(), Memos().CurrentSlot(), RichEdit->SourceText()};
                // Sealed memos are searched once their key is open in this run.
                source.Filter = SealedMemoFilter(&Session().Sealing().Seals);
                return source;
            },
            this);
        connect(F_Search, &TF_Search::HitChosen, this,
            [this](int page, int slot, int ordinal, const QString& query) {
                RunGuarded(Dialogs, this, [&] { ShowFoundHit(page, slot, ordinal, query); });
            });
    }
    F_Search->Open();
}

void TF_Main::ShowFoundHit(int page, int slot, int ordinal, const QString& query)
{
    if (page == TStoreSearch::HeldPage) {
        SetStatusText(3, TF_Main::tr(" 一時メモリのメモです。↑貼付で戻すと表示できます"));
        return;
    }
    if (page < 0 || page >= Memos().Pages().Count() || slot < 0 || slot >= SlotCount)
        return;
    // As a switch to another slot or page does: leave write mode, which commits.
    {
        const QSignalBlocker quiet(TabControl1);
        Memos().ShowMemo(page, slot);
    }

    // The commit may have trimmed leading blank lines of the memo: the hit is
    // found again in what the editor now shows, by its number within the memo.
    const QString text = RichEdit->SourceText();
    const auto hits = TFindText(text).FindRanges(TFindText::FoldQuery(query));
    if (!hits.empty()) {
        const auto [start, end] = hits[static_cast<std::size_t>(std::clamp(ordinal, 0, static_cast<int>(hits.size()) - 1))];
        QTextCursor cursor(RichEdit->document());
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
        RichEdit->setTextCursor(cursor);
        RichEdit->ensureCursorVisible();
    }
    Memos().ShowCaretStatus();
    raise();
    activateWindow();
    RichEdit->setFocus(Qt::OtherFocusReason);
}
