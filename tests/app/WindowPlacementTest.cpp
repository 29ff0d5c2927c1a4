#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace WindowPlacement;

TEST(WindowPlacement, KeysAndSnapping) {
    const QRect area(0, 0, 1280, 992); // the work area: a 32-pixel panel at the bottom
    const QSize work = area.size();
    const int s = 400;
    struct Case {
        const char* what;
        Key key;
        QPoint from;
        std::optional<QPoint> placed; // after snapping; nothing when the key does nothing
    };
    const Case cases[] = {
        {"Home ends exactly at (0, 0)", Key::Home, {300, 300}, QPoint(0, 0)},
        {"keypad 7 too", Key::Pad7, {300, 300}, QPoint(0, 0)},
        {"keypad 8: top", Key::Pad8, {300, 300}, QPoint(300, 0)},
        {"Page Up: top right", Key::PageUp, {300, 300}, QPoint(880, 0)},
        {"keypad 4: left", Key::Pad4, {300, 300}, QPoint(0, 300)},
        {"keypad 5: centred", Key::Pad5, {0, 0}, QPoint(440, 296)},
        {"keypad 6: right", Key::Pad6, {300, 300}, QPoint(880, 300)},
        {"End: bottom left", Key::End, {300, 300}, QPoint(0, 592)},
        {"keypad 2: bottom", Key::Pad2, {300, 300}, QPoint(300, 592)},
        {"Page Down: bottom right", Key::PageDown, {300, 300}, QPoint(880, 592)},
        {"Left steps 5", Key::Left, {300, 300}, QPoint(295, 300)},
        {"Up steps 5", Key::Up, {300, 300}, QPoint(300, 295)},
        {"Right steps 5", Key::Right, {300, 300}, QPoint(305, 300)},
        {"Down steps 5", Key::Down, {300, 300}, QPoint(300, 305)},
        {"a step within 15 of an edge is pulled onto it", Key::Left, {18, 300}, QPoint(0, 300)},
        {"and one that stays 15 away is not", Key::Left, {20, 300}, QPoint(15, 300)},
        {"a step off an edge snaps back", Key::Right, {0, 300}, QPoint(0, 300)},
        {"Left stops at half the size outside", Key::Left, {-200, 300}, std::nullopt},
        {"Left goes on just before that", Key::Left, {-199, 300}, QPoint(-204, 300)},
        {"Right stops at half the size from the far edge", Key::Right, {1080, 300}, std::nullopt},
        {"Down stops likewise", Key::Down, {300, 792}, std::nullopt},
    };
    for (const Case& c : cases) {
        const KeyAction a = ForKey(c.key, c.from, s, work);
        EXPECT_EQ(a.sizeStep, 0) << c.what;
        ASSERT_EQ(a.moveTo.has_value(), c.placed.has_value()) << c.what;
        if (a.moveTo) {
            EXPECT_EQ(Snap(*a.moveTo, QSize(s, s), area), *c.placed) << c.what;
        }
    }
}

TEST(WindowPlacement, SizeKeysAndOddCentring) {
    const QSize work(1280, 992);
    EXPECT_EQ(ForKey(Key::PadPlus, {}, 995, QSize(1600, 1168)).sizeStep, 10);
    EXPECT_EQ(ForKey(Key::PadPlus, {}, 992, work).sizeStep, 0); // the work area is not higher
    EXPECT_EQ(ForKey(Key::PadMinus, {}, 55, work).sizeStep, -10);
    EXPECT_EQ(ForKey(Key::PadMinus, {}, 50, work).sizeStep, 0);
    // (1281 - 400) / 2 = 440.5 goes to 440; (993 - 400) / 2 = 296.5 to 296.
    EXPECT_EQ(ForKey(Key::Pad5, {}, 400, QSize(1281, 993)).moveTo, QPoint(440, 296));
    EXPECT_EQ(ForKey(Key::Pad5, {}, 400, QSize(1283, 995)).moveTo, QPoint(442, 298));
}

TEST(WindowPlacement, SnappingKeepsTheOriginAndFollowsTheOrder) {
    const QRect area(0, 30, 1000, 800); // a panel at the top this time
    EXPECT_EQ(Snap({0, 0}, {400, 400}, area), QPoint(0, 0));
    EXPECT_EQ(Snap({10, 40}, {400, 400}, area), QPoint(0, 30));
    EXPECT_EQ(Snap({590, 421}, {400, 400}, area), QPoint(600, 430));
    // A window wider than the area: the right edge is checked last and wins.
    EXPECT_EQ(Snap({5, 100}, {1008, 400}, area), QPoint(-8, 100));
    EXPECT_EQ(Snap({200, 200}, {400, 400}, area), QPoint(200, 200));
}
