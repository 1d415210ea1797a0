// Shared set-up for game tests: a clean headless platform in a fresh temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/startup.h"
#include "platform/headless.h"

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessReset();
        // Tables of cases call SetUp again: leave the old directory before making the next.
        tempDir.reset();
        tempDir = std::make_unique<HeadlessTempDir>();
        ResetGameState();
    }
    void TearDown() override { tempDir.reset(); }

    // Registers undecodable bytes under these names first, so the real entries are refused
    // and the pictures fail to load.
    static void SpoilEmbedded(const std::vector<std::string>& names) {
        static const char JUNK[] = "not a picture";
        for (const std::string& name : names) RegisterEmbeddedFile(name, JUNK, sizeof JUNK);
    }

    // Draw records of the current frame matching a predicate.
    template <class Predicate>
    static std::vector<HeadlessDraw> DrawsWhere(const std::vector<HeadlessDraw>& draws, Predicate p) {
        std::vector<HeadlessDraw> found;
        for (const HeadlessDraw& d : draws)
            if (p(d)) found.push_back(d);
        return found;
    }

    std::unique_ptr<HeadlessTempDir> tempDir;
};
