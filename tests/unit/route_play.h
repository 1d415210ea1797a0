// Recorded routes through a level: held keys per frame, run-length coded, played through the
// real main loop on the headless platform. Shared by the LevelRoutes tests and the route finder.
//
// File layout (text, '#' starts a comment line):
//   level 1                     the level played; 2 is loaded by its key in the first frame
//   seed 24301                  the random seed set before start-up
//   step 16                     milliseconds the clock moves per frame
//   finish 1828                 the player's column that counts as the end
//   expect frames N lives L score S deaths D
//   then one line per run:  <frames> <keys> <column after the run>
// Keys: R right, L left, J jump (Space), D down (crouch, ship down), U up (ship up), - none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/checkpoints.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/startup.h"
#include "platform/headless.h"
#include "platform/internal.h"

enum RouteKey { ROUTE_RIGHT = 1, ROUTE_LEFT = 2, ROUTE_JUMP = 4, ROUTE_DOWN = 8, ROUTE_UP = 16 };

struct RouteKeyCode {
    int bit;
    char letter;
    int vk;
};
inline constexpr RouteKeyCode ROUTE_KEYS[] = {
    {ROUTE_RIGHT, 'R', 39}, {ROUTE_LEFT, 'L', 37}, {ROUTE_JUMP, 'J', 32}, {ROUTE_DOWN, 'D', 40}, {ROUTE_UP, 'U', 38}};

constexpr uint32_t ROUTE_SEED = 0x5EED;
constexpr int ROUTE_FRAME_STEP = 16;
constexpr int ROUTE_LEVEL_TWO_KEY = 50;

struct RouteRun {
    int frames = 0;
    int keys = 0;
    int column = 0;  // the player's column after the run
};

struct Route {
    int level = 1;
    uint32_t seed = ROUTE_SEED;
    int step = ROUTE_FRAME_STEP;
    int finishColumn = 0;
    int frames = 0, lives = 0, score = 0, deaths = 0;
    std::vector<RouteRun> runs;
};

inline std::string RouteKeysText(int keys) {
    std::string text;
    for (const RouteKeyCode& k : ROUTE_KEYS)
        if (keys & k.bit) text += k.letter;
    return text.empty() ? "-" : text;
}

// -1 for a letter that names no key.
inline int RouteKeysFromText(const std::string& text) {
    if (text == "-") return 0;
    int keys = 0;
    for (char c : text) {
        int bit = 0;
        for (const RouteKeyCode& k : ROUTE_KEYS)
            if (k.letter == c) bit = k.bit;
        if (!bit) return -1;
        keys |= bit;
    }
    return keys;
}

inline bool ReadRoute(const std::string& path, Route& route, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    route = Route();
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        bool ok = true;
        if (first == "level") {
            ok = bool(words >> route.level);
        } else if (first == "seed") {
            ok = bool(words >> route.seed);
        } else if (first == "step") {
            ok = bool(words >> route.step);
        } else if (first == "finish") {
            ok = bool(words >> route.finishColumn);
        } else if (first == "expect") {
            std::string name;
            int value = 0;
            while (ok && words >> name >> value) {
                if (name == "frames") route.frames = value;
                else if (name == "lives") route.lives = value;
                else if (name == "score") route.score = value;
                else if (name == "deaths") route.deaths = value;
                else ok = false;
            }
        } else {
            RouteRun run;
            std::string keys;
            ok = bool(std::istringstream(first) >> run.frames) && bool(words >> keys >> run.column) &&
                 run.frames > 0;
            run.keys = ok ? RouteKeysFromText(keys) : -1;
            ok = ok && run.keys >= 0;
            if (ok) route.runs.push_back(run);
        }
        if (!ok) {
            error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
    }
    return true;
}

inline bool WriteRoute(const std::string& path, const Route& route) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "# A route through level " << route.level << ", held keys frame by frame. Replayed by the\n"
        << "# LevelRoutes tests; found and recorded by the route finder (see README.md).\n"
        << "level " << route.level << "\n"
        << "seed " << route.seed << "\n"
        << "step " << route.step << "\n"
        << "finish " << route.finishColumn << "\n"
        << "expect frames " << route.frames << " lives " << route.lives << " score " << route.score
        << " deaths " << route.deaths << "\n"
        << "# frames keys column (R right, L left, J jump, D down, U up, - none)\n";
    for (const RouteRun& run : route.runs)
        out << run.frames << " " << RouteKeysText(run.keys) << " " << run.column << "\n";
    return bool(out);
}

// Appends one frame's keys, merging with the last run when they are the same.
inline void AppendRouteFrame(std::vector<RouteRun>& runs, int keys, int column) {
    if (!runs.empty() && runs.back().keys == keys) {
        runs.back().frames++;
        runs.back().column = column;
    } else {
        runs.push_back({1, keys, column});
    }
}

// The route's keys as the platform sees them: a key going down counts as one press.
inline void ApplyRouteKeys(int keys) {
    for (const RouteKeyCode& k : ROUTE_KEYS) {
        bool down = (keys & k.bit) != 0;
        if (down != (IsKeyDown(k.vk) != 0)) HeadlessSetKeyDown(k.vk, down);
    }
}

// A fresh program on the headless platform, as the real start-up leaves it: the working
// directory must already be a fresh one (the best-score and rune files live there).
inline void StartRoute(const Route& route) {
    HeadlessReset();
    SeedRandom(route.seed);
    GameStartup();
    HeadlessSetFrameStep(route.step);
    if (route.level == 2) HeadlessPressKey(ROUTE_LEVEL_TWO_KEY);
}

// What a route watches after every frame.
struct RouteProgress {
    int frames = 0;
    int deaths = 0;
    int wasDying = 0;
    int furthestColumn = 0;

    void AfterFrame() {
        frames++;
        if (dying && !wasDying) deaths++;
        wasDying = dying;
        if (PlayerColumn() > furthestColumn) furthestColumn = PlayerColumn();
    }
};

// One frame of a route: its keys, a whole main-loop pass, the watch after it.
inline void PlayRouteFrame(int keys, RouteProgress& progress) {
    ApplyRouteKeys(keys);
    GameFrame();
    progress.AfterFrame();
}

// Standing at or past the finish column, on foot and alive.
inline bool RouteFinished(const Route& route) {
    return PlayerColumn() >= route.finishColumn && !dying && !falling && !flightMode && !warping &&
           IsOnGround();
}
