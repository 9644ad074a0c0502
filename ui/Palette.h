// The colours of the windows, in one place, with names. Backgrounds are colour
// numbers as the design gives them (blue * 65536 + green * 256 + red; see
// ColorNumber.h), text colours are QColors.
#pragma once

#include <QColor>

namespace Palette {

// Tool text backgrounds.
constexpr int Cyan = 16777153; // red 193, green 255, blue 255; also the write-mode caption
constexpr int Pink = 13553407; // red 255, green 206, blue 206
constexpr int Yellow = 8454143; // red 255, green 255, blue 128; also the view-mode caption
constexpr int Violet = 14927558; // red 198, green 198, blue 227
constexpr int Green = 12582847; // red 191, green 255, blue 191
constexpr int Pressed = 15724527; // red, green and blue 239: a tool text held down

// Text colours.
inline QColor BlueText()
{
    return QColor(0, 0, 255); // write mode, reorder mode, wrap on
}
inline QColor RedText()
{
    return QColor(255, 0, 0); // view mode, the temporary memory, wrap off, warnings
}
inline QColor TitleText()
{
    return QColor(0, 128, 0); // "【タイトル選択】"
}

} // namespace Palette
