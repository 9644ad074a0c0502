// A data folder that cannot be written is opened for reading: the memos are there
// to be read and copied, and nothing is written.
#include "SjisBridge.h"
#include "TF_Main.h"
#include "ToolText.h"

#include <QAction>
#include <QToolButton>
#include <initializer_list>

namespace {
// "Rivuka　-　": full-width spaces (0x81 0x40) on both sides of the hyphen.
const std::string CaptionPrefix = "Rivuka\x81\x40-\x81\x40";
} // namespace

void TF_Main::ShowTitle()
{
    const QString title = SjisToQString(CaptionPrefix + SoftTitle);
    setWindowTitle(ReadOnlyData ? title + QStringLiteral(" [読み取り専用]") : title);
}

void TF_Main::OpenReadOnly()
{
    ReadOnlyData = true;
    Presenter->SetReadOnly(true);
}

void TF_Main::ShowReadOnlyState()
{
    if (!ReadOnlyData)
        return;
    // What would change a memo, their order, the held memo or a page's title could
    // not be saved: the arrows (also ↓切取 and ↑貼付), 上下移動, タブ and the restores
    // are off. Choosing a page or a memo and this run's settings stay.
    for (QWidget* control : std::initializer_list<QWidget*> {SpeedButton_Down, SpeedButton_Up, SpeedButton_Move, StaticText_Tab})
        control->setEnabled(false);
    for (QAction* action : {MM_Load_C, MM_Load_File, MM_Load_Version})
        action->setEnabled(false);
    ShowTitle();
    SetStatusText(3, QStringLiteral(" フォルダに書き込めないため読み取り専用で開いています。変更は保存できません"));
}
