#include "AppIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace {
const char* const IconResource = ":/rivuka.svg";
}

QPixmap RivukaIconPixmap(int size, qreal devicePixelRatio)
{
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer {QString(IconResource)};
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon RivukaIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addPixmap(RivukaIconPixmap(size));
    }
    return icon;
}
