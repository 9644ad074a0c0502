// Find in the memo (the find bar under the editor) and in all memos (the search
// window), and the jump from a hit to its memo.
#include "CommandGuard.h"
#include "FindBar.h"
#include "MemoEdit.h"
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
        connect(FindBar, &TFindBar::HitSelected, this, [this] { Presenter->ShowCaretStatus(); });
    }
    return FindBar;
}

void TF_Main::CreateFind()
{
    // F3, the usual key, opens the link of the caret line here; F4 is free in both menus.
    // The step is a plain bool, not a member pointer: UBSan's type check on a call
    // through a member pointer read a wild address here (gcc 12).
    auto addKey = [this](QAction*& action, const char* name, QKeyCombination key, bool forward) {
        action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(key));
        addAction(action);
        connect(action, &QAction::triggered, this, [this, forward] {
            RunGuarded(Dialogs, this, [this, forward] {
                TFindBar* bar = MadeFindBar();
                if (bar->isHidden())
                    bar->Open();
                else if (forward)
                    bar->FindNext();
                else
                    bar->FindPrevious();
            });
        });
    };
    addKey(Action_FindNext, "Action_FindNext", QKeyCombination(Qt::Key_F4), true);
    addKey(Action_FindPrevious, "Action_FindPrevious", Qt::SHIFT | Qt::Key_F4, false);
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
                source.Pages = &Presenter->Pages();
                source.HeldMemo = Presenter->HeldMemo();
                source.HeldSecret = Presenter->HeldSecret();
                // The shown memo as the editor holds it, typing not yet committed included.
                source.HasShown = true;
                source.Shown = {Presenter->Pages().GetTabIndex(), Presenter->CurrentSlot(), RichEdit->SourceText()};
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
        SetStatusText(3, QStringLiteral(" 一時メモリのメモです。↑貼付で戻すと表示できます"));
        return;
    }
    if (page < 0 || page >= Presenter->Pages().Count() || slot < 0 || slot >= SlotCount)
        return;
    // As a switch to another slot or page does: leave write mode, which commits.
    {
        const QSignalBlocker quiet(TabControl1);
        Presenter->ShowMemo(page, slot);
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
    Presenter->ShowCaretStatus();
    raise();
    activateWindow();
    RichEdit->setFocus(Qt::OtherFocusReason);
}
