// Colours as the data and the window design give them: one number,
// blue * 65536 + green * 256 + red.
//
// Wherever a background is set, the text colour is set with it, so that a dark
// desktop theme never puts light text on the cream or white backgrounds.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

inline QColor ColorFromNumber(int number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

inline int NumberFromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

// The text colour that goes with every background the program sets.
inline QColor DefaultTextColor()
{
    return QColor(0, 0, 0);
}

// Background of a plain widget (label, panel, check box) together with its text colour.
inline void SetBackground(QWidget* widget, const QColor& background, const QColor& text = DefaultTextColor())
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Button, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline QColor BackgroundOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::Window);
}

// Changes only the text colour, keeping the background.
inline void SetTextColor(QWidget* widget, const QColor& text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

inline QColor TextColorOf(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}
