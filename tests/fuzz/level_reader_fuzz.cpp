// The level reader alone, fed each input three ways: as the file it is, as the rows of a
// header level and as the lines after a first column. Whatever it stores must be safe to
// draw and to probe, and a level it took whole must save and read back unchanged. No frames
// are played, so it runs thousands of inputs a second; level_play_fuzz.cpp goes deeper.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "game/level_draw.h"
#include "game/level_files.h"
#include "game/player.h"
#include "platform/internal.h"

namespace {

std::string FirstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return line;
}

// A header asking for more columns than the bytes can fill only costs memory and time;
// such a count is cut to what this input can fill, so every input stays fast. The playing
// target takes counts as they come.
std::string BoundedHeader(const std::string& text) {
    std::vector<std::string> pieces = StringSplit(FirstLine(text), ",");
    if (pieces.size() != 2) return text;
    int n = StringToInt(pieces[0]);
    int most = (int)text.size() + 1;
    if (n <= most || n > 100000) return text;
    size_t lf = text.find('\n');
    return StringFromInt(most) + "," + pieces[1] + (lf == std::string::npos ? "" : text.substr(lf));
}

// 1 when the reader took the text whole.
int Read(const std::string& text) {
    if (columnCount > INITIAL_COLUMNS) ShrinkGrid();
    ClearEmbeddedRegistry();
    RegisterEmbeddedFile("hiscore.dll", text.data(), (int)text.size());
    gridLevel = 0;
    LoadLevelText(EMBEDDED_SCHEME "hiscore.dll");
    return gridLevel == levelNumber;
}

// Probe results are only kept from being optimised away; tile ids can be any int, so they are
// mixed without arithmetic that could overflow.
volatile unsigned sink;

void CheckCells(int columnLayout) {
    FUZZ_CHECK(columnCount >= INITIAL_COLUMNS && columnCount % COLUMN_GROWTH == 0);
    for (int r = 0; r < GRID_ROWS; r++) {
        FUZZ_CHECK((int)levelTiles[r].size() == columnCount && (int)cellTouched[r].size() == columnCount);
        FUZZ_CHECK((int)cellState[r].size() == columnCount && (int)cellTimer[r].size() == columnCount);
    }
    FUZZ_CHECK((int)columnShift.size() == columnCount && (int)columnOffsetY.size() == columnCount &&
               (int)columnHasStep.size() == columnCount);
    unsigned probes = 0;
    for (int c = 0; c < columnCount; c++) {
        int used = 0;
        for (int r = 0; r < GRID_ROWS; r++) {
            int t = levelTiles[r][c];
            if (t == TILE_EMPTY) continue;  // most cells: nothing to probe
            used = 1;
            if (columnLayout) FUZZ_CHECK(t >= TILE_EMPTY && t < TILE_COUNT);
            int frame = AnimatedTileFrame(t, c);
            FUZZ_CHECK(frame == t || (frame >= 83 && frame <= 86));
            probes ^= (unsigned)(IsFloorTile(t) + IsSolidTile(t) + IsHazardTile(t) + IsWallTile(t) +
                                 IsWaterSurfaceTile(t) + IsDecorationTile(t) + IsAnimatedWaterTile(t));
            probes ^= (unsigned)(int)TileSurfaceY(c, r);
        }
        if (used) probes ^= (unsigned)FloorYInColumn(c);
    }
    sink = probes;
}

// One screen over the start or the end of the level (the input chooses), and the player's
// probes there.
void DrawAndProbe(int choice) {
    playMode = choice & 1;
    scrollX = choice & 2 ? std::max(0, columnCount - visibleColumns) * 32 : 0;
    scrollColumn = scrollX / 32;
    DrawLevel();
    for (int probe : {IsOnGround(), GroundYUnderPlayer(), TileUnderFeet(), FloorYUnderPlayer(),
                      WallAhead(scrollX, 1), WallAhead(scrollX, -1)})
        sink = sink ^ (unsigned)probe;
    HeadlessClearDraws();
    playMode = 1;
}

void CheckSavedCopy() {
    std::vector<int> before[GRID_ROWS];
    for (int r = 0; r < GRID_ROWS; r++) before[r] = levelTiles[r];
    FUZZ_CHECK(SaveLevel("copy.txt") == 1);
    LoadLevelText("copy.txt");
    for (int r = 0; r < GRID_ROWS; r++)
        for (size_t c = 0; c < before[r].size(); c++) FUZZ_CHECK(levelTiles[r][c] == before[r][c]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartGameOnce();
    levelNumber = 1;
    std::string text((const char*)data, size);

    std::string asGiven = BoundedHeader(text);
    int columnLayout = StringSplit(FirstLine(asGiven), ",").size() == GRID_ROWS;
    if (Read(asGiven)) {
        CheckCells(columnLayout);
        DrawAndProbe((int)size);
        if (columnLayout) CheckSavedCopy();
    } else {
        CheckCells(1);  // a rejected read leaves the empty grid it found
    }

    int n = 1 + (size ? data[0] : 0);
    if (Read(StringFromInt(n) + ",16\n" + text)) {
        CheckCells(0);
        DrawAndProbe((int)size >> 2);
    }
    if (Read("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n" + text)) CheckCells(1);
    return 0;
}
