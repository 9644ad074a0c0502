// A flat text used as a button on the tool strips.
//
// Pressed and Released come for every mouse button (the pressed look and the
// two texts that act on release do not care which); Clicked comes for a left
// press released over the text, as a click of a button does. The tag is the
// number of the text's frame bevel.
//
// The keyboard reaches it with Tab (a click leaves the focus where it was, so that
// the editor keeps its selection); Space and Enter press it as a left click does,
// and so does Press, the action a screen reader offers. A text that toggles a
// state (the mode, the wrap) is Checkable and tells its state with SetChecked.
#pragma once

#include <QLabel>

class TToolText : public QLabel
{
    Q_OBJECT

public:
    explicit TToolText(QWidget* parent = nullptr);

    int Tag = 0;

    // A left click without the mouse: Pressed, Released, then Clicked.
    void Press();

    // The caption, plain text (setText works too, at the cost of a text document).
    void SetCaption(const QString& caption);

    bool IsCheckable() const { return Checkable; }
    void SetCheckable(bool on) { Checkable = on; }
    bool IsChecked() const { return Checked; }
    // Tells the screen reader when the state changes.
    void SetChecked(bool on);

signals:
    void Pressed(Qt::MouseButton button);
    void Released(Qt::MouseButton button);
    void Clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool Checkable = false;
    bool Checked = false;
};
