// The rune save as any bytes, then the gate touch and the portal spell that act on what it
// read. The first byte steers the set-up: bit 0 gives the rest as plain values that are
// scrambled here the way the writer does (so the fuzzer can work on the fields), bit 1 makes
// level 2 the current level, bit 2 puts a rune in the saved cell, bits 3 to 7 widen the grid.
// The rest is the file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_game.h"
#include "game/gates.h"
#include "game/level_draw.h"
#include "game/player.h"
#include "game/rune.h"

namespace {

const int GATE_COLUMN = 21, GATE_ROW = 9;  // under the player's centre at scroll 0

void SetUpLevel(int control) {
    ShrinkGrid();
    EnsureColumns(INITIAL_COLUMNS + COLUMN_GROWTH * (control >> 3));
    for (int c = 0; c < columnCount; c++) levelTiles[12][c] = 6;
    levelTiles[GATE_ROW][GATE_COLUMN] = TILE_GATE;
    levelNumber = control & 2 ? 2 : 1;
    playMode = 1;
    dying = warping = flightMode = falling = 0;
    scrollX = scrollColumn = 0;
    playerY = 0;
    jumpHeight = 0;
    fallDistance = 0;
    ResetPortalState();
    teleportFlash = 0;
    lastGateColumn = lastGateRow = -1;
    lastTeleportTime = -5000;
    spellKeyCount = 0;
}

void ForgetSavedRune() { savedRuneLevel = savedRuneColumn = savedRuneRow = savedRuneFeetY = -1; }

// What a gate or the spell may act on: a save of this level whose cell holds a rune.
int RuneUsable() {
    return savedRuneLevel == levelNumber && savedRuneColumn < columnCount &&
           levelTiles[savedRuneRow][savedRuneColumn] == TILE_RUNE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartGameOnce();
    HeadlessSetTime(100000);
    int control = size ? data[0] : 0;
    std::vector<uint8_t> file(data + (size ? 1 : 0), data + size);
    if (control & 1)
        for (size_t i = 0; i < file.size(); i++) file[i] = (uint8_t)ScrambleRuneSaveByte(file[i], (int)i);
    SetUpLevel(control);
    WriteWholeFile(RuneSavePath(), file.data(), file.size());

    ForgetSavedRune();
    int valid = LoadRuneSave();
    if (!valid) {
        FUZZ_CHECK(savedRuneLevel == -1 && savedRuneColumn == -1 && savedRuneRow == -1 &&
                   savedRuneFeetY == -1);
    } else {
        FUZZ_CHECK(file.size() == RUNE_SAVE_SIZE);
        FUZZ_CHECK(savedRuneLevel == 1 || savedRuneLevel == 2);
        FUZZ_CHECK(savedRuneColumn >= 0 && savedRuneColumn <= 970298);
        FUZZ_CHECK(savedRuneRow >= 0 && savedRuneRow <= 15);
        FUZZ_CHECK(savedRuneFeetY >= 0 && savedRuneFeetY <= 9800);
        int onGate = savedRuneColumn == GATE_COLUMN && savedRuneRow == GATE_ROW;
        if ((control & 4) && savedRuneColumn < columnCount && !onGate)
            levelTiles[savedRuneRow][savedRuneColumn] = TILE_RUNE;
    }
    int usable = valid && RuneUsable();

    // Walking into the gate.
    int teleported = CheckGateTouch();
    FUZZ_CHECK(teleported == usable);
    if (teleported) {
        FUZZ_CHECK(scrollX >= 0 && scrollX / 32 + visibleColumns + 1 < columnCount);
        FUZZ_CHECK((int)playerY == savedRuneFeetY - (fieldTop + FEET_LINE_OFFSET));
        FUZZ_CHECK(teleportFlash == 1 && teleportColumn == savedRuneColumn);
        DrawLevel();
        HeadlessClearDraws();
    }

    // The fifth K press, then the gate it conjures two seconds later.
    scrollX = scrollColumn = 0;
    playerY = 0;
    spellKeyCount = 4;
    spellKeyTime = TickMilliseconds();
    HeadlessPressKey(SPELL_KEY);
    int cast = HandlePortalSpellKey();
    FUZZ_CHECK(!cast || usable);
    if (cast) {
        HeadlessAdvanceTime(SPELL_DELAY_MS);
        UpdatePortalSpell();
        FUZZ_CHECK(portalCellCount == 1);
        FUZZ_CHECK(portalCellColumn[0] >= 0 && portalCellColumn[0] + 1 < columnCount);
        DrawLevel();
        HeadlessClearDraws();
    }

    // What was read, written again, reads back the same.
    if (valid) {
        int level = savedRuneLevel, column = savedRuneColumn, row = savedRuneRow, feet = savedRuneFeetY;
        FUZZ_CHECK(WriteRuneSave(level, column, row, feet) == 1);
        ForgetSavedRune();
        FUZZ_CHECK(LoadRuneSave() == 1);
        FUZZ_CHECK(savedRuneLevel == level && savedRuneColumn == column && savedRuneRow == row &&
                   savedRuneFeetY == feet);
    }
    return 0;
}
