// A panel of a window's status bar: a sunken label whose accessible name says
// what it shows (AccessibleNames::MainStatusPanel). A window's message line
// (panel 3 of the main window, panel 2 of the viewer) is a notification to a
// screen reader: every message shown there with ShowStatusText is announced.
#pragma once

#include <QLabel>

class TStatusPanel : public QLabel
{
    Q_OBJECT

public:
    enum class TOwner { Main, Viewer };

    TStatusPanel(TOwner owner, int index, QWidget* parent);

    const TOwner Owner;
    const int Index;
    bool IsMessageLine() const;
    // What a screen reader is given in place of the text shown while the text only
    // ticks on (ShowStatusTextQuietly); empty: the text shown.
    QString Spoken;
};

// Shows text on panel; on a message line a message that is not empty is
// announced, also when it repeats the one shown.
void ShowStatusText(QLabel* panel, const QString& text);
// Shows text on panel without announcing it, a screen reader being given spoken
// in its place: a count-down is heard once, not at every second.
void ShowStatusTextQuietly(QLabel* panel, const QString& text, const QString& spoken);
