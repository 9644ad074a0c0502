// The settings of being at hand from anywhere that the settings file keeps: the
// tray icon and the global key (the start at login is the machine's, Autostart.h).
#pragma once

#include "MainSettings.h"

#include <string>

struct TResidentSettings
{
    bool TrayIcon = false;
    std::string GlobalKey; // Qt's portable key text, "Ctrl+Alt+M"; empty: none

    bool operator==(const TResidentSettings&) const = default;

    static TResidentSettings From(const TMainSettings& s) { return {s.TrayIcon, s.GlobalKey}; }
    void To(TMainSettings& s) const
    {
        s.TrayIcon = TrayIcon;
        s.GlobalKey = GlobalKey;
    }
};
