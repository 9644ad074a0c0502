// A flat text used as a button on the tool strips.
//
// Pressed and Released come for every mouse button (the pressed look and the
// two texts that act on release do not care which); Clicked comes for a left
// press released over the text, as a click of a button does. The tag is the
// number of the text's frame bevel.
#pragma once

#include <QLabel>

class TToolText : public QLabel
{
    Q_OBJECT

public:
    explicit TToolText(QWidget* parent = nullptr);

    int Tag = 0;

signals:
    void Pressed(Qt::MouseButton button);
    void Released(Qt::MouseButton button);
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
