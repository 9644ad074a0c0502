/*
 * Replaces the standard icon of the tool bar extension button with chevrons painted by an icon
 * engine, and passes every other icon on to the base style.
 */
#include "RivukaStyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace {

// "»": two chevrons pointing right, drawn at any size.
class TChevronsIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The palette is read at each paint, so the chevrons follow a change of the desktop's
        // colours.
        const QPalette palette = QGuiApplication::palette();
        const QColor colour = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        // A 16 by 16 rect gives a unit of 2: the tips lie 1 left and 3 right of the centre, each
        // chevron is 3 wide and 8 high, and the pen is 1.6 wide. The pen never gets thinner than
        // 1.
        const qreal unit = std::min(rect.width(), rect.height()) / 8.0;
        const QPointF centre = QRectF(rect).center();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(colour, std::max(unit * 0.8, 1.0)));
        for (const qreal shift : {-1.5 * unit, 0.5 * unit}) {
            const QPointF tip = centre + QPointF(shift + unit, 0);
            painter->drawPolyline(QPolygonF(
                {tip + QPointF(-unit * 1.5, -unit * 2), tip, tip + QPointF(-unit * 1.5, unit * 2)}));
        }
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A new QPixmap has undefined content, so it is cleared before painting.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

    // The engine holds no state, so a new one equals a copy.
    QIconEngine* clone() const override { return new TChevronsIconEngine; }
};

} // namespace

QIcon TRivukaStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new TChevronsIconEngine);
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
