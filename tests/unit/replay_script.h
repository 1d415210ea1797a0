// Whole-game replays: a small text script of input, run through the real start-up and main
// loop, and a trace of digests sampled along the way.
//
// Script (one directive or run per line, '#' starts a comment):
//   seed <n>          random seed of the platform before start-up (default 24301)
//   step <ms>         clock step of every frame (default 16)
//   every <frames>    sample interval of the trace (default 30; the last frame is always sampled)
//   <frames> <held> [press K,..] [tap K,..] [mouse X Y] [buttons L|R|LR|-] [click L|R] [wheel N]
// A run line plays <frames> frames. <held> is the comma list of keys held through the run
// ("-" for none): keys not listed are released, keys that go down count as a press. "press"
// presses and releases keys once before the run's first frame, "tap" before each of its
// frames. "mouse" moves the pointer (canvas units), "buttons" sets the held mouse buttons
// (they stay until the next "buttons"), "click" clicks once, "wheel" turns the wheel by N
// notches (positive away from the user); all before the run's first frame.
// Key names: Left Right Up Down Space LShift RShift Esc End Plus KPPlus F1 F5 F9 F11, the
// letters A..Z and the digits 0..9.
#pragma once

#include <string>
#include <vector>

struct ReplayRun {
    int frames = 0;
    std::vector<int> held;
    std::vector<int> press;
    std::vector<int> tap;
    bool moveMouse = false;
    int mouseX = 0, mouseY = 0;
    bool setButtons = false;
    bool leftDown = false, rightDown = false;
    std::vector<int> clicks;  // mouse buttons 1 and 2
    int wheel = 0;
};

struct ReplayScript {
    unsigned seed = 24301;
    int step = 16;
    int every = 30;
    std::vector<ReplayRun> runs;
};

// False with a message naming the line when the text is not a valid script.
bool ParseReplayScript(const std::string& text, ReplayScript* script, std::string* error);
int ReplayKeyCode(const std::string& name);  // -1 for an unknown name

// Plays the script from a fresh start-up (the caller provides the reset platform and the
// temporary directory) and returns the trace: one line per sample.
std::vector<std::string> PlayReplay(const ReplayScript& script);

// The sample line of the current game state; drawHash and soundHash cover the frames since
// the previous sample.
std::string ReplayStateLine(int frame, unsigned long long drawHash, int drawCount,
                            unsigned long long soundHash, int soundCount);

// Compares two traces; empty when they agree, else the first sample that differs with every
// changed field as "name: old -> new".
std::string CompareReplayTraces(const std::vector<std::string>& expected,
                                const std::vector<std::string>& actual);
