// Rivuka at hand from anywhere: the commands of the running program (`rivuka
// --show`, `--hide`, `--toggle`), the global key, the tray icon and the start at
// login, wired to the main window. Made by the program entry after the window.
//
// Ownership: the tray icon and the key are this object's; the window is the
// program's and outlives it.
#pragma once

#include "ResidentSettings.h"
#include "ResidentDialog.h"
#include "WindowSummon.h"

#include <QObject>
#include <QStringList>
#include <memory>

class TDialogs;
class TF_Main;
class TGlobalKey;
class TTrayIcon;

class TResident : public QObject
{
    Q_OBJECT

public:
    // loginStart: the program and its arguments for the start at login
    // (--hidden is added while the tray icon is on). dialogs outlives this object.
    TResident(TF_Main& window, TDialogs& dialogs, QStringList loginStart);
    ~TResident() override;

    TWindowSummon& Summon() { return *WindowSummon; }
    TTrayIcon* TrayIcon() const { return Tray.get(); }

    // Takes settings into use and hands them to the window, which keeps them in
    // the settings file. The message when the key cannot be grabbed (the rest is
    // taken all the same); empty otherwise.
    QString Apply(const TResidentSettings& settings);
    // Apply, and the start at login written, rewritten or removed.
    QString ApplyChoice(const TResidentChoice& choice);
    // The settings dialog, from the window's menu.
    void OpenSettings();

private:
    void CloseBoxPressed();
    void ShowPage(int page);

    TF_Main& Window;
    TDialogs& Dialogs;
    QStringList LoginStart;
    TWindowSummon* WindowSummon; // a child of the window
    std::unique_ptr<TTrayIcon> Tray;
    std::unique_ptr<TGlobalKey> Key;
};
