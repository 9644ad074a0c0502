#include "TF_Main.h"

#include "AfterFirstPaint.h"
#include "HeldMemo.h"

#include "CommandGuard.h"
#include "EditorPane.h"
#include "MainAccess.h"
#include "MemoSafety.h"
#include "MemoEdit.h"
#include "RivukaError.h"
#include "SecretClipboard.h"
#include "SjisBridge.h"
#include "StatusPanel.h"
#include "ToolText.h"
#include "SupportEditor.h"
#include "TF_View.h"
#include "WindowPlace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QShowEvent>
#include <QTabBar>
#include <QToolButton>
#include <initializer_list>

TF_Main::TF_Main(const std::string& dataFolder, TDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , Dialogs(dialogs)
    , DataFolderPath(dataFolder)
{
    CreateControls();
    Pane = std::make_unique<TEditorPane>(RichEdit, this, Dialogs, [this](const QString& text) { SetStatusText(3, text); });
    EditSupport = &Pane->Support();
    EditSupport->ShowStatus = [this](const QString& text) { SetStatusText(3, text); };
    CreateMenus();
    CreateSecretControls();
    FormCreate(this);
    new TMainAccess(this, *this);
}

TF_Main::~TF_Main()
{
    FormDestroy(this);
    // The controls go while the window is still whole: their last signals and
    // events (a text cleared, a panel resized) may still reach its handlers.
    delete takeCentralWidget();
}

void TF_Main::SetViewer(TF_View* viewer)
{
    Viewer = viewer;
    if (viewer == nullptr) {
        MadeViewer.reset();
        ViewerMaker = nullptr;
    }
}

TF_View* TF_Main::ViewerInUse()
{
    if (Viewer == nullptr && ViewerMaker) {
        MadeViewer = ViewerMaker();
        MadeViewer->TakeBrowserPath(ViewerBrowserPath);
        Viewer = MadeViewer.get();
    }
    return Viewer;
}

void TF_Main::SetAboutBox(TF_About* about)
{
    AboutBox = about;
}

void TF_Main::FormCreate(QObject*)
{
    EditorPort = std::make_unique<TSupportEditor>(*EditSupport);
    TheSession = std::make_unique<TMemoSession>(DataFolderPath, *EditorPort, static_cast<TMemoView&>(*this));
    connect(TheSession.get(), &TMemoSession::EndFailed, this,
        [this](const QString& message) { Dialogs.ShowError(this, message); });
    FrameBevelCount = 0;
    CreateFrameBevels();
    for (int i = 0; i < SlotCount; ++i)
        Buttons[i]->setProperty("Tag", i);
    SpeedButton_GetUrl->setChecked(false);
    SpeedButton_GetUrlClick(SpeedButton_GetUrl);
    // The titles go on the strip while it is hidden, where it measures its tabs
    // once when first shown; the first show finds them in place.
    Memos().ShowTabTitles();
    SafetyNet = std::make_unique<TMemoSafety>(
        *this, Dialogs, *TheSession, *EditSupport, RichEdit, [this](int panel, const QString& text) {
            SetStatusText(panel, text);
        });
    FirstShow = true;
}

void TF_Main::FormShow(QObject*)
{
    if (!FirstShow)
        return;
    // Unreadable settings leave the defaults; the memos are shown all the same.
    RunGuarded(Dialogs, this, [this] { ApplySettings(TheSession->LoadSettings()); });
    ViewerBrowserPath = EditSupport->BrowserPath;
    if (Viewer)
        Viewer->TakeBrowserPath(ViewerBrowserPath);
    ShowTitle();
    // A memo typed before a crash goes back into its slot before it is shown.
    QString restored;
    RunGuarded(Dialogs, this, [&] { restored = SafetyNet->RestoreJournal(); });
    Memos().ShowFirst();
    FirstShow = false;
    TheSession->Start();
    Memos().ShowCaretStatus();
    // The pages not shown read their memos once the window has painted.
    RunAfterFirstPaint(this, [this] { RunGuarded(Dialogs, this, [this] { Memos().LoadTheRest(); }); });
    ShowStartNotices(restored);
}

void TF_Main::FormDestroy(QObject*)
{
    // A secret still on the clipboard does not outlive the run.
    if (SecretCopies)
        SecretCopies->ClearNow();
    EndRun();
}

bool TF_Main::WindowPlaceKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TF_Main::ApplySettings(const TMainSettings& s)
{
    // The minimum size raises smaller values.
    resize(s.Width, s.Hight);
    // Placed already when the native window did not exist yet (setVisible).
    if (WindowPlaceKnown() && !PlacedBeforeShow)
        PlaceWindowFrame(*this, QPoint(s.Left, s.Top));
    SoftTitle = s.Title;
    CheckBox_Uetume->setChecked(s.TopTrim); // the presenter follows the box
    MM_ButtonTitle_Left->setChecked(s.TitleAlignLeft);
    ApplySealSettings(s);
    EditSupport->SetFontSize(s.FontSize);
    EditSupport->SetFontName(s.FontName);
    EditSupport->Refresh();
    EditSupport->BrowserPath = s.WebBrowser;
    SecretCopies->SetClearSeconds(s.SecretClearSeconds);
    Resident = TResidentSettings::From(s);
}

void TF_Main::CollectSettings()
{
    TMainSettings& s = TheSession->Settings();
    // Where the display server does not tell window positions, the place read
    // from the file is written back unchanged.
    if (WindowPlaceKnown()) {
        s.Left = x();
        s.Top = y();
    }
    s.Hight = height();
    s.Width = width();
    s.Title = SoftTitle;
    s.FontSize = EditSupport->GetFontSize();
    s.FontName = EditSupport->GetFontName();
    s.WebBrowser = EditSupport->BrowserPath;
    s.SecretClearSeconds = SecretCopies->ClearSeconds();
    Resident.To(s);
    if (Language)
        s.Language = Language->Setting;
}

void TF_Main::SaveForSessionEnd()
{
    if (!TheSession)
        return;
    CollectSettings();
    TheSession->SaveForSessionEnd();
}

bool TF_Main::EndRun()
{
    if (!TheSession)
        return true;
    CollectSettings();
    return TheSession->EndRun();
}

void TF_Main::CloseUnattended()
{
    TheSession->EndUnattended();
    // Every question or message box that waits for an answer nobody gives, the
    // innermost first; a dialog is cancelled, since a message box without a
    // cancel button refuses a close.
    for (int open = 0; open < 16; ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    close();
}

void TF_Main::OpenReadOnly()
{
    TheSession->OpenReadOnly();
}

void TF_Main::ShowTitle()
{
    // "Rivuka　-　": full-width spaces (U+3000) on both sides of the hyphen.
    const QString title = tr("Rivuka　-　") + SjisToQString(SoftTitle);
    setWindowTitle(TheSession->ReadOnly() ? title + TF_Main::tr(" [読み取り専用]") : title);
}

void TF_Main::ShowReadOnlyState()
{
    if (!TheSession->ReadOnly())
        return;
    // What would change a memo, their order, the held memo or a page's title could
    // not be saved: the arrows (also ↓切取 and ↑貼付), 上下移動, タブ and the restores
    // are off. Choosing a page or a memo and this run's settings stay.
    for (QWidget* control : std::initializer_list<QWidget*> {SpeedButton_Down, SpeedButton_Up, SpeedButton_Move, StaticText_Tab})
        control->setEnabled(false);
    for (const char* name : {"MM_Load_C", "MM_Load_File", "MM_Load_Version"})
        findChild<QAction*>(QLatin1String(name))->setEnabled(false);
    ShowTitle();
    SetStatusText(3, TF_Main::tr(" フォルダに書き込めないため読み取り専用で開いています。変更は保存できません"));
}

void TF_Main::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    if (!FirstShow)
        Buttons[Memos().CurrentSlot()]->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Main::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size())) {
        ShowStatusText(StatusPanels[panel], text);
        // The notices' panel is narrow: what it cuts off shows whole in its tool tip.
        if (panel == 3)
            StatusPanels[panel]->setToolTip(text.trimmed());
    }
}

QString TF_Main::StatusText(int panel) const
{
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size()))
        return StatusPanels[panel]->text();
    return {};
}

void TF_Main::setVisible(bool visible)
{
    // The stored place is the frame's corner, and only a place given before the
    // native window exists is taken as such; the rest of the settings follow in
    // FormShow, which also reports a file that cannot be read.
    if (visible && FirstShow && !testAttribute(Qt::WA_WState_Created) && WindowPlaceKnown()) {
        try {
            const TMainSettings s = TMainSettings::Read(TheSession->SettingsPath());
            resize(s.Width, s.Hight);
            PlaceWindowFrame(*this, QPoint(s.Left, s.Top));
            PlacedBeforeShow = true;
        } catch (const RivukaError&) {
        }
    }
    QMainWindow::setVisible(visible);
}

void TF_Main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    RunGuarded(Dialogs, this, [this] { FormShow(this); });
}

void TF_Main::closeEvent(QCloseEvent* event)
{
    // The close box (a close from outside the program) hides; 終了 closes from inside.
    if (CloseBoxHides && event->spontaneous() && !TheSession->IsUnattended()) {
        event->ignore();
        emit HideAsked();
        return;
    }
    // A close by the user saves first; a failed write asks what to do.
    CollectSettings();
    const bool end = TheSession->SaveBeforeClose(
        [this](const QString& question) { return Dialogs.AskAfterFailedSave(this, question); },
        [this](const QString& message) { return Dialogs.AskAfterFailedRescue(this, message); });
    if (!end) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
