#include "Program.h"

#include "AccessibleInterfaces.h"
#include "AppIcon.h"
#include "DataFolder.h"
#include "ErrorText.h"
#include "HeldMemo.h"
#include "MachineState.h"
#include "DataFileNames.h"
#include "MainSettings.h"
#include "Resident.h"
#include "RivukaStyle.h"
#include "SafeFileWrite.h"
#include "ShutdownSignals.h"
#include "SingleInstance.h"
#include "TF_About.h"
#include "TF_Main.h"
#include "TF_View.h"
#include "Translation.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <memory>

int RunRivuka(QApplication& app, const TCommandLine& line, TDialogs& dialogs)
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
    InstallAccessibleInterfaces();

    const QString folder = DataFolder(line.DataDir);
    // Before the first text is shown: a box below may already need the language.
    const TLanguageChoice language = StartLanguage(DataFolderBytes(folder), line.Language);
    InstallInterfaceLanguage(language.Language);
    MakePrivateFolder(DataFolderBytes(folder)); // memos hold passwords: 0700 when new
    TSingleInstance instance(folder);
    bool readOnly = false;
    switch (instance.Acquire()) {
    case TSingleInstance::TResult::Owner:
        RemoveStaleTemporaryFiles(folder);
        try {
            // The journal and the held memo live there; without it they cannot be kept.
            MachineState::MakeStateFolder(DataFolderBytes(folder));
            THeldMemo::TakeOver(DataFolderBytes(folder));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "Rivuka: %s\n", ErrorText(error).toUtf8().constData());
        }
        break;
    case TSingleInstance::TResult::ReadOnly:
        readOnly = true;
        break;
    case TSingleInstance::TResult::OtherRunning:
        std::fprintf(
            stderr, "Rivuka is already running on %s; its window was brought forward.\n", qPrintable(folder));
        return 0;
    case TSingleInstance::TResult::NoContact:
        dialogs.ShowError(nullptr,
            QCoreApplication::translate("Program", "フォルダ %1 は別の Rivuka が使用中ですが、その Rivuka は処理中で応答しません。"
                           "しばらくしてからもう一度起動して下さい")
                .arg(folder));
        return 1;
    case TSingleInstance::TResult::Failed:
        dialogs.ShowError(nullptr, QCoreApplication::translate("Program", "フォルダ %1 を使用できません").arg(folder));
        return 1;
    }

    // A page data file that exists but cannot be read: its message, and the end,
    // before anything could overwrite it.
    std::unique_ptr<TF_Main> mainWindow;
    try {
        mainWindow = std::make_unique<TF_Main>(DataFolderBytes(folder), dialogs);
    } catch (const std::exception& error) {
        dialogs.ShowError(nullptr, ErrorText(error));
        return 1;
    }
    TF_Main* window = mainWindow.get();
    if (readOnly)
        window->OpenReadOnly();
    window->SetLanguageChoice(language);
    auto about = std::make_unique<TF_About>(window);
    about->SetUrlOpener([window](const std::string& url) { window->Support().OpenUrl(url); });
    // The viewer is made when it is first asked for.
    window->SetViewerMaker([&dialogs] { return std::make_unique<TF_View>(dialogs); });
    window->SetAboutBox(about.get());

    // A signal may close the window before the event loop runs (a box shown at the
    // first show): the loop then is not entered at all.
    bool closed = false;
    QObject::connect(window, &TF_Main::Closed, &app, [&closed] {
        closed = true;
        QApplication::quit();
    });
    // The start at login opens the same folder when it was chosen by hand.
    QStringList loginStart {QCoreApplication::applicationFilePath()};
    if (!line.DataDir.isEmpty() || qEnvironmentVariableIsSet("RIVUKA_DATA_DIR"))
        loginStart << QStringLiteral("--data-dir") << folder;
    TResident resident(*window, dialogs, loginStart);
    TWindowSummon* summon = &resident.Summon();
    QObject::connect(&instance, &TSingleInstance::ActivationRequested, summon, &TWindowSummon::Show);
    QObject::connect(&instance, &TSingleInstance::HideRequested, summon, &TWindowSummon::Hide);
    QObject::connect(&instance, &TSingleInstance::ToggleRequested, summon, &TWindowSummon::Toggle);
    // The tray icon and the key are taken before the window shows: a start with
    // --hidden shows it only when asked. A file that cannot be read leaves them
    // off; the first show says why.
    TResidentSettings residentSettings;
    try {
        residentSettings
            = TResidentSettings::From(TMainSettings::Read(DataFolderBytes(folder) + "/" + SettingsFileName));
    } catch (const std::exception&) {
    }
    if (const QString failure = resident.Apply(residentSettings); !failure.isEmpty()) {
        std::fprintf(stderr, "Rivuka: %s\n", failure.toUtf8().constData());
        QTimer::singleShot(0, window, [window, &dialogs, failure] { dialogs.ShowError(window, failure); });
    }
    QObject signalScope; // the signal notifier ends with this run
    // The handler may run after the window has gone, on the way out.
    InstallShutdownSignals(&signalScope, [guard = QPointer<TF_Main>(window)] {
        if (guard)
            guard->CloseUnattended();
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, window,
        [window](QSessionManager&) { window->SaveForSessionEnd(); });

    if (!line.Hidden)
        window->show();
    const int code = closed ? 0 : app.exec();

    // The viewer and the about box go first; the main window's destruction then
    // commits the memo and writes the files.
    window->SetViewer(nullptr);
    window->SetAboutBox(nullptr);
    about.reset();
    // The end commits the memo and writes the files; when they cannot be written,
    // the run does not end as a success.
    const bool saved = window->EndRun();
    mainWindow.reset();
    return saved ? code : 1;
}
