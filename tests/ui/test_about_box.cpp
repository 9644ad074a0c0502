// The about box: its parts in their places, its texts, the support page it names and
// opens, and its modal, fixed-size dialog behaviour.
#include "HeldMemo.h"
#include "SupportPage.h"
#include "TF_About.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Opens the about box and inspects its widgets, found by object name, then follows the address it
// shows to the guide on disk. The widgets exist only once the box is first shown, so the tests
// call show or exec before they look for one. The later tests drive the box with mouse clicks,
// with a recording function in place of the real opener of addresses. The last two read the guide
// itself and hold its wording against what THeldMemo really writes. PartPlace is one row of the
// table of positions in the first test.
struct PartPlace
{
    const char* name;
    QRect geometry; // an empty size: the part fits its text, only the place is fixed
};

TEST(AboutBox, PartsSitInTheirPlaces)
{
    TF_About about;
    about.show();
    // Some places depend on each other: Edit_Site and Memo1 both end at 385 (108 + 277 and 16 +
    // 369), and the frame Bevel1 starts 4 pixels left of and above Image1. Move such parts
    // together.
    const PartPlace parts[] = {
        {"Image1", QRect(32, 28, 48, 48)},
        {"Bevel1", QRect(28, 24, 55, 55)},
        {"Label_Name", QRect(108, 32, 0, 0)},
        {"Label_Copyright", QRect(12, 276, 0, 0)},
        {"Button1", QRect(300, 264, 75, 25)},
        {"Edit_Site", QRect(108, 64, 277, 18)}, // to the right edge of Memo1
        {"Label_Ver", QRect(208, 38, 0, 0)},
        {"Memo1", QRect(16, 108, 369, 129)},
    };
    for (const PartPlace& part : parts) {
        SCOPED_TRACE(part.name);
        auto* widget = about.findChild<QWidget*>(part.name);
        // Ends the test at a missing part, since the lines below use the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pos(), part.geometry.topLeft());
        if (!part.geometry.size().isEmpty()) {
            EXPECT_EQ(widget->size(), part.geometry.size());
        } else {
            EXPECT_EQ(widget->size(), widget->sizeHint()); // fits its text
        }
    }
    EXPECT_EQ(about.findChild<QFrame*>("Bevel1")->frameShadow(), QFrame::Sunken);
}

TEST(AboutBox, ShowsNameVersionSiteAndCopyright)
{
    TF_About about;
    about.show();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(about.findChild<QLabel*>("Label_Name")->text(), "Rivuka");
    EXPECT_TRUE(about.findChild<QLabel*>("Label_Name")->font().bold());
    // A size in pixels, not points, so it does not vary with the screen's resolution.
    EXPECT_EQ(about.findChild<QLabel*>("Label_Name")->font().pixelSize(), 19);
    // Only the start is compared, so a new version number does not fail the test.
    EXPECT_TRUE(about.findChild<QLabel*>("Label_Ver")->text().startsWith("Ver."));
    EXPECT_EQ(about.findChild<QPushButton*>("Button1")->text(), QStringLiteral("閉じる"));

    auto* copyright = about.findChild<QLabel*>("Label_Copyright");
    EXPECT_TRUE(copyright->text().contains("2026"));
    EXPECT_TRUE(copyright->text().contains("Rivuka authors"));
    EXPECT_TRUE(copyright->font().underline());

    auto* site = about.findChild<QLineEdit*>("Edit_Site");
    EXPECT_TRUE(site->isReadOnly());
    EXPECT_FALSE(site->hasFrame());
    EXPECT_TRUE(site->font().underline());
    EXPECT_EQ(site->palette().color(QPalette::Text), QColor(Qt::blue));
    EXPECT_EQ(site->cursor().shape(), Qt::PointingHandCursor);
}

TEST(AboutBox, TheSiteAddressCanBeReadWhateverItsLength)
{
    // The address shows whole where it fits; a longer one keeps its start and its
    // end around an ellipsis, all of it in view, and the whole address in the tool tip.
    TF_About about;
    about.show();
    auto* site = about.findChild<QLineEdit*>("Edit_Site");
    const QString address = QString::fromStdString(SupportPageUrl());
    const QString shown = site->text();
    EXPECT_EQ(site->toolTip(), address);
    // The field is 277 wide, so the text may take at most 273 pixels.
    EXPECT_LE(site->fontMetrics().horizontalAdvance(shown), site->width() - 4) << shown.toStdString();
    // Which case runs depends on the font and on how long the path to the guide is on this
    // machine.
    if (shown != address) {
        ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        const QStringList ends = shown.split(QChar(0x2026));
        EXPECT_TRUE(address.startsWith(ends.first())) << shown.toStdString();
        EXPECT_TRUE(address.endsWith(ends.last())) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith("file://")) << shown.toStdString();
    }
    EXPECT_TRUE(shown.endsWith("guide.html")) << shown.toStdString();
}

TEST(AboutBox, CreditsThankTheConversionAndDownloadLibraries)
{
    TF_About about;
    about.show();
    auto* memo = about.findChild<QPlainTextEdit*>("Memo1");
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(231, 231, 231));
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QStringList lines = memo->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[1], QStringLiteral("使用ライブラリ 感謝！"));
    EXPECT_TRUE(lines[3].startsWith("glibc iconv "));
    EXPECT_TRUE(lines[5].startsWith("libcurl "));
    for (int empty : {0, 2, 4, 6, 7}) {
        EXPECT_TRUE(lines[empty].isEmpty()) << "line " << empty;
    }
    // The last line holds a single space, so it is not among the empty ones above.
    EXPECT_EQ(lines[8], " ");
}

TEST(AboutBox, IconIsDrawnAtFortyEightPixels)
{
    TF_About about;
    about.show();
    const QPixmap pixmap = about.findChild<QLabel*>("Image1")->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    // The size is taken without the screen's scale: at a ratio of 2 the pixmap holds 96 by 96
    // pixels and still counts as 48 by 48.
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(48, 48));

    // The picture really came out of the built-in drawing: its middle is painted.
    const QImage image = pixmap.toImage();
    // The middle comes from the image's own width and height, which are in real pixels and so fit
    // any scale.
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
}

TEST(AboutBox, IsAFixedSizeModalDialogWithTheButtonFirstInTabOrder)
{
    TF_About about;
    about.show();
    EXPECT_TRUE(about.isModal());
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    EXPECT_EQ(about.minimumSize(), QSize(399, 300));
    EXPECT_EQ(about.maximumSize(), QSize(399, 300));
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList tabOrder;
    // The focus chain is a ring that also holds widgets Tab never stops at, so the loop runs until
    // it is back at the box and keeps only those that accept Tab.
    for (QWidget* w = about.nextInFocusChain(); w != &about; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus) {
            tabOrder << w->objectName();
        }
    }
    EXPECT_EQ(tabOrder, (QStringList {"Button1", "Edit_Site", "Memo1"}));
}

TEST(AboutBox, OpensInTheMiddleOfTheScreenNotOverItsParent)
{
    QWidget mainWindow;
    // A small parent near the corner, with its centre at about (110, 85), so that a box centred
    // over it would miss the middle of the screen.
    mainWindow.setGeometry(10, 10, 200, 150);
    mainWindow.show();
    TF_About about(&mainWindow);
    about.show();
    const QPoint screenCentre = about.screen()->availableGeometry().center();
    // Leaves room for halves rounded to whole pixels, such as one pixel across and one down.
    EXPECT_LE((about.frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

TEST(AboutBox, CloseButtonEndsTheModalCallAndTheBoxCanBeShownAgain)
{
    TF_About about;
    // The parts are made before the first showing; nothing is built at start.
    EXPECT_EQ(about.findChild<QPushButton*>("Button1"), nullptr);
    for (int round = 0; round < 2; ++round) {
        // The click is queued first because exec blocks until the box closes. The button is looked
        // up only when the timer fires, as in the first round it does not exist yet.
        QTimer::singleShot(0, &about,
            [&about] { QTest::mouseClick(about.findChild<QPushButton*>("Button1"), Qt::LeftButton); });
        about.exec();
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.findChild<QLabel*>("Label_Name")->text(), "Rivuka");
    }
}

TEST(AboutBox, ClickOnTheSiteFieldOpensTheSupportPage)
{
    TF_About about;
    about.show();
    std::vector<std::string> opened;
    // Takes the place of the real opener, so the test starts no browser and can see what would be
    // opened.
    about.SetUrlOpener([&opened](const std::string& url) { opened.push_back(url); });
    auto* site = about.findChild<QLineEdit*>("Edit_Site");

    // The right click comes first, while the list is still empty, so an opening it caused cannot
    // be mistaken for that of the left click.
    QTest::mouseClick(site, Qt::RightButton, {}, QPoint(150, 9));
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(site, Qt::LeftButton, {}, QPoint(150, 9));
    // Exactly one opening, with the whole address even where the field shows it shortened.
    EXPECT_EQ(opened, std::vector<std::string> {SupportPageUrl()});
}

TEST(SupportPage, NamesTheUserGuideBesideTheProgram)
{
    // The address is in encoded form, so it is parsed as such; toLocalFile then gives the real
    // path, with characters like spaces restored.
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(SupportPageUrl()));
    ASSERT_TRUE(url.isLocalFile());
    EXPECT_TRUE(url.path().endsWith("/share/doc/rivuka/guide.html"));
    QFile guide(url.toLocalFile());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
    EXPECT_TRUE(guide.readAll().contains("Rivuka"));
}

TEST(SupportPage, TheGuideSaysWhatTheProgramDoes)
{
    QFile guideFile(QUrl::fromEncoded(QByteArray::fromStdString(SupportPageUrl())).toLocalFile());
    ASSERT_TRUE(guideFile.open(QIODevice::ReadOnly));
    // The checks below search the guide's source as it stands, with its tags and line breaks, so
    // even rewrapping a paragraph there can fail this test.
    const QString guide = QString::fromUtf8(guideFile.readAll());

    // The held memo is kept in the settings file, in the section the guide names.
    QTemporaryDir folder;
    const std::string settings = folder.filePath("Rivuka.ini").toStdString();
    THeldMemo held;
    held.Memo = "held";
    held.Write(settings);
    QFile written(QString::fromStdString(settings));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Ties the guide to the program: if Write used another section, this stops the test before the
    // guide is searched for the name.
    ASSERT_TRUE(written.readAll().startsWith("[TempMemo]"));
    EXPECT_TRUE(guide.contains("<code>[TempMemo]</code>"));
    // The guide must not say that something is lost, as the memo written above is kept in a file.
    EXPECT_FALSE(guide.contains(QStringLiteral("失われます")));

    // A second start shows no message box; it says so on the standard error.
    EXPECT_TRUE(guide.contains(QStringLiteral("メッセージ\nボックスは出ません")));
    EXPECT_TRUE(guide.contains(QStringLiteral("標準エラー出力")));
}

} // namespace
