/*
 * Feeds simulated key and mouse events into the headless input layer and checks hit counts, held
 * state, release, ignored codes, the wheel and mouse coordinates. Hits accumulate per key across
 * Flip calls until that key is queried. A query returns that key's count and resets it to 0
 * without touching other keys.
 */
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/internal.h"

namespace {

class PlatformInput : public ::testing::Test {
protected:
    void SetUp() override { HeadlessReset(); }
};

constexpr int VK_SPACE = 32, VK_K = 75, VK_PLUS = 187;

}  // namespace

TEST_F(PlatformInput, HitsWaitForTheNextQueryOfThatKey) {
    // Frames go by without the game asking for K; the presses act when it does.
    HeadlessPressKey(VK_K);
    Flip(1);
    HeadlessPressKey(VK_K);
    HeadlessPressKey(VK_PLUS);
    Flip(1);
    // Two presses of K in separate frames give 2 at the first query and 0 after it.
    EXPECT_EQ(KeyHitCount(VK_K), 2);
    EXPECT_EQ(KeyHitCount(VK_K), 0);
    EXPECT_EQ(KeyHitCount(VK_PLUS), 1);  // not taken by the query of another key
    EXPECT_EQ(IsKeyDown(VK_K), 0);
}

TEST_F(PlatformInput, HeldKeyCountsOnceAndStaysDown) {
    HeadlessSetKeyDown(VK_SPACE, true);
    // A repeated down event while the key is held adds no second hit.
    HeadlessSetKeyDown(VK_SPACE, true);  // a repeated press event while held
    EXPECT_EQ(IsKeyDown(VK_SPACE), 1);
    EXPECT_EQ(KeyHitCount(VK_SPACE), 1);
    EXPECT_EQ(KeyHitCount(VK_SPACE), 0);
    EXPECT_EQ(IsKeyDown(VK_SPACE), 1);
    HeadlessSetKeyDown(VK_SPACE, false);
    EXPECT_EQ(IsKeyDown(VK_SPACE), 0);
    HeadlessSetKeyDown(VK_SPACE, true);
    EXPECT_EQ(KeyHitCount(VK_SPACE), 1);
}

TEST_F(PlatformInput, ReleaseAllDropsHeldStateButKeepsHits) {
    HeadlessSetKeyDown(VK_SPACE, true);
    HeadlessSetMouseDown(1, true);
    // Held keys and buttons are released, but hits not yet queried remain.
    InputReleaseAll();
    EXPECT_EQ(IsKeyDown(VK_SPACE), 0);
    EXPECT_EQ(IsMouseDown(1), 0);
    EXPECT_EQ(KeyHitCount(VK_SPACE), 1);
    EXPECT_EQ(MouseHitCount(1), 1);
}

TEST_F(PlatformInput, OutOfRangeCodesAreIgnored) {
    // Codes just outside 0 to 255 and far beyond must record neither a hit nor a held state. Mouse
    // buttons 0, 4 and -3 are likewise ignored, while 1 and 2 work at 757.
    for (int code : {-1, 256, 100000}) {
        InputKeyPressed(code);
        EXPECT_EQ(KeyHitCount(code), 0);
        EXPECT_EQ(IsKeyDown(code), 0);
    }
    for (int button : {0, 4, -3}) {
        InputMousePressed(button);
        EXPECT_EQ(MouseHitCount(button), 0);
        EXPECT_EQ(IsMouseDown(button), 0);
    }
}

TEST_F(PlatformInput, MouseButtonsWheelAndPosition) {
    HeadlessClickMouse(1);
    HeadlessClickMouse(1);
    HeadlessSetMouseDown(2, true);
    EXPECT_EQ(MouseHitCount(1), 2);
    EXPECT_EQ(MouseHitCount(1), 0);
    EXPECT_EQ(IsMouseDown(1), 0);
    EXPECT_EQ(MouseHitCount(2), 1);
    EXPECT_EQ(IsMouseDown(2), 1);

    HeadlessWheel(3);
    HeadlessWheel(-5);
    // Wheel deltas add up: 3 + -5 gives -2.
    EXPECT_EQ(MouseWheelPosition(), -2);

    // In the desktop-sized full screen the window pixels differ from the canvas units.
    OpenGraphics(DesktopWidth(0), DesktopHeight(0), 32, 60, 0, -1, -1);
    SetVirtualResolution(1366, 768);
    // The canvas centre on a 1366 × 768 canvas; in window pixels it is half the desktop size.
    HeadlessSetMouse(683, 384);
    EXPECT_EQ(VirtualMouseX(), 683);
    EXPECT_EQ(VirtualMouseY(), 384);
    EXPECT_EQ(MouseX(), HEADLESS_DESKTOP_WIDTH / 2);
    EXPECT_EQ(MouseY(), HEADLESS_DESKTOP_HEIGHT / 2);
}
