// The level grid, the per-column arrays, cell geometry and tile classes.
#pragma once

#include "game/types.h"

constexpr int TILE_SIZE = 32;
constexpr int GRID_ROWS = 16;
// Tile ids run 0..101; files with the column layout accept -1..101.
constexpr int TILE_COUNT = 102;
// Also the value stored in files for an empty cell.
constexpr int TILE_EMPTY = -1;
// EnsureColumns always grows in multiples of this.
constexpr int COLUMN_GROWTH = 32;
// columnCount after ResetLevelGridState.
constexpr int INITIAL_COLUMNS = 64;

constexpr int TILE_LANDING_PAD = 1;
constexpr int TILE_SPIKES = 17;
constexpr int TILE_POWER_UP = 20;
constexpr int TILE_CHICORY = 21;
constexpr int TILE_SPEED_SHOES = 22;
constexpr int TILE_WALL = 23;
constexpr int TILE_ARROW_TRAP = 25;
constexpr int TILE_HIDDEN_BONUS = 31;
constexpr int TILE_CHECKPOINT = 32;
constexpr int TILE_SUN = 40;
constexpr int TILE_MOON = 41;
constexpr int TILE_APPLE = 47;
constexpr int TILE_SHIP = 48;
constexpr int TILE_LANDING_TRIGGER = 50;
constexpr int TILE_WALKER_SPAWNER = 51;
constexpr int TILE_HIDDEN_TRIP = 61;
constexpr int TILE_BIRD_SPAWNER = 62;
constexpr int TILE_FLYER_SPAWNER = 63;
constexpr int TILE_TERRAIN_STEP = 64;
constexpr int TILE_MUSIC_ZONE = 72;
constexpr int TILE_DISCHARGE = 73;
constexpr int TILE_ROBOT_ZONE = 75;
constexpr int TILE_SPIDER_SPAWNER = 93;
constexpr int TILE_RUNE = 98;
constexpr int TILE_GATE = 99;

extern int columnCount;
// Layers addressed [row][column].
extern IntArray levelTiles[GRID_ROWS];
// 0 untouched; pickups set 1 once taken, and 2 for the chicory that completed a life, which the
// drawing code shows as the cat.
extern IntArray cellTouched[GRID_ROWS];
extern IntArray cellState[GRID_ROWS];
extern IntArray cellTimer[GRID_ROWS];
// Per column.
extern IntArray columnShift;
// Pixels by which each column's cells move down in play.
extern FloatArray columnOffsetY;
extern IntArray columnHasStep;

extern StringArray tileCatalogue;

void AllocateLevelGrid();
void EnsureColumns(int n);
void BuildTileCatalogue();
int IsFloorTile(int id);
int IsWaterSurfaceTile(int id);
int IsHazardTile(int id);
int IsAnimatedWaterTile(int id);
int IsDecorationTile(int id);
int IsWallTile(int id);
int IsSolidTile(int id);
int FloorYInColumn(int column);
float TileSurfaceY(int column, int row);
void ResetTouchedCells();
void ResetLevelGridState();
