/*
 * Keeps the rune respawn point. Touching a rune tile in play mode writes the level, column, row
 * and feet y to a file and, when the write succeeds, makes the rune the respawn point. The file
 * holds random filler digits, then from offset 40 the level, the column in three base-99 digits,
 * the row, the feet y in two base-99 digits and a marker, each byte combined with a key from its
 * index. LoadRuneSave reverses this into the savedRune fields and refuses a file of the wrong
 * size, with a byte out of range, or with a bad marker, level or row. The lastRune fields keep one
 * touch from writing again each frame.
 */
#include "game/rune.h"

#include <algorithm>

#include "game/checkpoints.h"
#include "game/gates.h"
#include "game/images.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"

int runeColumn, runeRow;
int runeScrollX;
float runePlayerY;
int lastRuneColumn, lastRuneRow;
int savedRuneLevel, savedRuneColumn, savedRuneRow, savedRuneFeetY;

// The key only keeps the file from being edited by eye; a file of another build fails the
// marker and is refused.
constexpr int KEY_MULTIPLIER = 59;
constexpr int KEY_ADDEND = 109;
constexpr int RUNE_MARKER = 210;
constexpr int DIGIT_BASE = 99;  // every other byte is a digit 0..98
constexpr int MAX_COLUMN = 970298;
constexpr int MAX_FEET_Y = 9800;
constexpr int LEVEL_OFFSET = 40, MARKER_OFFSET = 47, TAIL_OFFSET = 48;

std::string RuneSavePath() { return StringConcat(applicationDirectory, "/settings.dat"); }

// XOR is its own inverse, so the same call scrambles and unscrambles: at index 0 the key is 109, 5
// becomes 104, and 104 becomes 5 again. The mask keeps one byte.
int ScrambleRuneSaveByte(int value, int index) {
    return (value ^ (index * KEY_MULTIPLIER + KEY_ADDEND)) & 0xFF;
}

// Written beside the old file and renamed over it, so a full disk keeps the previous rune.
int WriteRuneSave(int level, int column, int row, int feetY) {
    if (level != 1 && level != 2) return 0;
    // The limits are the largest values the digits hold: 99³ - 1 = 970298 for three column digits
    // and 99² - 1 = 9800 for two feet digits; rows stay 0 to 15.
    if (column < 0 || column > MAX_COLUMN || row < 0 || row > 15) return 0;
    if (feetY < 0 || feetY > MAX_FEET_Y) return 0;
    int values[RUNE_SAVE_SIZE];
    // Filler stays below 99, so every byte but the marker passes the load's digit check.
    for (int i = 0; i < LEVEL_OFFSET; i++) values[i] = RandomInt(0, DIGIT_BASE - 1);
    // Column 1000 becomes 0, 10, 10 (10 × 99 + 10), and feet y 400 becomes 4, 4.
    const int fields[] = {level,
                          column / (DIGIT_BASE * DIGIT_BASE),
                          column / DIGIT_BASE % DIGIT_BASE,
                          column % DIGIT_BASE,
                          row,
                          feetY / DIGIT_BASE,
                          feetY % DIGIT_BASE,
                          RUNE_MARKER};
    std::copy(std::begin(fields), std::end(fields), values + LEVEL_OFFSET);
    for (int i = TAIL_OFFSET; i < RUNE_SAVE_SIZE; i++) values[i] = RandomInt(0, DIGIT_BASE - 1);

    std::string path = RuneSavePath();
    std::string temporary = StringConcat(path, ".tmp");
    TStream stream = OpenWriteStream(temporary);
    if (!stream) return 0;
    int ok = 1;
    for (int i = 0; i < RUNE_SAVE_SIZE && ok; i++)
        ok = WriteStreamByte(stream, ScrambleRuneSaveByte(values[i], i));
    if (!CloseStream(stream)) ok = 0;
    // On any failed write, close or rename, the temporary file is removed and 0 is returned.
    if (!ok || !RenameFile(temporary, path)) {
        DeleteFile(temporary);
        return 0;
    }
    return 1;
}

int LoadRuneSave() {
    std::string path = RuneSavePath();
    // Only a path of file type 1 and exactly RUNE_SAVE_SIZE bytes is read.
    if (GetFileType(path) != 1 || GetFileSize(path) != RUNE_SAVE_SIZE) return 0;
    TStream stream = OpenReadStream(path);
    if (!stream) return 0;
    int b[RUNE_SAVE_SIZE];
    int complete = 1;
    for (int i = 0; i < RUNE_SAVE_SIZE && complete; i++) {
        int raw = ReadStreamByte(stream);
        if (raw < 0) complete = 0;
        else b[i] = ScrambleRuneSaveByte(raw, i);
    }
    CloseStream(stream);
    if (!complete) return 0;
    for (int i = 0; i < RUNE_SAVE_SIZE; i++)
        if (i != MARKER_OFFSET && b[i] >= DIGIT_BASE) return 0;
    if (b[MARKER_OFFSET] != RUNE_MARKER) return 0;
    // Indices 40 to 46 are the field offsets used when writing, read back in the same order.
    if (b[40] != 1 && b[40] != 2) return 0;
    if (b[44] > 15) return 0;
    savedRuneLevel = b[40];
    savedRuneColumn = b[41] * DIGIT_BASE * DIGIT_BASE + b[42] * DIGIT_BASE + b[43];
    savedRuneRow = b[44];
    savedRuneFeetY = b[45] * DIGIT_BASE + b[46];
    return 1;
}

void CheckRuneTouch() {
    if (playMode != 1 || flightMode || warping || dying || falling) return;
    if (!playerFramesR || playerFramesR->empty() || !(*playerFramesR)[0]) return;
    TImage frame = (*playerFramesR)[0];
    int h = ImageHeight(frame);
    TImage rune = (int)tileImages.size() > TILE_RUNE ? tileImages[TILE_RUNE] : nullptr;
    int runeW = ImageWidth(rune), runeH = ImageHeight(rune);

    // The touch box is 30 pixels wide around the centre and runs from a third of the way down
    // frame 0 to 6 pixels above the feet, which include the jump lift.
    int top = fieldTop + FEET_LINE_OFFSET + (int)playerY + (int)fallDistance - jumpHeight - h;
    int feet = top + h;
    int cx = PlayerCentreX();
    int left = cx - 15, right = cx + 15;
    int upper = top + h / 3, lower = feet - 6;

    // Scans rows from two above to one below the box and one column either side, then tests each
    // rune by its picture's size at its offset position.
    for (int row = (upper - fieldTop) / 32 - 2; row <= (lower - fieldTop) / 32 + 1; row++) {
        if (row < 0 || row >= GRID_ROWS) continue;
        for (int column = left / 32 - 1; column <= right / 32 + 1; column++) {
            if (column < 0 || column >= columnCount) continue;
            if (levelTiles[row][column] != TILE_RUNE) continue;
            int x0 = column * 32;
            int y0 = fieldTop + row * 32 + (int)columnOffsetY[column];
            if (x0 > right || x0 + runeW < left || y0 > lower || y0 + runeH < upper) continue;

            // The rune touched last frame is skipped, so standing on it writes once.
            if (column == lastRuneColumn && row == lastRuneRow) return;
            // Code 1 reports a saved rune and 2 a failed write; the message shows either way, but
            // only a success moves the respawn point.
            int code = 2;
            if (WriteRuneSave(levelNumber, column, row, feet)) {
                code = 1;
                respawnKind = 2;
                runeColumn = column;
                runeRow = row;
                runeScrollX = scrollX;
                runePlayerY = (float)(feet - fieldTop - FEET_LINE_OFFSET);
            }
            runeMessageCode = code;
            runeMessageUntil = TickMilliseconds() + RUNE_MESSAGE_MS;
            lastRuneColumn = column;
            lastRuneRow = row;
            return;
        }
    }
    // Touching no rune forgets the last one, so returning to it later saves again.
    lastRuneColumn = lastRuneRow = -1;
}

void ResetRuneState() {
    runeColumn = -1;
    runeRow = 0;
    runeScrollX = 0;
    runePlayerY = 0;
    lastRuneColumn = lastRuneRow = -1;
    // -1 marks that no save has been loaded.
    savedRuneLevel = savedRuneColumn = savedRuneRow = savedRuneFeetY = -1;
}
