#include "TF_Main.h"

#include "CommandGuard.h"
#include "DataFileNames.h"
#include "EarlierVersions.h"
#include "FileNameEx.h"
#include "MainAccess.h"
#include "MainSettings.h"
#include "MemoSafety.h"
#include "MemoEdit.h"
#include "PageRepairs.h"
#include "RivukaError.h"
#include "SecretClipboard.h"
#include "SjisBridge.h"
#include "StatusPanel.h"
#include "SupportEditor.h"
#include "TF_View.h"
#include "WindowPlace.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QShowEvent>
#include <QTabBar>
#include <QToolButton>

namespace {
// "Rivuka　-　": full-width spaces (0x81 0x40) on both sides of the hyphen.
const std::string CaptionPrefix = "Rivuka\x81\x40-\x81\x40";
} // namespace

TF_Main::TF_Main(const std::string& dataFolder, TDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent)
    , Dialogs(dialogs)
    , DataFolderPath(dataFolder)
{
    CreateControls();
    EditSupport = std::make_unique<TEditSupport>();
    EditSupport->Editor = RichEdit;
    EditSupport->OwnerForm = this;
    EditSupport->ShowStatus = [this](const QString& text) { SetStatusText(3, text); };
    CreateMenus();
    CreateFind();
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
    if (Viewer) {
        // The viewer's editor is always writable: its mask stays while typing.
        Viewer->Support().SecretCopies = SecretCopies;
        Viewer->Support().ClearWhenWritable = false;
    }
}

void TF_Main::SetAboutBox(TF_About* about)
{
    AboutBox = about;
}

void TF_Main::FormCreate(QObject*)
{
    EditorPort = std::make_unique<TSupportEditor>(*EditSupport);
    Presenter = std::make_unique<TMemoPresenter>(DataFolderPath, *EditorPort, static_cast<TMemoView&>(*this));
    Presenter->SetHeldMemoFile(SettingsPath());
    FrameBevelCount = 0;
    CreateFrameBevels();
    for (int i = 0; i < SlotCount; ++i)
        Buttons[i]->setProperty("Tag", i);
    SpeedButton_GetUrl->setChecked(false);
    SpeedButton_GetUrlClick(SpeedButton_GetUrl);
    // The titles go on the strip while it is hidden, where it measures its tabs
    // once when first shown; the first show finds them in place.
    Presenter->ShowTabTitles();
    SafetyNet = std::make_unique<TMemoSafety>(
        *this, Dialogs, *Presenter, *EditSupport, RichEdit, DataFolderPath, [this](int panel, const QString& text) {
            SetStatusText(panel, text);
        });
    FirstShow = true;
}

void TF_Main::FormShow(QObject*)
{
    if (!FirstShow)
        return;
    // Unreadable settings leave the defaults; the memos are shown all the same.
    RunGuarded(Dialogs, this, [this] {
        LoadSettings();
        LoadHeldMemo();
    });
    if (Viewer)
        Viewer->TakeBrowserPath(EditSupport->BrowserPath);
    setWindowTitle(SjisToQString(CaptionPrefix + SoftTitle));
    // A memo typed before a crash goes back into its slot before it is shown.
    QString restored;
    RunGuarded(Dialogs, this, [&] { restored = SafetyNet->RestoreJournal(); });
    Presenter->ShowFirst();
    FirstShow = false;
    Presenter->ShowCaretStatus();
    if (!restored.isEmpty())
        SetStatusText(3, restored);
    ShowReadOnlyState();
    if (const QString notice = NulRepairNotice(Presenter->Pages()); !notice.isEmpty())
        Dialogs.ShowError(this, notice);
}

void TF_Main::FormDestroy(QObject*)
{
    // A secret still on the clipboard does not outlive the run.
    if (SecretCopies)
        SecretCopies->ClearNow();
    EndRun();
}

void TF_Main::CommitAndWriteFiles()
{
    if (ReadOnlyData)
        return;
    Presenter->CommitCurrentMemo();
    Presenter->SavePages();
    SaveSettings();
    SaveHeldMemo();
    SafetyNet->Saved();
}

std::string TF_Main::SettingsPath() const
{
    TFileNameEx name;
    name.SetFolder(DataFolderPath);
    name.SetFileName(SettingsFileName);
    return name.FullPath();
}

bool TF_Main::WindowPlaceKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void TF_Main::LoadSettings()
{
    const TMainSettings s = TMainSettings::Read(SettingsPath());
    StoredLeft = s.Left;
    StoredTop = s.Top;
    // The minimum size raises smaller values.
    resize(s.Width, s.Hight);
    // Placed already when the native window did not exist yet (setVisible).
    if (WindowPlaceKnown() && !PlacedBeforeShow)
        PlaceWindowFrame(*this, QPoint(s.Left, s.Top));
    SoftTitle = s.Title;
    Presenter->Pages().SetTabIndex(s.TabIndex);
    CheckBox_Uetume->setChecked(s.TopTrim); // the presenter follows the box
    MM_ButtonTitle_Left->setChecked(s.TitleAlignLeft);
    Presenter->SetTitleAlignLeft(s.TitleAlignLeft);
    EditSupport->SetFontSize(s.FontSize);
    EditSupport->SetFontName(s.FontName);
    EditSupport->Refresh();
    EditSupport->BrowserPath = s.WebBrowser;
    SecretCopies->SetClearSeconds(s.SecretClearSeconds);
    const int budgetMB = s.BackupSizeMB >= 0 ? s.BackupSizeMB : EarlierVersions::DefaultSizeBudgetMB;
    EarlierVersions::SetSizeBudget(std::uint64_t(budgetMB) * 1024 * 1024);
    Resident = TResidentSettings::From(s);
}

void TF_Main::SaveSettings()
{
    TMainSettings s;
    s.Left = WindowPlaceKnown() ? x() : StoredLeft;
    s.Top = WindowPlaceKnown() ? y() : StoredTop;
    s.Hight = height();
    s.Width = width();
    s.Title = SoftTitle;
    s.TabIndex = Presenter->Pages().GetTabIndex();
    s.TopTrim = Presenter->TopTrim();
    s.TitleAlignLeft = MM_ButtonTitle_Left->isChecked();
    s.FontSize = EditSupport->GetFontSize();
    s.FontName = EditSupport->GetFontName();
    s.WebBrowser = EditSupport->BrowserPath;
    s.SecretClearSeconds = SecretCopies->ClearSeconds();
    Resident.To(s);
    s.Write(SettingsPath());
}

void TF_Main::SaveForSessionEnd()
{
    if (FirstShow || !Presenter)
        return;
    // The session may end without anybody to read a question.
    try {
        CommitAndWriteFiles();
    } catch (const std::exception& error) {
        QString message;
        KeepUnsavedMemos(error.what(), &message);
        Dialogs.ShowError(this, message);
    }
}

void TF_Main::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    if (!FirstShow)
        Buttons[Presenter->Page().GetButtonIndex()]->setFocus(Qt::ActiveWindowFocusReason);
}

void TF_Main::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < static_cast<int>(StatusPanels.size()))
        ShowStatusText(StatusPanels[panel], text);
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
            const TMainSettings s = TMainSettings::Read(SettingsPath());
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
    if (CloseBoxHides && event->spontaneous() && !Unattended) {
        event->ignore();
        emit HideAsked();
        return;
    }
    if (!SaveBeforeClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}
