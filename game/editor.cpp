#include "game/editor.h"

#include <algorithm>

#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"
#include "platform/platform.h"

int selectedTile;
int scrollTarget;

void ResetEditorState() {
    selectedTile = 0;
    scrollTarget = -1;
}

// The platform maps the pointer onto the canvas against the window's real size, which the
// window manager may have changed, so the canvas position serves in a window as well.
int ViewMouseX() { return VirtualMouseX(); }
int ViewMouseY() { return VirtualMouseY(); }

// Six columns for ids 0..95; the rest stack 16 to a column from x 270.
int PaletteCellX(int id) {
    if (id < 96) return 6 + 44 * (id % 6);
    return 270 + 44 * ((id - 96) / 16);
}

int PaletteCellY(int id) {
    if (id < 96) return 5 + 46 * (id / 6);
    return 5 + 46 * (id % 16);
}

void PickPaletteTile() {
    int mx = ViewMouseX(), my = ViewMouseY();
    for (int id = 0; id < TILE_COUNT; id++) {
        int cx = PaletteCellX(id), cy = PaletteCellY(id);
        if (mx >= cx && mx < cx + PALETTE_CELL_WIDTH && my >= cy && my < cy + PALETTE_CELL_HEIGHT) {
            selectedTile = id;
            return;
        }
    }
}

// The row ignores the column's vertical offset: the editor draws the grid without it.
static int FieldCellUnderMouse(int* row, int* column) {
    int mx = ViewMouseX(), my = ViewMouseY();
    if (mx < paletteWidth || mx >= fieldLeft + visibleColumns * TILE_SIZE) return 0;
    if (my < fieldTop || my > fieldTop + GRID_ROWS * TILE_SIZE - 1) return 0;
    int c = (mx + scrollX - fieldLeft) / TILE_SIZE;
    if (c >= columnCount) return 0;
    *column = c;
    *row = (my - fieldTop) / TILE_SIZE;
    return 1;
}

int ColumnUnderMouse() {
    int row, column;
    return FieldCellUnderMouse(&row, &column) ? column : -1;
}

void PaintCellUnderMouse() {
    int row, column;
    if (!FieldCellUnderMouse(&row, &column)) return;
    int value;
    if (IsMouseDown(1))
        value = selectedTile;
    else if (IsMouseDown(2))
        value = TILE_EMPTY;
    else
        return;
    levelTiles[row][column] = value;
    // A fresh cell: a pickup painted over a taken one can be taken again, a trip starts hidden.
    cellTouched[row][column] = 0;
    cellState[row][column] = 0;
    cellTimer[row][column] = 0;
}

// Hidden-trip state stays with its row on purpose; only tiles and touched marks move.
void ShiftColumn(int direction) {
    int c = ColumnUnderMouse();
    if (c < 0) return;
    if (direction < 0) {
        for (int r = 1; r < GRID_ROWS; r++) {
            levelTiles[r - 1][c] = levelTiles[r][c];
            cellTouched[r - 1][c] = cellTouched[r][c];
        }
        levelTiles[GRID_ROWS - 1][c] = TILE_EMPTY;
        cellTouched[GRID_ROWS - 1][c] = 0;
    } else {
        for (int r = GRID_ROWS - 1; r >= 1; r--) {
            levelTiles[r][c] = levelTiles[r - 1][c];
            cellTouched[r][c] = cellTouched[r - 1][c];
        }
        levelTiles[0][c] = TILE_EMPTY;
        cellTouched[0][c] = 0;
    }
}

void FindNextCheckpointScroll() {
    scrollTarget = -1;
    int start = (screenWidth / 2 + scrollX - fieldLeft) / TILE_SIZE + 1;
    for (int c = std::max(start, 0); c < columnCount; c++) {
        for (int r = 0; r < GRID_ROWS; r++) {
            if (levelTiles[r][c] == TILE_CHECKPOINT) {
                scrollTarget = std::max(0, fieldLeft + TILE_SIZE * c - screenWidth / 2 + 16);
                return;
            }
        }
    }
}

// Scrolling forward lengthens the level as far as the editor goes.
static void GrowGridAheadOfView() {
    if (scrollColumn + visibleColumns + 1 >= columnCount) EnsureColumns(scrollColumn + visibleColumns + 2);
}

void GlideScrollToTarget() {
    if (scrollTarget < 0) return;
    int diff = scrollTarget - scrollX;
    if (diff <= 0) {
        scrollTarget = -1;
        return;
    }
    scrollX += std::min(diff, 2048);
    scrollColumn = scrollX / TILE_SIZE;
    GrowGridAheadOfView();
    if (scrollX >= scrollTarget) scrollTarget = -1;
}

void ScrollToLevelEnd() {
    int last = -1;
    for (int c = columnCount - 1; c >= 0 && last < 0; c--) {
        for (int r = 0; r < GRID_ROWS; r++) {
            if (levelTiles[r][c] != TILE_EMPTY) {
                last = c;
                break;
            }
        }
    }
    scrollColumn = std::max(0, last - visibleColumns + 1);
    scrollX = scrollColumn * TILE_SIZE;
}

void ScrollByColumns(int columns) {
    if (columns == 0) return;
    int x = scrollX + TILE_SIZE * columns;
    scrollX = std::max(0, x);
    scrollColumn = x < 0 ? 0 : x / TILE_SIZE;
    GrowGridAheadOfView();
}
