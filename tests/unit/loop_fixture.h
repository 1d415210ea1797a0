// The started game on the player fixture's flat level, driven one whole main-loop pass at a
// time: every Flip moves the clock on by one 16 ms frame.
#pragma once

#include "game/startup.h"
#include "player_fixture.h"

class LoopTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        HeadlessSetFrameStep(FRAME_MS);
    }
    static constexpr int FRAME_MS = 16;
    static void Frames(int n = 1) {
        for (int i = 0; i < n; i++) GameFrame();
    }
    // Frames until the condition holds, at most this many; the count run.
    template <class Condition>
    static int FramesUntil(Condition done, int most) {
        int n = 0;
        while (!done() && n < most) {
            GameFrame();
            n++;
        }
        return n;
    }
    static void Press(int vk) { HeadlessPressKey(vk); }
    static int PlaysOfSound(TSound sound) {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays())
            if (p.sound == sound && sound) n++;
        return n;
    }
    // Draws of this picture in the last presented frame.
    static int DrawnInLastFrame(TImage image) {
        if (!image) return 0;
        return (int)DrawsWhere(HeadlessLastFrame(), [&](const HeadlessDraw& d) { return d.image == image; }).size();
    }
};
