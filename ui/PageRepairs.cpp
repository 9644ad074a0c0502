#include "PageRepairs.h"

#include "TabMemo.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

QString NulRepairNotice(const TTabMemo& pages)
{
    QStringList lines;
    for (const auto& page : pages.Pages) {
        if (page->NulBytesReplaced == 0)
            continue;
        lines << QCoreApplication::translate("PageRepairs", "ファイル %1 にあった NUL 文字 %2 個を空白に置き換えて読み込みました")
                     .arg(QFile::decodeName(QByteArray::fromStdString(page->FilePath())))
                     .arg(page->NulBytesReplaced);
    }
    return lines.join(QLatin1Char('\n'));
}
