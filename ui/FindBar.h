// TFindBar: the find bar under a memo editor. The typed text is found as it is
// typed, every hit is marked, Enter and Shift+Enter (or the window's next and
// previous keys) select the next and previous hit, wrapping, and Esc closes the
// bar, leaving the caret on the hit. Matching is TFindText's: width and case do
// not matter. It works the same in view and write mode; it never changes the text.
//
// The bar does not own the editor; it lives in the editor's parent and keeps the
// editor's extra selections while it shows hits.
#pragma once

#include "FindText.h"

#include <QFrame>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QToolButton;

class TFindBar : public QFrame
{
    Q_OBJECT

public:
    explicit TFindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the bar with the focus in its field, its text selected; a selection
    // within one line of the editor becomes the text to find.
    void Open();
    // Hides the bar and its marks; the editor gets the focus, with the current hit
    // selected.
    void Close();
    void FindNext();
    void FindPrevious();

    int HitCount() const { return static_cast<int>(Hits.size()); }
    int CurrentHit() const { return Current; } // -1: none

    QLineEdit* Edit_Find = nullptr;
    QToolButton* Button_Previous = nullptr;
    QToolButton* Button_Next = nullptr;
    QToolButton* Button_Close = nullptr;
    QLabel* Label_Count = nullptr;

signals:
    // The caret moved to a hit (the window's caret status may follow).
    void HitSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Finds the field's text anew; the current hit is the first at or after from.
    void Search(qsizetype from);
    void FindHits();
    void Remark();
    void Step(bool forward);
    void TextChanged();
    void Select(int index);
    void ShowMarks();
    // The characters on screen, with a screen's lines above and below.
    std::pair<qsizetype, qsizetype> ShownRange() const;
    void ShowCount();
    void PrepareText();

    QPlainTextEdit* Editor;
    QWidget* EditorViewport = nullptr; // watched for its resizes
    QTimer* Refresh; // finds again a moment after the text of the editor changed
    TFindText Prepared;
    bool PreparedValid = false;
    std::vector<std::pair<qsizetype, qsizetype>> Hits;
    int Current = -1;
    qsizetype Anchor = 0; // where the search as-you-type starts
};
