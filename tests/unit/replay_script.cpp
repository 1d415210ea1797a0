/*
 * Drives the game headlessly from a short text script and records a trace of state lines to
 * compare between runs. ParseReplayScript turns setting lines and frame-run lines into a
 * ReplayScript. PlayReplay seeds the random numbers, sets the frame step, starts the game, applies
 * each run's keys and mouse actions and steps GameFrame. At each sample point it emits a
 * ReplayStateLine that also carries chained hashes of the draw records and sounds since the
 * previous sample. CompareReplayTraces reports the first sample that differs, field by field; the
 * Hash struct and the anonymous-namespace helpers serve all three.
 */
#include "replay_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <unordered_map>

#include "game/arrows.h"
#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/editor.h"
#include "game/flyers.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/hits.h"
#include "game/levels.h"
#include "game/level_files.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/player_draw.h"
#include "game/rune.h"
#include "game/run_reset.h"
#include "game/score.h"
#include "game/ship.h"
#include "game/sky.h"
#include "game/sound.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "game/walkers.h"
#include "platform/headless.h"
#include "platform/internal.h"

namespace {

// ---- Script -------------------------------------------------------------------------------------

const std::map<std::string, int>& KeyNames() {
    // Built once, on first use: the named keys plus each letter A to Z and digit 0 to 9, mapped to
    // its own character code, so "A" is 65.
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> m = {
            {"Left", 37}, {"Up", 38},  {"Right", 39}, {"Down", 40}, {"Space", 32}, {"LShift", 160},
            {"RShift", 161}, {"Esc", 27}, {"End", 35}, {"Plus", 187}, {"KPPlus", 107}, {"F1", 112},
            {"F5", 116}, {"F9", 120}, {"F11", 122}};
        for (char c = 'A'; c <= 'Z'; c++) m[std::string(1, c)] = c;
        for (char c = '0'; c <= '9'; c++) m[std::string(1, c)] = c;
        return m;
    }();
    return names;
}

// A lone "-" means no keys and succeeds with an empty list. Otherwise the names are split on
// commas; the first unknown name, including the empty one in "A,,B", goes into bad and fails the
// parse. A list that yields no keys at all also fails.
bool ParseKeyList(const std::string& list, std::vector<int>* keys, std::string* bad) {
    keys->clear();
    if (list == "-") return true;
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        int code = ReplayKeyCode(name);
        if (code < 0) {
            *bad = name;
            return false;
        }
        keys->push_back(code);
    }
    return !keys->empty();
}

// Only base-10 text that strtol consumes completely is accepted, so "12x" and "" fail. The long is
// narrowed to int with a plain cast.
bool ParseInt(const std::string& text, int* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end) return false;
    *value = (int)v;
    return true;
}

// After the frame count, a run line holds a held-key list, then any number of options. press and
// tap take key lists but refuse "-"; mouse takes x and y; buttons sets both buttons at once; click
// may repeat and adds 1 for L or 2 for R; wheel takes one number. The first bad word ends the
// parse, with the reason in why.
bool ParseRun(std::istringstream& words, int frames, ReplayRun* run, std::string* why) {
    run->frames = frames;
    std::string held, word, bad;
    if (!(words >> held)) {
        *why = "held keys missing";
        return false;
    }
    if (!ParseKeyList(held, &run->held, &bad)) {
        *why = "unknown key '" + bad + "'";
        return false;
    }
    while (words >> word) {
        std::string a, b;
        if (word == "press" || word == "tap") {
            if (!(words >> a) || !ParseKeyList(a, word == "press" ? &run->press : &run->tap, &bad) ||
                a == "-") {
                *why = "bad key list after " + word;
                return false;
            }
        } else if (word == "mouse") {
            if (!(words >> a >> b) || !ParseInt(a, &run->mouseX) || !ParseInt(b, &run->mouseY)) {
                *why = "mouse needs x and y";
                return false;
            }
            run->moveMouse = true;
        } else if (word == "buttons") {
            if (!(words >> a) || (a != "-" && a != "L" && a != "R" && a != "LR")) {
                *why = "buttons takes L, R, LR or -";
                return false;
            }
            run->setButtons = true;
            run->leftDown = a.find('L') != std::string::npos;
            run->rightDown = a.find('R') != std::string::npos;
        } else if (word == "click") {
            if (!(words >> a) || (a != "L" && a != "R")) {
                *why = "click takes L or R";
                return false;
            }
            run->clicks.push_back(a == "L" ? 1 : 2);
        } else if (word == "wheel") {
            if (!(words >> a) || !ParseInt(a, &run->wheel)) {
                *why = "wheel needs a number";
                return false;
            }
        } else {
            *why = "unknown word '" + word + "'";
            return false;
        }
    }
    return true;
}

// ---- Digest -------------------------------------------------------------------------------------

struct Hash {
    // The starting state; DrawRecordsHash and PlayReplay replace it when they chain hashes across
    // frames.
    unsigned long long h = 0xCBF29CE484222325ull;
    // One multiply per value keeps the draw lists of every frame cheap to hash.
    void Int(long long v) {
        // The value, a fixed constant and shifted copies of the state are mixed in, then the state
        // is multiplied. Because the shifts depend on the state, the same values in another order
        // give another hash.
        h ^= (unsigned long long)v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0x100000001B3ull;
    }
    // Thousandths of a pixel: finer than anything a player can see, coarse enough that the
    // compiler's choice of float instructions doesn't show.
    void Float(float v) { Int((long long)std::floor((double)v * 1000.0 + 0.5)); }
    // Hashing the length first keeps "ab" followed by "c" apart from "a" followed by "bc".
    void Text(const std::string& s) {
        Int((long long)s.size());
        for (char c : s) Int((unsigned char)c);
    }
};

// Images and fonts are hashed by what they were loaded from, not by their address; the
// headless backend never frees either, so an address keeps its meaning.
template <class Url>
long long UrlHash(const void* key, Url url) {
    // Each lambda type makes its own instantiation and so its own cache, one for images and one
    // for fonts. The URL is hashed only the first time a key is seen, and a null key hashes to 0.
    static std::unordered_map<const void*, long long> cache;
    if (!key) return 0;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Hash h;
    h.Text(url());
    return cache[key] = (long long)h.h;
}

std::string Hex(unsigned long long h) {
    char buffer[20];
    // %016llx pads to 16 hex digits, so fixed-length prefixes taken from it line up between lines.
    std::snprintf(buffer, sizeof buffer, "%016llx", h);
    return buffer;
}

// Three decimals, then trailing zeros and a bare point are cut. So 2.5 prints "2.5" and 3.0 prints
// "3", while -0.0004 gives "-0.000", then "-0", then "0".
std::string Num(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", (double)v);
    std::string s = buffer;
    // Trailing zeros only make the lines longer.
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Joined with commas; {1, -1, 0} gives "1,-1,0".
std::string Ints(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// The alive slots of a pool as "slot@x,y" joined by ';', "-" when empty.
template <class X, class Y>
std::string Pool(const IntArray& alive, X x, Y y) {
    // Slot indexes stay in the text, so the same creature appearing in a different slot changes
    // the line.
    std::string s;
    for (size_t i = 0; i < alive.size(); i++) {
        if (!alive[i]) continue;
        if (!s.empty()) s += ';';
        s += std::to_string(i) + "@" + Num(x(i)) + "," + Num(y(i));
    }
    return s.empty() ? "-" : s;
}

// Hashes every field of each record in order, starting from seed. PlayReplay passes the previous
// frame's hash in, so one value covers all frames since the last sample. Images and fonts go in
// through UrlHash, a font together with its size.
unsigned long long DrawRecordsHash(const std::vector<HeadlessDraw>& draws, unsigned long long seed) {
    Hash h;
    h.h = seed;
    for (const HeadlessDraw& d : draws) {
        h.Int((int)d.kind);
        h.Int(UrlHash(d.image, [&d] { return HeadlessImageUrl(d.image); }));
        h.Int(d.frame);
        h.Float(d.x);
        h.Float(d.y);
        h.Float(d.w);
        h.Float(d.h);
        h.Text(d.text);
        h.Int(d.r);
        h.Int(d.g);
        h.Int(d.b);
        h.Float(d.alpha);
        h.Int(d.blend);
        h.Float(d.rotation);
        h.Int(d.viewX);
        h.Int(d.viewY);
        h.Int(d.viewW);
        h.Int(d.viewH);
        h.Float(d.handleX);
        h.Float(d.handleY);
        h.Int(UrlHash(d.font, [&d] { return HeadlessFontUrl(d.font) + "@" + std::to_string(HeadlessFontSize(d.font)); }));
    }
    return h.h;
}

// Each row's length is hashed before its values, so rows of different widths can't match by
// shifting; only the first 12 hex digits go into the line.
std::string LayerHash(const IntArray (&layer)[GRID_ROWS]) {
    Hash h;
    for (int r = 0; r < GRID_ROWS; r++) {
        h.Int((long long)layer[r].size());
        for (int v : layer[r]) h.Int(v);
    }
    return Hex(h.h).substr(0, 12);
}

// columnShift, columnHasStep and columnOffsetY are hashed one after another into a single 12-digit
// value.
std::string ColumnArraysHash() {
    Hash h;
    for (int v : columnShift) h.Int(v);
    for (int v : columnHasStep) h.Int(v);
    for (float v : columnOffsetY) h.Float(v);
    return Hex(h.h).substr(0, 12);
}

// The channels still sounding: how many, and their sounds and volumes.
std::string PlayingDigest() {
    Hash h;
    int n = 0;
    const int now = TickMilliseconds();
    for (const HeadlessPlay& p : HeadlessPlays()) {
        // A play counts only while it isn't stopped and its start plus duration is still after
        // now.
        if (p.stopped || now >= p.startMs + p.durationMs) continue;
        n++;
        h.Text(p.url);
        h.Float(p.volume);
    }
    return std::to_string(n) + ":" + Hex(h.h).substr(0, 8);
}

}  // namespace

int ReplayKeyCode(const std::string& name) {
    auto it = KeyNames().find(name);
    return it == KeyNames().end() ? -1 : it->second;
}

// Text after '#' is dropped and blank lines are skipped. seed needs one number of 0 or more; step
// and every need one of 1 or more. Any other line must begin with a positive frame count. Errors
// give the 1-based line number, and a script with no runs fails.
bool ParseReplayScript(const std::string& text, ReplayScript* script, std::string* error) {
    *script = ReplayScript();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        std::string why;
        int value = 0;
        if (first == "seed" || first == "step" || first == "every") {
            std::string v, extra;
            // The extra read fails on a clean line, so a trailing word such as "step 16 x" is an
            // error.
            if (!(words >> v) || !ParseInt(v, &value) || value < (first == "seed" ? 0 : 1) ||
                (words >> extra))
                why = first + " needs one number";
            else if (first == "seed")
                script->seed = (unsigned)value;
            else if (first == "step")
                script->step = value;
            else
                script->every = value;
        } else if (ParseInt(first, &value) && value > 0) {
            ReplayRun run;
            // On failure ParseRun fills why, which the check below turns into the error.
            if (ParseRun(words, value, &run, &why)) script->runs.push_back(run);
        } else {
            why = "a line starts with a frame count or seed, step or every";
        }
        if (!why.empty()) {
            *error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (script->runs.empty()) {
        *error = "no frames to play";
        return false;
    }
    return true;
}

// Fields are added in a fixed order and joined as name=value with single spaces, so equal states
// give byte-equal lines. None of the values contain a space, which lets Fields split them back.
std::string ReplayStateLine(int frame, unsigned long long drawHash, int drawCount,
                            unsigned long long soundHash, int soundCount) {
    std::vector<std::pair<const char*, std::string>> f;
    auto add = [&f](const char* name, const std::string& value) { f.emplace_back(name, value); };
    auto addInt = [&f](const char* name, long long value) { f.emplace_back(name, std::to_string(value)); };
    addInt("f", frame);
    addInt("t", TickMilliseconds());
    addInt("mode", playMode);
    addInt("lvl", levelNumber);
    addInt("dying", dying);
    addInt("falling", falling);
    addInt("warping", warping);
    addInt("flight", flightMode);
    addInt("landing", landing);
    addInt("god", godMode);
    addInt("full", fullscreen);
    addInt("scroll", scrollX);
    addInt("scol", scrollColumn);
    add("py", Num(playerY));
    add("jump", Ints({jumpStartTime, jumpStartScrollX, jumpDirection, jumpHeight}));
    add("fall", Num(fallDistance) + "," + Num(fallSpeed));
    addInt("face", playerFacing);
    addInt("form", powerLevel);
    add("anim", Ints({playerAnimFrame, playerAnimTime}));
    add("idle", Ints({idleFrames, lastScrollX}));
    addInt("wall", wallBumped);
    add("walkrem", Num(walkRemainder));
    add("water", Ints({inWater, lastWaterCheck}));
    add("death", Ints({knockUpActive, knockUpStart, fallActive, fallAnimStart, deathDirection}) + "," +
                     Num(deathDX) + "," + Num(deathDY) + "," + Num(deathRotation));
    addInt("invul", invulnerableUntil);
    addInt("lives", lives);
    addInt("score", score);
    addInt("best", bestScore);
    add("pts", Ints({chicoryPoints, shoePoints, powerUpPoints, flyerTilePoints, arrowPoints, walkerPoints,
                     hiddenBonusPoints, hiddenTripPoints}));
    add("progress", Ints({startColumn, furthestColumn, furthestScrollColumn, furthestX, bonusLifeGiven}));
    add("pickups", Ints({chicoryCount, speedShoes, speedBoostUntil, extraLifeTime, hiddenTripCount}));
    add("respawn", Ints({respawnKind, checkpointSet, checkpointColumn, checkpointRow, checkpointScrollX}) +
                       "," + Num(checkpointPlayerY));
    add("touched", Ints({touchedCheckpointColumn, touchedCheckpointRow, lastRuneColumn, lastRuneRow,
                         lastGateColumn, lastGateRow}));
    add("rune", Ints({runeColumn, runeRow, runeScrollX}) + "," + Num(runePlayerY) + "," +
                    Ints({savedRuneLevel, savedRuneColumn, savedRuneRow, savedRuneFeetY}));
    add("warp", Ints({warpTargetColumn, warpTargetRow, warpStartScrollX, warpTargetScrollX, warpKeyCount}) +
                    "," + Num(warpHop) + "," + Num(warpSpin));
    add("ship", Num(shipY) + "," + Num(shipSteerX) + "," + Ints({flightStart, flightScanColumn, landingRow}) +
                    "," + Num(flightScrollRemainder));
    add("crash", Ints({shipCrashTime}) + "," + Num(shipCrashX) + "," + Num(shipCrashY));
    add("portal", Ints({portalSpellPending, portalSpellAt, spellKeyCount, portalCellCount, firstPortalPlaced,
                        portalSpotColumn, portalSpotRow, spellIconUntil}));
    {
        // Items list every slot whatever its alive flag. Gate cells stop at portalCellCount or the
        // array size, whichever is smaller.
        std::string items;
        for (size_t i = 0; i < portalItemAlive.size(); i++)
            items += (i ? ";" : "") + Ints({portalItemColumn[i], portalItemRow[i], portalItemAlive[i],
                                            portalItemTaken[i]});
        std::string cells;
        for (int i = 0; i < portalCellCount && i < (int)portalCellColumn.size(); i++)
            cells += (i ? ";" : "") + Ints({portalCellColumn[i], portalCellRow[i]});
        add("items", items.empty() ? "-" : items);
        add("gates", cells.empty() ? "-" : cells);
    }
    add("message", Ints({runeMessageCode, runeMessageUntil, teleportFlash, lastTeleportTime}));
    add("sky", Ints({dayZone, skyFading, skyScanColumn, starsOn}) + "," + Num(skyColourR) + "," +
                   Num(skyColourG) + "," + Num(skyColourB));
    add("terrain", Ints({stepScanColumn, stepFlagsUpTo, stepDecayScrollX}) + "," + Num(stepShiftY) + "," +
                       Num(lastFeetColumnOffset));
    add("scans", Ints({birdScanColumn, walkerScanColumn, spiderScanColumn, flyerScanColumn,
                       musicZoneScanColumn, robotScanColumn}));
    add("editor", Ints({selectedTile, scrollTarget, editorUnlocked, editorKeyCount, levelOneLocked,
                        mapSavedUntil}));
    add("walkers", Pool(walkerAlive, [](size_t i) { return walkerX[i]; }, [](size_t i) { return walkerY[i]; }));
    add("birds", Pool(birdAlive, [](size_t i) { return birdX[i]; }, [](size_t i) { return birdBaseY[i]; }));
    add("spiders", Pool(spiderAlive, [](size_t i) { return spiderX[i]; }, [](size_t i) { return spiderY[i]; }));
    add("arrows", Pool(arrowAlive, [](size_t i) { return arrowX[i]; }, [](size_t i) { return arrowY[i]; }));
    add("flyers", Pool(flyerAlive, [](size_t i) { return flyerX[i]; }, [](size_t i) { return flyerY[i]; }));
    {
        // popupTime has no alive flags, so a non-zero time counts as shown, which lets Pool be
        // reused.
        IntArray shown(popupTime.size());
        for (size_t i = 0; i < popupTime.size(); i++) shown[i] = popupTime[i] != 0;
        add("popups", Pool(shown, [](size_t i) { return popupX[i]; }, [](size_t i) { return popupY[i]; }));
    }
    addInt("columns", columnCount);
    add("tiles", LayerHash(levelTiles));
    add("marks", LayerHash(cellTouched) + "," + LayerHash(cellState) + "," + LayerHash(cellTimer));
    add("offsets", ColumnArraysHash());
    add("playing", PlayingDigest());
    // The sound count and hash cover plays since the previous sample; the draw count is for the
    // last frame only.
    add("sounds", std::to_string(soundCount) + ":" + Hex(soundHash).substr(0, 8));
    add("draws", std::to_string(drawCount) + ":" + Hex(drawHash));

    std::string line;
    for (const auto& [name, value] : f) line += (line.empty() ? "" : " ") + std::string(name) + "=" + value;
    return line;
}

// A key held in the previous run is released only if the new run drops it, and pressed only if it
// is new, so a key held across runs stays down without a fresh press. Press, mouse, buttons,
// clicks and wheel act once before a run's frames; taps act before every frame. A line is taken
// every `every` frames and on the final frame, then the hashes and count restart. With every 60
// and runs of 100 and 50 frames, samples fall at frames 60, 120 and 150.
std::vector<std::string> PlayReplay(const ReplayScript& script) {
    SeedRandom(script.seed);
    HeadlessSetFrameStep(script.step);
    GameStartup();

    std::vector<std::string> trace;
    std::vector<int> held;
    Hash draws, sounds;
    int soundCount = 0;
    // Starting from the current count keeps GameStartup's sounds out of the first sample.
    size_t playsSeen = HeadlessPlays().size();
    int frame = 0;
    int total = 0;
    // The total lets the final frame be sampled even when it isn't a multiple of every.
    for (const ReplayRun& run : script.runs) total += run.frames;

    for (const ReplayRun& run : script.runs) {
        for (int vk : held)
            if (std::find(run.held.begin(), run.held.end(), vk) == run.held.end())
                HeadlessSetKeyDown(vk, false);
        for (int vk : run.held)
            if (std::find(held.begin(), held.end(), vk) == held.end()) HeadlessSetKeyDown(vk, true);
        held = run.held;
        for (int vk : run.press) HeadlessPressKey(vk);
        if (run.moveMouse) HeadlessSetMouse(run.mouseX, run.mouseY);
        if (run.setButtons) {
            HeadlessSetMouseDown(1, run.leftDown);
            HeadlessSetMouseDown(2, run.rightDown);
        }
        for (int button : run.clicks) HeadlessClickMouse(button);
        if (run.wheel) HeadlessWheel(run.wheel);

        for (int i = 0; i < run.frames; i++) {
            for (int vk : run.tap) HeadlessPressKey(vk);
            GameFrame();
            frame++;
            // Seeding with draws.h chains this frame onto the earlier ones, so the order of frames
            // counts.
            draws.h = DrawRecordsHash(HeadlessLastFrame(), draws.h);
            const std::vector<HeadlessPlay>& plays = HeadlessPlays();
            for (; playsSeen < plays.size(); playsSeen++) {
                sounds.Text(plays[playsSeen].url);
                sounds.Int(plays[playsSeen].startMs);
                soundCount++;
            }
            if (frame % script.every == 0 || frame == total) {
                trace.push_back(ReplayStateLine(frame, draws.h, (int)HeadlessLastFrame().size(), sounds.h,
                                                soundCount));
                draws = Hash();
                sounds = Hash();
                soundCount = 0;
            }
        }
    }
    // Releasing the held keys leaves the headless input clear for whatever runs next.
    for (int vk : held) HeadlessSetKeyDown(vk, false);
    return trace;
}

namespace {

// Splits a line on whitespace into name and value at the first '='; a word with no '=' gets an
// empty value.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        if (eq == std::string::npos)
            fields.emplace_back(word, "");
        else
            fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return fields;
}

// Returns the first field with that name. A missing one reads as "(none)" with found false, so the
// report shows a field going to or from nothing.
std::string FieldOf(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& name,
                    bool* found) {
    for (const auto& [n, v] : fields)
        if (n == name) {
            *found = true;
            return v;
        }
    *found = false;
    return "(none)";
}

}  // namespace

// Returns an empty string when the traces match. At the first unequal sample, it lists each field
// whose value differs: first in the expected line's order, then names found only in the actual
// line. The frame comes from the expected line. If every shared sample matches but the counts
// differ, it reports the counts instead.
std::string CompareReplayTraces(const std::vector<std::string>& expected,
                                const std::vector<std::string>& actual) {
    size_t n = std::min(expected.size(), actual.size());
    for (size_t i = 0; i < n; i++) {
        if (expected[i] == actual[i]) continue;
        auto old = Fields(expected[i]);
        auto now = Fields(actual[i]);
        bool found = false;
        std::string frame = FieldOf(old, "f", &found);
        std::string report = "first difference at sample " + std::to_string(i + 1) + " (frame " + frame + "):";
        std::vector<std::string> names;
        for (const auto& [name, v] : old) names.push_back(name);
        for (const auto& [name, v] : now)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        for (const std::string& name : names) {
            bool inOld = false, inNew = false;
            std::string a = FieldOf(old, name, &inOld), b = FieldOf(now, name, &inNew);
            if (a != b) report += "\n  " + name + ": " + a + " -> " + b;
        }
        return report;
    }
    if (expected.size() != actual.size())
        return "the trace has " + std::to_string(actual.size()) + " samples, expected " +
               std::to_string(expected.size());
    return "";
}
