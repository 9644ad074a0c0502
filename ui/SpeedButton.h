// TSpeedButton: a flat push button of the tool strips and the memo column that
// stays down while checked. Down, it looks plainly pressed in every widget style:
// a sunken two-pixel bevel around a face clearly darker than the others (lighter
// on a dark desktop theme), the caption moved by the style's pressed shift. Up, the
// style draws it as any tool button. With the keyboard focus it shows the focus
// frame (FocusFrame.h) in either state, whatever the style draws.
#pragma once

#include <QToolButton>

class TSpeedButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // The face of a checked button on a button face of the given colour.
    static QColor PressedFace(const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;
};
