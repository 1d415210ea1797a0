// A started game on a small hand-made level: a thin floor in row 12 under every column (the
// feet rest on it with playerY 0), solid ground below.
#pragma once

#include <algorithm>

#include "game/images.h"
#include "game/level_grid.h"
#include "game/input.h"
#include "game/player.h"
#include "game_fixture.h"

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        for (int r = 0; r < GRID_ROWS; r++) {
            std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
            std::fill(cellTouched[r].begin(), cellTouched[r].end(), 0);
        }
        for (int c = 0; c < columnCount; c++) Ground(c, 12);
        HeadlessSetTime(100000);
        Mark();
    }

    // The sounds started since the mark (set-up takes one after the intro).
    void Mark() { mark = HeadlessPlays().size(); }
    std::vector<std::string> PlayedSinceMark() const {
        std::vector<std::string> urls;
        for (size_t i = mark; i < HeadlessPlays().size(); i++) urls.push_back(HeadlessPlays()[i].url);
        return urls;
    }
    static std::string Embedded(const char* name) { return std::string(EMBEDDED_SCHEME) + name; }
    // A power form with its walk pictures, without the burst and sounds of a power-up.
    static void SetForm(int form) {
        powerLevel = form;
        playerFramesR = form == 2 ? &form2FramesR : form == 1 ? &form1FramesR : &baseFramesR;
        playerFramesL = form == 2 ? &form2FramesL : form == 1 ? &form1FramesL : &baseFramesL;
    }

    // A thin floor in this row over solid blocks.
    static void Ground(int column, int floorRow) {
        for (int r = 0; r < GRID_ROWS; r++) levelTiles[r][column] = TILE_EMPTY;
        levelTiles[floorRow][column] = 27;
        for (int r = floorRow + 1; r < GRID_ROWS; r++) levelTiles[r][column] = 6;
    }
    static void Gap(int first, int last) {
        for (int c = first; c <= last; c++)
            for (int r = 0; r < GRID_ROWS; r++) levelTiles[r][c] = TILE_EMPTY;
    }
    // The column under the player's centre at this scroll.
    static int CentreColumn(int scroll) { return (scroll + 683) / 32; }
    // Scroll that puts the player's centre at this world x.
    static int ScrollForCentre(int worldX) { return worldX - 683; }

    static void Hold(int vk, bool down) { HeadlessSetKeyDown(vk, down); }
    // One frame of the per-frame handler, then the clock moves on.
    static void Step(int ms = 16) {
        UpdateFrame();
        HeadlessAdvanceTime(ms);
    }
    size_t mark = 0;

    static int PlaysOf(const char* name) {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays())
            if (p.url == std::string(EMBEDDED_SCHEME) + name) n++;
        return n;
    }
};
