// The window design and the settings name the Japanese Windows fonts
// "ＭＳ ゴシック" and "ＭＳ Ｐゴシック". Where they are missing, the IPA gothic
// fonts stand in for them; the names the program stores stay as they are.
#pragma once

// Safe to call more than once; needs the QGuiApplication.
void InstallFontSubstitutes();
