// The window's place: a frame that the screens do not show whole is moved onto the
// screen nearest to its title bar (its top-left part, when larger than the
// screen); a place on the screens stays as stored. The start/close cycles under
// a real window manager are in tests/desktop.
#include "MainWindowFixture.h"
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct TPlaceCase
{
    const char* Name;
    QPoint Stored;
    QSize Frame;
    int TitleBar; // the window manager's top frame margin
    QList<QRect> Screens;
    QPoint Expected;
};

const QRect Single(0, 0, 1024, 768);
// A second, taller screen to the right of the first.
const QList<QRect> TwoScreens {QRect(0, 0, 1024, 768), QRect(1024, 0, 1280, 1024)};

TEST(ReachableFrameCorner, KeepsReachablePlacesAndPullsBackTheOthers)
{
    const QSize frame(662, 470);
    const TPlaceCase cases[] = {
        {"on the screen", {200, 200}, frame, 20, {Single}, {200, 200}},
        {"in the top-left corner", {0, 0}, frame, 20, {Single}, {0, 0}},
        {"near the top", {1, 10}, frame, 20, {Single}, {1, 10}},
        {"in the bottom-right corner", {362, 298}, frame, 20, {Single}, {362, 298}},
        {"hanging off the bottom, title bar on the screen", {100, 740}, frame, 20, {Single}, {100, 298}},
        {"hanging off the left, a title bar's grip on the screen", {-562, 100}, frame, 20, {Single}, {0, 100}},
        {"a place from a larger screen: 180 x 80 pixels on this one", {1100, 800}, frame, 20,
            {QRect(0, 0, 1280, 900)}, {618, 430}},
        {"title bar half above the screen", {200, -10}, frame, 20, {Single}, {200, 0}},
        {"title bar under the bottom edge", {200, 760}, frame, 20, {Single}, {200, 298}},
        {"a thicker title bar just crosses the bottom", {200, 740}, frame, 30, {Single}, {200, 298}},
        {"mostly off the left", {-600, 100}, frame, 20, {Single}, {0, 100}},
        {"mostly off the right", {940, 100}, frame, 20, {Single}, {362, 100}},
        {"far off to the bottom right", {5000, 3000}, frame, 20, {Single}, {362, 298}},
        {"far off to the top left", {-5000, -3000}, frame, 20, {Single}, {0, 0}},
        {"a window larger than the screen keeps its top-left on it", {-50, -50}, {1500, 1000}, 20,
            {Single}, {0, 0}},
        {"a window wider than a screen at scale 2 keeps its top-left corner on it", {300, 100}, {700, 560},
            20, {QRect(0, 0, 640, 512)}, {0, 0}},
        {"a narrow window needs its whole width", {1000, 100}, {50, 100}, 20, {Single}, {974, 100}},
        {"on the second screen", {1500, 500}, frame, 20, TwoScreens, {1500, 500}},
        {"off the bottom of the second screen", {1500, 900}, frame, 20, TwoScreens, {1500, 554}},
        {"across both screens", {990, 200}, frame, 20, TwoScreens, {990, 200}},
        {"across both screens, off the bottom of the first", {990, 300}, frame, 20, TwoScreens, {1024, 300}},
        {"below the first screen, beside the second", {500, 900}, frame, 20, TwoScreens, {1024, 554}},
        {"below the first screen only", {100, 900}, frame, 20, TwoScreens, {100, 298}},
        {"right of the second screen", {3000, 100}, frame, 20, TwoScreens, {1642, 100}},
        {"no screens known", {-5000, -5000}, frame, 20, {}, {-5000, -5000}},
    };
    for (const TPlaceCase& c : cases) {
        const QPoint got = ReachableFrameCorner(c.Stored, c.Frame, c.TitleBar, c.Screens);
        EXPECT_EQ(got, c.Expected) << c.Name;
        // A place once pulled back stays there at the next start.
        EXPECT_EQ(ReachableFrameCorner(got, c.Frame, c.TitleBar, c.Screens), got) << c.Name;
    }
}

using TWindowPlaceStart = TMainWindowTest;

TEST_F(TWindowPlaceStart, PlaceAboveTheScreenIsPulledBackAndWrittenSo)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WriteBytes(PathOf("Rivuka.ini"), "[Form]\r\nLeft=50\r\nTop=-400\r\n");
    Open();
    EXPECT_EQ(Window->pos(), QPoint(50, screen.top()));
    Close();
    EXPECT_NE(ReadBytes(PathOf("Rivuka.ini")).find("Left=50\r\nTop=" + std::to_string(screen.top()) + "\r\n"),
        std::string::npos);
}

} // namespace
