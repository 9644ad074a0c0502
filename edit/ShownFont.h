// The window design and the settings name the Japanese Windows fonts
// "ＭＳ ゴシック" and "ＭＳ Ｐゴシック". Where they are missing, the IPA gothic
// fonts show in their place; the names the program stores stay as they are.
//
// The stand-in goes straight into the QFont instead of through
// QFont::insertSubstitution: Qt asks fontconfig for the fallbacks of a missing
// family once for every size, style and script, which took an eighth of the
// program's start.
#pragma once

#include <QFont>
#include <QString>

// The family that shows family: its stand-in when it is one of the two missing
// gothic fonts, otherwise itself. Needs the QGuiApplication.
QString ShownFamily(const QString& family);

// font with its family replaced by ShownFamily.
QFont ShownFont(QFont font);

// A font of family in points, ready to show.
QFont ShownFont(const QString& family, int points);
