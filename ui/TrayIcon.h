// The icon in the desktop's system tray (StatusNotifierItem where the desktop has
// it, else the XEmbed tray of X11): a click shows or hides the window, a double
// click shows it; its menu
// offers 表示/隠す, the ten pages and 終了.
#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QSystemTrayIcon;

class TTrayIcon : public QObject
{
    Q_OBJECT

public:
    // pageTitle gives the title of a page (0 to 9) when the menu opens.
    explicit TTrayIcon(std::function<QString(int)> pageTitle, QObject* parent = nullptr);
    ~TTrayIcon() override;

    // Whether the desktop has a tray to show the icon in.
    static bool Available();

    QMenu* Menu() const { return TrayMenu; }

signals:
    void ToggleAsked(); // a click on the icon, or 表示/隠す
    void ShowAsked(); // a double click on the icon
    void PageAsked(int page);
    void QuitAsked();

private:
    void FillPageTitles();

    std::function<QString(int)> PageTitle;
    QMenu* TrayMenu = nullptr;
    QSystemTrayIcon* Icon = nullptr;
};
