// Both levels played from a fresh start along their recorded routes, frame for frame, through
// the real main loop: a change to how the game plays shows as a route that no longer finishes.
#include <string>

#include "game_fixture.h"
#include "route_play.h"

namespace {

using LevelRoutes = GameTest;

// Replays the route and checks the player's column after every run of keys, so a route that
// has gone astray is reported where it first leaves its recorded way.
void PlayRoute(const std::string& file) {
    const std::string path = std::string(PILVO_ROUTES_DIR) + "/" + file;
    Route route;
    std::string error;
    ASSERT_TRUE(ReadRoute(path, route, error)) << error;
    ASSERT_FALSE(route.runs.empty());
    StartRoute(route);
    RouteProgress progress;
    bool finished = false;
    for (const RouteRun& run : route.runs) {
        for (int f = 0; f < run.frames; f++) {
            PlayRouteFrame(run.keys, progress);
            finished = RouteFinished(route);
            ASSERT_TRUE(!finished || progress.frames == route.frames)
                << "finished early, at frame " << progress.frames << " of " << route.frames;
        }
        ASSERT_EQ(PlayerColumn(), run.column)
            << "off the route at frame " << progress.frames << " (keys " << RouteKeysText(run.keys)
            << "): column " << PlayerColumn() << " instead of " << run.column << ", furthest "
            << progress.furthestColumn << ", deaths " << progress.deaths << ", lives " << lives;
    }
    EXPECT_TRUE(finished) << "the route ends at column " << PlayerColumn() << " without finishing";
    EXPECT_GE(PlayerColumn(), route.finishColumn);
    EXPECT_EQ(progress.frames, route.frames);
    EXPECT_EQ(progress.deaths, route.deaths);
    EXPECT_EQ(lives, route.lives);
    EXPECT_GE(lives, 1);
    EXPECT_EQ(score, route.score);
    EXPECT_EQ(dying, 0);
}

TEST_F(LevelRoutes, LevelOneFromStartToTheClosingWall) { PlayRoute("level1.route"); }

TEST_F(LevelRoutes, LevelTwoFromStartToItsLastColumn) { PlayRoute("level2.route"); }

}  // namespace
