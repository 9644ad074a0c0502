/*
 * Registers a Qt substitute for each listed font name that the system lacks.
 */
#include "FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

void InstallFontSubstitutes()
{
    struct Pair
    {
        const char* Name;
        const char* Substitute;
    };
    // The fixed-pitch gothic for the fixed-pitch one, the proportional for the proportional.
    static const Pair pairs[] = {
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
    };
    const QStringList families = QFontDatabase::families();
    for (const Pair& pair : pairs) {
        const QString name = QString::fromUtf8(pair.Name);
        if (families.contains(name) || QFont::substitutes(name).contains(QString::fromUtf8(pair.Substitute)))
            continue;
        QFont::insertSubstitution(name, QString::fromUtf8(pair.Substitute));
    }
}
