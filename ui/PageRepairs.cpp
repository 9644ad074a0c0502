#include "PageRepairs.h"

#include "TabMemo.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

QString NulRepairNotice(const TTabMemo& pages)
{
    QStringList lines;
    // A page that held NUL bytes was loaded whole at once; the others need no load.
    for (int i = 0; i < pages.Count(); ++i) {
        const TButtonsMemo& page = pages.Pages.AsItIs(i);
        if (page.NulBytesReplaced == 0)
            continue;
        lines << QCoreApplication::translate("PageRepairs", "ファイル %1 にあった NUL 文字 %2 個を空白に置き換えて読み込みました")
                     .arg(QFile::decodeName(QByteArray::fromStdString(page.FilePath())))
                     .arg(page.NulBytesReplaced);
    }
    return lines.join(QLatin1Char('\n'));
}
