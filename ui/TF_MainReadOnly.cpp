// A data folder that cannot be written is opened for reading: the memos are there
// to be read and copied, and nothing is written.
#include "TF_Main.h"

void TF_Main::OpenReadOnly()
{
    ReadOnlyData = true;
    Presenter->SetReadOnly(true);
}

void TF_Main::ShowReadOnlyState()
{
    if (!ReadOnlyData)
        return;
    setWindowTitle(windowTitle() + QStringLiteral(" [読み取り専用]"));
    SetStatusText(3, QStringLiteral(" フォルダに書き込めないため読み取り専用で開いています。変更は保存できません"));
}
