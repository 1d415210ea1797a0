/*
 * Holds the level grid: four per-cell layers addressed [row][column] and three per-column arrays,
 * plus tile class tests, cell geometry and the editor's tile names. ResetLevelGridState empties
 * every array and sets columnCount back to 64, and AllocateLevelGrid sizes the four cell layers to
 * it. EnsureColumns grows the cell layers and the per-column arrays together, in 32-column steps
 * past the old count. The geometry helpers place a cell in screen y from fieldTop, its row and the
 * column's columnOffsetY.
 */
#include "game/level_grid.h"

#include "game/pickups.h"
#include "game/player.h"
#include "game/startup.h"

int columnCount;
IntArray levelTiles[GRID_ROWS];
IntArray cellTouched[GRID_ROWS];
IntArray cellState[GRID_ROWS];
IntArray cellTimer[GRID_ROWS];
IntArray columnShift;
FloatArray columnOffsetY;
IntArray columnHasStep;
StringArray tileCatalogue;

void ResetLevelGridState() {
    columnCount = INITIAL_COLUMNS;
    for (int r = 0; r < GRID_ROWS; r++) {
        levelTiles[r].clear();
        cellTouched[r].clear();
        cellState[r].clear();
        cellTimer[r].clear();
    }
    columnShift.clear();
    columnOffsetY.clear();
    columnHasStep.clear();
    tileCatalogue.clear();
}

void AllocateLevelGrid() {
    for (int r = 0; r < GRID_ROWS; r++) {
        levelTiles[r].assign(columnCount, TILE_EMPTY);
        cellTouched[r].assign(columnCount, 0);
        cellState[r].assign(columnCount, 0);
        cellTimer[r].assign(columnCount, 0);
    }
}

void EnsureColumns(int n) {
    if (columnCount >= n) return;
    // With columnCount 64 and n 100, the 36 missing columns round up to 64, so the grid grows to
    // 128; new cells are empty or zero and old cells keep their values.
    int grown = columnCount + ((n - columnCount + COLUMN_GROWTH - 1) / COLUMN_GROWTH) * COLUMN_GROWTH;
    for (int r = 0; r < GRID_ROWS; r++) {
        levelTiles[r].resize(grown, TILE_EMPTY);
        cellTouched[r].resize(grown, 0);
        cellState[r].resize(grown, 0);
        cellTimer[r].resize(grown, 0);
    }
    columnShift.resize(grown, 0);
    columnOffsetY.resize(grown, 0.0f);
    columnHasStep.resize(grown, 0);
    columnCount = grown;
}

static int InList(int id, std::initializer_list<int> ids) {
    for (int v : ids)
        if (v == id) return 1;
    return 0;
}

int IsFloorTile(int id) { return InList(id, {14, 15, 27, 57, 81, 95}); }
int IsWaterSurfaceTile(int id) { return InList(id, {8, 83, 89}); }
int IsHazardTile(int id) { return InList(id, {17, 92}); }
int IsAnimatedWaterTile(int id) { return id >= 83 && id <= 86 ? 1 : 0; }
int IsDecorationTile(int id) { return InList(id, {90, 91, 93, 94, 96, 98, 99, 100, 101}); }
int IsWallTile(int id) { return InList(id, {23, 97}); }

// Solid ids are the four ranges below plus the listed ones.
int IsSolidTile(int id) {
    if (id >= 0 && id <= 11) return 1;
    if (id >= 13 && id <= 16) return 1;
    if (id >= 26 && id <= 29) return 1;
    if (id >= 79 && id <= 81) return 1;
    return InList(id, {18, 19, 23, 24, 33, 34, 44, 53, 54, 57, 59, 60, 83, 89, 95, 97});
}

// Takes the topmost floor tile in the column and gives a y 20 px above that cell's top, or -1 for
// a column outside the grid or one with no floor; fieldTop 178, offset 0 and row 12 give
// 178+384-20 = 542.
int FloorYInColumn(int column) {
    if (column < 0 || column >= columnCount) return -1;
    for (int r = 0; r < GRID_ROWS; r++) {
        if (IsFloorTile(levelTiles[r][column]))
            return fieldTop + (int)columnOffsetY[column] + 32 * r - 20;
    }
    return -1;
}

// No bounds check here: column and row must be inside the grid. Floor tiles sit 20 px higher, as
// in FloorYInColumn.
float TileSurfaceY(int column, int row) {
    float y = (float)(fieldTop + 32 * row) + columnOffsetY[column];
    if (IsFloorTile(levelTiles[row][column])) y -= 20.0f;
    return y;
}

void ResetTouchedCells() {
    // Along with every touched mark, the shoes, speed boost and water state go back to off.
    speedShoes = 0;
    walkRemainder = 0;
    speedBoostUntil = 0;
    inWater = 0;
    lastWaterCheck = 0;
    waterChannel = NULL_CHANNEL;
    for (int r = 0; r < GRID_ROWS; r++)
        for (int c = 0; c < columnCount; c++) cellTouched[r][c] = 0;
}

void BuildTileCatalogue() {
    static const char* const NAMES[TILE_COUNT] = {
        "Rampa nera sinistra", "Mattone rosso A", "Mattone rosso B", "Scala verde",
        "Mattone rosso C", "Rampa nera destra", "Blocco grigio pieno", "Blocco grigio diagonale",
        "Acqua blu A", "Acqua blu B", "Acqua blu C", "Blocco K", "Blocco M", "Blocco N",
        "Pavimento O", "Pavimento P", "Blocco Q", "Pericolo R", "Blocco S", "Blocco T",
        "Blocco U", "Blocco V", "Blocco W", "Blocco X", "Blocco Y", "Blocco Z", "Blocco AA",
        "Blocco AB", "Blocco AC", "Blocco AD", "Blocco AE", "Bonus nascosto AG", "Checkpoint AH",
        "Blocco AI", "Blocco AJ", "Nuvola C1", "Nuvola C2", "Nuvola C3", "Vegetazione V1",
        "Albero V2", "Sole AK", "Luna AL", "Fiore F1", "Fiore F2", "Blocco AM", "Porta AN",
        "Finestra AO", "Mela AP", "Alpha AQ", "Mucca AR", "1987", "Tomba AS", "Erba alta",
        "Terra marrone", "Radici / terreno", "Recinzione / cancello", "Cimitero / lapide",
        "Pavimento AY", "Cespuglio verde", "Terreno BA", "Erba BB", "Inciampo nascosto",
        "Uccello BD", "Gruffo BE", "Paesaggio giu BF", "Nuovo tile BG", "Nuovo tile BH",
        "Nuovo tile BI", "Nuovo tile BJ", "Nuovo tile BK", "Nuovo tile BL", "Nuovo tile BM",
        "Nuovo tile BN", "Nuovo tile BO", "Nuovo tile BR", "Nuovo tile BS", "Nuovo tile BT",
        "Nuovo tile BU", "Nuovo tile BV", "Muro mattoni BW", "Pavimento grafico BX",
        "Pavimento BY (in gioco BX)", "Decorazione BZ", "Acqua CA (animata)",
        "Acqua CB (animata)", "Acqua CC (animata)", "Acqua CD (animata)",
        "Fondale CE (solo grafica)", "Nuovo tile CF", "Nuovo tile CG",
        "Decorazione CH (vegetazione)", "Decorazione CI (rocce/erba)", "Punte CJ (come tile 17)",
        "CK - generatore ragnetto", "CL - pavimentazione grafica", "CM - pavimento (in gioco CL)",
        "CN - scala (solo grafica)", "CO - muro come tile 23", "CP - runa (solo grafica)",
        "CQ - moongate (solo grafica)", "CR - decorazione (solo grafica)",
        "CS - decorazione (solo grafica)"};
    // Names are indexed by tile id; the table holds exactly TILE_COUNT entries.
    tileCatalogue.assign(NAMES, NAMES + TILE_COUNT);
}
