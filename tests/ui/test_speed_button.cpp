// The pressed look of the speed buttons: a checked button is sunken and stands
// clearly apart from the buttons that are up, in every widget style Qt offers, on
// a light and on a dark palette, and the memo buttons of the main window have it.
#include "MainWindowFixture.h"
#include "SpeedButton.h"

#include <QStyle>
#include <QStyleFactory>
#include <memory>

namespace {

// Mean grey level (0 to 255) of the pixels of image within area.
double MeanGrey(const QImage& image, const QRect& area)
{
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    }
    return count ? sum / count : 0;
}

QImage Picture(TSpeedButton& button, QStyle* style, const QPalette& palette, bool checked)
{
    button.setStyle(style);
    button.setPalette(palette);
    button.setText(QStringLiteral("memo"));
    button.setCheckable(true);
    button.setChecked(checked);
    button.resize(177, 17);
    return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SpeedButton, ACheckedButtonLooksPlainlyPressedInEveryStyle)
{
    const QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty());
    const std::pair<const char*, QPalette> palettes[] = {
        {"light", QPalette(QColor(239, 239, 239))},
        {"dark", QPalette(QColor(53, 53, 53))},
    };
    for (const QString& key : styles) {
        for (const auto& [paletteName, palette] : palettes) {
            SCOPED_TRACE(key.toStdString() + ", " + paletteName);
            const std::unique_ptr<QStyle> style(QStyleFactory::create(key));
            TSpeedButton upButton, downButton;
            const QImage up = Picture(upButton, style.get(), palette, false);
            const QImage down = Picture(downButton, style.get(), palette, true);
            // The face left of the caption, inside the edges.
            const QRect face(4, 4, 30, up.height() - 8);
            EXPECT_GE(std::abs(MeanGrey(down, face) - MeanGrey(up, face)), 40.0);
            // Sunken: the top edge is darker than the bottom edge.
            const QRect top(4, 0, down.width() - 8, 1);
            const QRect bottom(4, down.height() - 1, down.width() - 8, 1);
            EXPECT_GE(MeanGrey(down, bottom) - MeanGrey(down, top), 40.0);
        }
    }
}

using TMemoButtons = TMainWindowTest;

TEST_F(TMemoButtons, TheSelectedMemosButtonIsTheOneDrawnPressed)
{
    Open();
    for (int slot = 0; slot < SlotCount; ++slot)
        EXPECT_NE(qobject_cast<TSpeedButton*>(SlotButton(slot)), nullptr) << slot;
    ClickSlot(4);
    EXPECT_TRUE(SlotButton(4)->isChecked());
    const QImage selected = SlotButton(4)->grab().toImage();
    const QImage other = SlotButton(5)->grab().toImage();
    const QRect face(4, 4, 10, selected.height() - 8);
    EXPECT_GE(std::abs(MeanGrey(selected, face) - MeanGrey(other, face)), 40.0);
}

} // namespace
