/*
 * Builds the program's icon from picture tables in memory, adding one pixmap for each table, and
 * hands out single pictures by letting QIcon choose the fitting one.
 */
#include "AppIcon.h"

#include "IconPictures.h"

#include <QImage>

QIcon RivukaIcon()
{
    QIcon icon;
    for (int i = 0; i < IconPictureCount; ++i) {
        // Rows of 32-bit pixels are always 4-byte aligned, so QImage needs no separate line length
        // here.
        const TIconPicture& picture = IconPictures[i];
        // The image only wraps the table; the pixmap takes a copy.
        const QImage image(reinterpret_cast<const uchar*>(picture.Pixels), picture.Size, picture.Size,
            QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QPixmap RivukaIconPixmap(int size, qreal devicePixelRatio)
{
    return RivukaIcon().pixmap(QSize(size, size), devicePixelRatio);
}
