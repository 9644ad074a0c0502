#include "AppIcon.h"

// The sizes rendered at build time; ui/CMakeLists.txt lists the same.
static constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128};

QIcon RivukaIcon()
{
    QIcon icon;
    // The files are read when a size is first asked for.
    for (int size : IconSizes)
        icon.addFile(QStringLiteral(":/icons/rivuka-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap RivukaIconPixmap(int size, qreal devicePixelRatio)
{
    return RivukaIcon().pixmap(QSize(size, size), devicePixelRatio);
}
