#include "Program.h"

#include "AppIcon.h"
#include "CommandGuard.h"
#include "DataFolder.h"
#include "ProgramWindows.h"
#include "RivukaStyle.h"
#include "SafeFileWrite.h"
#include "ShutdownSignals.h"
#include "SingleInstance.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <cstdio>
#include <memory>

int RunRivuka(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Rivuka"));
    // Lets the desktop (Wayland above all) match the window to rivuka.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("rivuka"));
    QApplication::setWindowIcon(RivukaIcon());
    // The program ends when its main window closes, even with the viewer open.
    app.setQuitOnLastWindowClosed(false);
    // The menu bar stays in the window, where the layout and the stored window
    // height count it; asking the desktop for a global menu would also connect to
    // the session bus at every start.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication::setStyle(new TRivukaStyle); // the application owns it

    const QString folder = DataFolder();
    MakePrivateFolder(DataFolderBytes(folder)); // memos hold passwords: 0700 when new
    TSingleInstance instance(folder);
    switch (instance.Acquire()) {
    case TSingleInstance::TResult::Owner:
        break;
    case TSingleInstance::TResult::OtherRunning:
        std::fprintf(
            stderr, "Rivuka is already running on %s; its window was brought forward.\n", qPrintable(folder));
        return 0;
    case TSingleInstance::TResult::NoContact:
        ShowErrorMessage(nullptr, QStringLiteral("フォルダ %1 は別の Rivuka が使用中です").arg(folder));
        return 1;
    case TSingleInstance::TResult::Failed:
        ShowErrorMessage(nullptr, QStringLiteral("フォルダ %1 を使用できません").arg(folder));
        return 1;
    }

    // A page data file that exists but cannot be read: its message, and the end,
    // before anything could overwrite it.
    std::unique_ptr<TF_Main> mainWindow;
    try {
        mainWindow = std::make_unique<TF_Main>(DataFolderBytes(folder));
    } catch (const std::exception& error) {
        ShowErrorMessage(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
    F_Main = mainWindow.get();
    auto about = std::make_unique<TF_About>(mainWindow.get());
    F_About = about.get();
    about->SetUrlOpener([](const std::string& url) { F_Main->Support->OpenUrl(url); });
    auto view = std::make_unique<TF_View>();
    F_View = view.get();

    QObject::connect(mainWindow.get(), &TF_Main::Closed, &app, &QApplication::quit);
    QObject::connect(
        &instance, &TSingleInstance::ActivationRequested, mainWindow.get(), &TF_Main::BringToFront);
    QObject signalScope; // the signal notifier ends with this run
    InstallShutdownSignals(&signalScope, [] {
        if (F_Main)
            F_Main->close();
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, mainWindow.get(),
        [](QSessionManager&) { F_Main->SaveForSessionEnd(); });

    mainWindow->show();
    const int code = app.exec();

    F_View = nullptr;
    view.reset();
    F_About = nullptr;
    about.reset();
    // The main window's destruction commits the memo and writes the files.
    mainWindow.reset();
    F_Main = nullptr;
    return code;
}
