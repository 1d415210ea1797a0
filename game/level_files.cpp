/*
 * Reads and writes level text files and records where the grid's tiles came from. LoadLevelText
 * accepts two layouts: a header line "columns,16" followed by one comma line per row, or one line
 * of 16 values per column. Only after a whole read does it set gridLevel to the current level and
 * clear the per-level play state. SaveLevel writes the column layout through a temporary file.
 * LevelSaveAllowed compares gridLevel with levelNumber, so a save only goes over the level the
 * tiles were read from.
 */
#include "game/level_files.h"

#include <algorithm>

#include "game/birds.h"
#include "game/checkpoints.h"
#include "game/gates.h"
#include "game/hidden.h"
#include "game/level_grid.h"
#include "game/pickups.h"
#include "game/player.h"
#include "game/rune.h"
#include "game/score.h"
#include "game/sky.h"
#include "game/spiders.h"
#include "game/startup.h"
#include "game/terrain.h"
#include "platform/platform.h"

int mapSavedUntil;
int gridLevel;

static const int MAX_HEADER_COLUMNS = 100000;

void ResetLevelFilesState() {
    mapSavedUntil = 0;
    gridLevel = 0;
}

std::string LevelOneSource() {
    // Level 1 prefers a hiscore.dll on disk and otherwise reads the copy under EMBEDDED_SCHEME.
    if (GetFileType("hiscore.dll") == 1) return "hiscore.dll";
    return EMBEDDED_SCHEME "hiscore.dll";
}

std::string CurrentLevelSource() { return levelNumber == 2 ? "c64_level02.txt" : LevelOneSource(); }

// Saves always go to a disk path, never to the embedded copy.
std::string LevelSavePath() { return levelNumber == 2 ? "c64_level02.txt" : "hiscore.dll"; }

// Before any read the grid is the author's own (no file was there to lose).
int LevelSaveAllowed() { return gridLevel == 0 || gridLevel == levelNumber ? 1 : 0; }

static void ClearTileLayer() {
    for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
}

static void ReadHeaderRows(TStream stream, int n) {
    // Grows to n columns before clearing; values past column n are dropped, and short lines or an
    // early end leave the remaining cells empty.
    EnsureColumns(n);
    ClearTileLayer();
    for (int row = 0; row < GRID_ROWS; row++) {
        if (StreamEof(stream)) break;
        std::vector<std::string> pieces = StringSplit(ReadStreamLine(stream), ",");
        int count = std::min((int)pieces.size(), n);
        for (int j = 0; j < count; j++) levelTiles[row][j] = StringToInt(pieces[j]);
    }
}

// Each line of exactly 16 values becomes the next column; the first line of another length ends
// the read, and any value outside -1..101 becomes an empty cell.
static void ReadColumnLines(TStream stream, std::vector<std::string> pieces) {
    ClearTileLayer();
    int column = 0;
    while (pieces.size() == GRID_ROWS) {
        // Growing one column at a time still costs few resizes, since EnsureColumns rounds up in
        // 32-column steps.
        EnsureColumns(column + 1);
        for (int r = 0; r < GRID_ROWS; r++) {
            int v = StringToInt(pieces[r]);
            levelTiles[r][column] = (v >= -1 && v <= 101) ? v : TILE_EMPTY;
        }
        column++;
        if (StreamEof(stream)) break;
        pieces = StringSplit(ReadStreamLine(stream), ",");
    }
}

static void ResetPerLevelState() {
    for (int r = 0; r < GRID_ROWS; r++) {
        std::fill(cellState[r].begin(), cellState[r].end(), 0);
        std::fill(cellTimer[r].begin(), cellTimer[r].end(), 0);
    }
    hiddenTripPoints = 0;
    chicoryCount = 0;
    hiddenTripCount = 0;
    extraLifeTime = -1;
    flyerTilePoints = 0;
    hiddenTripLastColumn = -1;
    ResetBirds();  // before the scroll goes back: the bird scan starts from the old view
    ResetTouchedCells();
    checkpointSet = 0;
    checkpointColumn = checkpointRow = -1;
    respawnKind = 0;
    touchedCheckpointColumn = touchedCheckpointRow = -1;
    runeColumn = runeRow = -1;
    runeScrollX = 0;
    runePlayerY = 0;
    // The scroll goes back to the start of the level and fieldTop to 178.
    furthestX = screenWidth / 2;
    hiddenBonusPoints = powerUpPoints = arrowPoints = 0;
    scrollColumn = 0;
    scrollX = 0;
    fieldTop = 178;
    ResetTerrainSteps();
    ResetSky();
    ResetSpiders();
}

void LoadLevelText(const std::string& path) {
    // A missing file, or an empty embedded copy, returns without touching the grid or gridLevel,
    // so the current tiles stay.
    if (path == EMBEDDED_SCHEME "hiscore.dll" ? EmbeddedFileSize("hiscore.dll") == 0
                                              : GetFileType(path) != 1)
        return;
    // The file is there: any way out short of a whole read rejects it.
    gridLevel = GRID_LEVEL_REJECTED;
    TStream stream = OpenReadStream(path);
    if (!stream) return;
    if (StreamEof(stream)) {
        CloseStream(stream);
        return;
    }
    // Teleport and portal state are cleared only once the file has opened and holds at least one
    // line.
    teleportFlash = 0;
    ResetPortalState();
    std::vector<std::string> first = StringSplit(ReadStreamLine(stream), ",");
    // A first line "200,16" is read as a header; a line of 16 values starts the column layout; any
    // other length, a width outside 1..100000 or a row count other than 16 rejects the file.
    if (first.size() == 2) {
        int n = StringToInt(first[0]);
        if (n < 1 || n > MAX_HEADER_COLUMNS || StringToInt(first[1]) != GRID_ROWS) {
            CloseStream(stream);
            return;
        }
        ReadHeaderRows(stream, n);
    } else if (first.size() == GRID_ROWS) {
        ReadColumnLines(stream, std::move(first));
    } else {
        CloseStream(stream);
        return;
    }
    CloseStream(stream);
    // Set only here, after a whole read.
    gridLevel = levelNumber;
    ResetPerLevelState();
}

// Written beside the old file and renamed over it, so a failed save never costs the level.
int SaveLevel(const std::string& path) {
    std::string temporary = path + ".tmp";
    TStream stream = OpenWriteStream(temporary);
    if (!stream) return 0;
    int used = 0;
    // used becomes the index of the last column holding any tile, plus one; an all-empty grid
    // gives 0.
    for (int c = columnCount - 1; c >= 0 && used == 0; c--) {
        for (int r = 0; r < GRID_ROWS; r++) {
            if (levelTiles[r][c] != TILE_EMPTY) {
                used = c + 1;
                break;
            }
        }
    }
    // At least a view's width is written: with used 40 and visibleColumns 43 there are 43 lines,
    // and columns beyond the grid are written as -1.
    int lines = std::max(used, visibleColumns);
    int ok = 1;
    for (int c = 0; c < lines && ok; c++) {
        // A view wider than the grid is padded with empty columns.
        std::string line = StringFromInt(c < columnCount ? levelTiles[0][c] : TILE_EMPTY);
        for (int r = 1; r < GRID_ROWS; r++)
            line = StringConcat(StringConcat(line, ","),
                                StringFromInt(c < columnCount ? levelTiles[r][c] : TILE_EMPTY));
        ok = WriteStreamLine(stream, line);
    }
    // A failed close fails the save too, and any failure removes the temporary file and leaves the
    // old file in place.
    if (!CloseStream(stream)) ok = 0;
    if (!ok || !RenameFile(temporary, path)) {
        DeleteFile(temporary);
        return 0;
    }
    // mapSavedUntil marks 2 s after the save.
    mapSavedUntil = TickMilliseconds() + 2000;
    return 1;
}
