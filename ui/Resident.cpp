/*
 * Connects the main window to a tray icon, a global key and the start at login. Apply puts
 * settings into force; ApplyChoice builds on it, settles a refused key and writes or removes the
 * login entry, and the settings dialog calls it back on OK. Tray and key signals both end in the
 * one TWindowSummon, so showing and hiding take the same path whatever asked for them.
 */
#include "Resident.h"

#include "Autostart.h"
#include "GlobalKey.h"
#include "TF_Main.h"
#include "TrayIcon.h"
#include "X11Activation.h"

#include <QKeySequence>

TResident::TResident(TF_Main& window, TDialogs& dialogs, QStringList loginStart)
    : Window(window)
    , Dialogs(dialogs)
    , LoginStart(std::move(loginStart))
    , WindowSummon(new TWindowSummon(
          window,
          [&window] {
              window.BringToFront();
              ActivateAtUsersRequest(window);
          },
          [&window] { return window.SaveBeforeHide(); }))
{
    connect(&window, &TF_Main::HideAsked, this, &TResident::CloseBoxPressed);
    connect(&window, &TF_Main::ResidentSettingsAsked, this, &TResident::OpenSettings);
}

// Defined here because the unique_ptr members need TTrayIcon and TGlobalKey as complete types to
// delete them.
TResident::~TResident() = default;

QString TResident::Apply(const TResidentSettings& settings)
{
    Window.SetResidentSettings(settings);
    // An icon that already exists is kept, so applying the same settings again does not connect
    // its signals twice.
    if (settings.TrayIcon && !Tray) {
        Tray = std::make_unique<TTrayIcon>([this](int page) { return Window.PageTitle(page); });
        connect(Tray.get(), &TTrayIcon::ToggleAsked, WindowSummon, &TWindowSummon::Toggle);
        connect(Tray.get(), &TTrayIcon::ShowAsked, WindowSummon, &TWindowSummon::Show);
        connect(Tray.get(), &TTrayIcon::PageAsked, this, &TResident::ShowPage);
        connect(Tray.get(), &TTrayIcon::QuitAsked, &Window, &QWidget::close);
    } else if (!settings.TrayIcon) {
        Tray.reset();
    }
    Window.SetCloseBoxHides(settings.TrayIcon);

    const QKeySequence key = QKeySequence::fromString(
        QString::fromStdString(settings.GlobalKey), QKeySequence::PortableText);
    if (key.isEmpty()) {
        Key.reset();
        return {};
    }
    if (!Key) {
        Key = std::make_unique<TGlobalKey>();
        connect(Key.get(), &TGlobalKey::Pressed, WindowSummon, &TWindowSummon::Toggle);
    }
    // A key already in force counts as success and is not grabbed a second time.
    if (Key->Key() == key)
        return {};
    return Key->Grab(key);
}

QString TResident::ApplyChoice(const TResidentChoice& choice)
{
    const QString keyFailure = Apply(choice.Settings);
    if (!keyFailure.isEmpty()) {
        // The old key again, when there was one: the user chooses another.
        TResidentSettings kept = choice.Settings;
        // With Ctrl+Alt+M still in Key after Ctrl+Alt+N was refused, the window gets Ctrl+Alt+M
        // back; with no key it gets an empty text. The tray choice stays as applied, and the
        // return below leaves the login entry untouched.
        kept.GlobalKey = Key && !Key->Key().isEmpty()
            ? Key->Key().toString(QKeySequence::PortableText).toStdString()
            : std::string();
        Window.SetResidentSettings(kept);
        return keyFailure;
    }
    if (!choice.Autostart)
        return RemoveAutostart();
    // Entry 0 is the program, the rest its arguments: {rivuka, --data-dir, folder} with the tray
    // on gives --data-dir folder --hidden.
    QStringList arguments = LoginStart.mid(1);
    if (choice.Settings.TrayIcon)
        arguments << QStringLiteral("--hidden");
    return WriteAutostart(LoginStart.value(0), arguments);
}

void TResident::OpenSettings()
{
    TResidentChoice start;
    start.Settings = Window.ResidentSettings();
    start.Autostart = AutostartOn();
    TResidentDialog dialog(
        start, TGlobalKey::Available(), [this](const TResidentChoice& choice) { return ApplyChoice(choice); },
        Dialogs, &Window);
    dialog.exec();
}

void TResident::CloseBoxPressed()
{
    // Hidden with no tray to bring it back from, the window would be lost to the
    // user: the close box then ends the program as it always did.
    if (Tray && TTrayIcon::Available())
        WindowSummon->Hide();
    else
        Window.close();
}

void TResident::ShowPage(int page)
{
    WindowSummon->Show();
    Window.Memos().SelectPage(page);
}
