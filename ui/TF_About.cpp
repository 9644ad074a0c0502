#include "TF_About.h"

#include "AccessibleNames.h"
#include "AppIcon.h"
#include "BuildInfo.h"
#include "ShownFont.h"
#include "SupportPage.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>
#include <gnu/libc-version.h>

namespace {

const char* const UiFontName = "ＭＳ Ｐゴシック";
const char* const FixedFontName = "ＭＳ ゴシック";
const int NinePointPixels = 12; // 9 points at 96 dots per inch

QFont PixelFont(const char* family, int pixels)
{
    QFont font {ShownFamily(QString::fromUtf8(family))};
    font.setPixelSize(pixels);
    return font;
}

// The thanks go to the libraries that do the text conversion and the downloads:
// the C library this program runs on, and the libcurl it was built with (the
// library itself is opened only on the first download).
QString CreditText()
{
    const QStringList lines {
        QString(),
        TF_About::tr("使用ライブラリ 感謝！"),
        QString(),
        TF_About::tr("glibc iconv %1  文字コード変換  GNU C Library の開発者の皆様")
            .arg(QString::fromLatin1(gnu_get_libc_version())),
        QString(),
        TF_About::tr("libcurl %1  ダウンロード  Daniel Stenberg 氏と curl の開発者の皆様")
            .arg(QStringLiteral(LIBCURL_VERSION)),
        QString(),
        QString(),
        QStringLiteral(" "),
    };
    return lines.join('\n');
}

} // namespace

TF_About::TF_About(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName("F_About");
    setWindowTitle(TF_About::tr("バージョン情報"));
    setModal(true);
    setFixedSize(399, 300);
}

void TF_About::CreateControls()
{
    setFont(PixelFont(UiFontName, NinePointPixels));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(32, 28, 48, 48);
    Image1->setPixmap(RivukaIconPixmap(48, devicePixelRatioF()));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setGeometry(28, 24, 55, 55);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1->raise(); // the frame only draws its rim, but keep the picture on top

    Label_Name = new QLabel(this);
    Label_Name->setObjectName("Label_Name");
    Label_Name->move(108, 32);
    QFont nameFont = PixelFont(UiFontName, 19);
    nameFont.setBold(true);
    Label_Name->setFont(nameFont);

    Label_Copyright = new QLabel(this);
    Label_Copyright->setObjectName("Label_Copyright");
    Label_Copyright->move(12, 276);
    QFont copyrightFont = font();
    copyrightFont.setUnderline(true);
    Label_Copyright->setFont(copyrightFont);

    Button1 = new QPushButton(TF_About::tr("閉じる"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(300, 264, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TF_About::Button1Click);

    Edit_Site = new QLineEdit(this);
    Edit_Site->setObjectName("Edit_Site");
    // Wide to the right edge of the credits below: the guide's address is a long path.
    Edit_Site->setGeometry(108, 64, 277, 18);
    Edit_Site->setReadOnly(true);
    Edit_Site->setFrame(false);
    QFont siteFont = PixelFont(FixedFontName, NinePointPixels);
    siteFont.setUnderline(true);
    Edit_Site->setFont(siteFont);
    QPalette sitePalette = Edit_Site->palette();
    sitePalette.setColor(QPalette::Base, palette().color(QPalette::Button));
    sitePalette.setColor(QPalette::Text, Qt::blue);
    Edit_Site->setPalette(sitePalette);
    Edit_Site->setCursor(Qt::PointingHandCursor);
    Edit_Site->installEventFilter(this);

    Label_Ver = new QLabel(this);
    Label_Ver->setObjectName("Label_Ver");
    Label_Ver->move(208, 38);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(16, 108, 369, 129);
    Memo1->setReadOnly(true);
    Memo1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Memo1->setFont(PixelFont(FixedFontName, NinePointPixels));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Text colour set with the background, so a dark theme never puts light text on it.
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, QColor(231, 231, 231));
    memoPalette.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(CreditText());

    setTabOrder(Button1, Edit_Site);
    setTabOrder(Edit_Site, Memo1);
    AccessibleNames::NameControls(this, "F_About");

    FormCreate();
}

void TF_About::FormCreate()
{
    Label_Ver->setText(QStringLiteral("Ver.") + RIVUKA_VERSION);
    Label_Ver->adjustSize();
    // An address longer than the field loses its middle, so that both the kind of
    // address and the page's name show; the whole address is the tool tip. The
    // field draws its text 2 pixels inside each edge.
    const QString site = QString::fromStdString(SupportPageUrl());
    Edit_Site->setText(Edit_Site->fontMetrics().elidedText(site, Qt::ElideMiddle, Edit_Site->width() - 6));
    Edit_Site->setToolTip(site);
    Edit_Site->setCursorPosition(0);
    Label_Copyright->setText(QStringLiteral("Copyright (C) 2026 the Rivuka authors"));
    Label_Copyright->adjustSize();
    Label_Name->setText(QStringLiteral("Rivuka"));
    Label_Name->adjustSize();
}

void TF_About::SetUrlOpener(UrlOpener opener)
{
    OpenUrl = std::move(opener);
}

void TF_About::Edit_SiteClick()
{
    const std::string url = SupportPageUrl();
    if (OpenUrl) {
        OpenUrl(url);
    } else {
        QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(url)));
    }
}

void TF_About::Button1Click()
{
    accept();
}

bool TF_About::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on the site field opens the page, as a click does.
    if (watched == Edit_Site && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit_SiteClick();
            return true;
        }
    }
    if (watched == Edit_Site && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && Edit_Site->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        Edit_SiteClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TF_About::setVisible(bool visible)
{
    // Most runs never open the box: its parts are made before its first showing.
    if (visible && !Image1)
        CreateControls();
    QDialog::setVisible(visible);
}

void TF_About::showEvent(QShowEvent* event)
{
    CentreOnScreen();
    QDialog::showEvent(event);
}

void TF_About::CentreOnScreen()
{
    if (QScreen* target = screen()) {
        // move() places the frame, so centre the frame, title bar included
        const QSize frame = frameGeometry().size();
        move(target->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}
