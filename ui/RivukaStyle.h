// The desktop's own widget style, with one picture drawn rather than read: the
// menu bar's overflow button. Qt reads that picture from a PNG file when the menu
// bar is made, and the first picture file loads and scans the image plugins, which
// cost every start a few milliseconds and most of a megabyte for a button that
// shows only when the menus do not fit the window.
#pragma once

#include <QProxyStyle>

class TRivukaStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};
