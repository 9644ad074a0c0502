// What the start has to tell: a memo restored after a crash, conflict copies that
// came since the last start, a repaired page and a folder opened read-only. They
// go to status panel 3 (the last one told stays there, whole in its tool tip);
// what matters more also to a notice after the window has painted. A box that
// waited here would keep the window from painting and the program from ending
// on a signal. The passphrase of sealed memos, when the user wants it asked at the
// start, waits for the paint as well.
#include "AfterFirstPaint.h"
#include "ConflictCopies.h"
#include "MemoSafety.h"
#include "PageRepairs.h"
#include "TF_Main.h"
#include "Translation.h"

#include <QFile>

void TF_Main::ShowStartNotices(const QString& restored)
{
    if (!restored.isEmpty()) {
        SetStatusText(3, restored);
        RunAfterFirstPaint(this, [this, restored] { SafetyNet->Notify(restored.trimmed()); });
    }
    const QString folder = QFile::decodeName(QByteArray::fromStdString(DataFolderPath));
    if (const QStringList copies = ConflictCopiesSince(folder, TakeLastStart(folder)); !copies.isEmpty())
        SetStatusText(3, TF_Main::tr(" 前回の起動後に作られた競合コピーがあります: ") + copies.join(QStringLiteral("、")));
    if (const QString notice = NulRepairNotice(Memos().Pages()); !notice.isEmpty()) {
        SetStatusText(3, QLatin1Char(' ') + notice.section(QLatin1Char('\n'), 0, 0));
        RunAfterFirstPaint(this, [this, notice] { SafetyNet->Notify(notice); });
    }
    if (Language && Language->SayHowToSwitch)
        SetStatusText(3, HowToSwitchLanguage(Language->Language));
    ShowReadOnlyState();
    RunAfterFirstPaint(this, [this] { AskSealAtStart(); });
}
