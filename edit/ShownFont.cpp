#include "ShownFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
struct TStandIn
{
    const char* Family;
    const char* StandIn;
};
// The fixed-pitch gothic for the fixed-pitch one, the proportional for the proportional.
constexpr TStandIn StandIns[] = {
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
};

bool Installed(const QString& family)
{
    // Filled at the first call and kept, so a font installed later is not noticed.
    static const QStringList families = QFontDatabase::families();
    return families.contains(family);
}
} // namespace

QString ShownFamily(const QString& family)
{
    for (const TStandIn& standIn : StandIns) {
        if (family == QString::fromUtf8(standIn.Family))
            return Installed(family) ? family : QString::fromUtf8(standIn.StandIn);
    }
    return family;
}

QFont ShownFont(QFont font)
{
    font.setFamily(ShownFamily(font.family()));
    return font;
}

QFont ShownFont(const QString& family, int points)
{
    return QFont(ShownFamily(family), points);
}
