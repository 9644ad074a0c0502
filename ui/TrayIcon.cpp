/*
 * Puts an icon with a menu into the system tray and turns clicks and menu choices into signals,
 * leaving the action to whoever is connected. The page items are made once and get their texts
 * from the PageTitle callback, again each time the menu is about to show.
 */
#include "TrayIcon.h"

#include "AppIcon.h"
#include "MemoStoreShape.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(std::function<QString(int)> pageTitle, QObject* parent)
    : QObject(parent)
    , PageTitle(std::move(pageTitle))
{
    // Made without a parent, since a QMenu takes only a widget as parent and this is a plain
    // QObject; the destructor deletes it.
    TrayMenu = new QMenu;
    TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
    QAction* toggle = TrayMenu->addAction(TTrayIcon::tr("表示/隠す"));
    toggle->setObjectName(QStringLiteral("TM_ShowHide"));
    connect(toggle, &QAction::triggered, this, &TTrayIcon::ToggleAsked);
    TrayMenu->addSeparator();
    for (int page = 0; page < PageCount; ++page) {
        QAction* item = TrayMenu->addAction(QString());
        item->setObjectName(QStringLiteral("TM_Page%1").arg(page));
        // page is captured by value, so each item keeps its own number after the loop has moved
        // on.
        connect(item, &QAction::triggered, this, [this, page] { emit PageAsked(page); });
    }
    TrayMenu->addSeparator();
    QAction* quit = TrayMenu->addAction(TTrayIcon::tr("終了"));
    quit->setObjectName(QStringLiteral("TM_Exit"));
    connect(quit, &QAction::triggered, this, &TTrayIcon::QuitAsked);
    connect(TrayMenu, &QMenu::aboutToShow, this, &TTrayIcon::FillPageTitles);
    // The items have no text yet. This calls PageTitle during construction, so the callback must
    // be usable by then.
    FillPageTitles();

    Icon = new QSystemTrayIcon(RivukaIcon(), this);
    Icon->setToolTip(QStringLiteral("Rivuka"));
    Icon->setContextMenu(TrayMenu);
    connect(Icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The first click of a double click has toggled already; the second shows,
        // so a double click, the habit of other desktops, always ends shown.
        if (reason == QSystemTrayIcon::Trigger)
            emit ToggleAsked();
        else if (reason == QSystemTrayIcon::DoubleClick)
            emit ShowAsked();
    });
    Icon->show();
}

TTrayIcon::~TTrayIcon()
{
    // The icon goes first because it refers to the menu without owning it.
    delete Icon;
    delete TrayMenu;
}

bool TTrayIcon::Available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::FillPageTitles()
{
    for (int page = 0; page < PageCount; ++page) {
        const QString title = PageTitle(page).trimmed();
        // Found by the object name given in the constructor, so both places must build the same
        // name.
        auto* item = TrayMenu->findChild<QAction*>(QStringLiteral("TM_Page%1").arg(page));
        // "&1" to "&0": the pages' numbers are their keys in the menu.
        const QString number = QStringLiteral("&%1").arg((page + 1) % 10);
        // Page 0 titled "R&D" becomes "&1 R&&D" and reads "1 R&D": a doubled ampersand is shown as
        // one and makes no second key. A blank title on page 9 gives key 0 with page number 10.
        item->setText(title.isEmpty() ? TTrayIcon::tr("%1 ページ %2").arg(number).arg(page + 1)
                                      : QStringLiteral("%1 %2").arg(number, QString(title).replace(u'&', QStringLiteral("&&"))));
    }
}
