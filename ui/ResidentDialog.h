// The settings of being at hand: the tray icon, the global key (X11 only) and
// the start at login. OK applies them through the handed function, and a failure
// (a key another program holds) is said while the dialog stays open.
#pragma once

#include "ResidentSettings.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class TDialogs;
class QKeySequenceEdit;

struct TResidentChoice
{
    TResidentSettings Settings;
    bool Autostart = false;
};

class TResidentDialog : public QDialog
{
    Q_OBJECT

public:
    // keysAvailable: a global key can be grabbed here (X11). apply gives the
    // message for the user when the choice cannot be taken, else empty; dialogs
    // shows it.
    TResidentDialog(const TResidentChoice& start, bool keysAvailable,
        std::function<QString(const TResidentChoice&)> apply, TDialogs& dialogs, QWidget* parent = nullptr);

    TResidentChoice Choice() const;
    void accept() override;

private:
    std::function<QString(const TResidentChoice&)> Apply;
    TDialogs& Dialogs;
    QCheckBox* CheckBox_TrayIcon = nullptr;
    QKeySequenceEdit* KeyEdit_GlobalKey = nullptr;
    QCheckBox* CheckBox_AutoStart = nullptr;
};
