/*
 * Tests for loading sounds and for the sound triggers found by scanning columns: the embedded
 * sounds loaded at startup, loose sound files, music zones, robot zones with a 30 second gap, and
 * the flight music fade. SoundTest clears the grid, starts the game and sets the clock to 100000
 * ms. Its helpers place markers in row 5 and set scrollX so that a chosen column is the last one
 * visible. Tests then call the trigger or fade functions and read HeadlessPlays. Several tests
 * check that a kept channel handle no longer reaches the sound once its mixer slot is reused.
 */
#include <filesystem>
#include <fstream>

#include "game/embedded_assets.h"
#include "game/level_grid.h"
#include "game/player.h"
#include "game/run_reset.h"
#include "game/sound.h"
#include "game_fixture.h"

namespace {

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameStartup();
        for (int r = 0; r < GRID_ROWS; r++) std::fill(levelTiles[r].begin(), levelTiles[r].end(), TILE_EMPTY);
        HeadlessSetTime(100000);
    }

    static void Marker(int column, int tile) { levelTiles[5][column] = tile; }
    // Puts the last visible column at this column.
    static void ViewUpTo(int column) { scrollX = column * 32 + 32 - 42 * 32; }
    static int ZoneTrackPlays() {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays())
            for (const TSound track : zoneTracks) n += p.sound == track;
        return n;
    }
    static int PlaysOf(TSound sound) {
        int n = 0;
        for (const HeadlessPlay& p : HeadlessPlays()) n += p.sound == sound;
        return n;
    }
    // Returns the first recorded play on that channel, or null if there is none.
    static const HeadlessPlay* PlayOf(TChannel channel) {
        for (const HeadlessPlay& p : HeadlessPlays())
            if (p.channel == channel) return &p;
        return nullptr;
    }
    static void WriteEmbeddedCopy(const std::string& path, const char* name) {
        // Copies the named embedded asset to the path; nothing is written if no asset has that
        // name.
        for (int i = 0; i < EMBEDDED_ASSET_COUNT; i++)
            if (std::string(EMBEDDED_ASSETS[i].name) == name) {
                std::ofstream out(path, std::ios::binary);
                out.write((const char*)EMBEDDED_ASSETS[i].begin, EMBEDDED_ASSETS[i].end - EMBEDDED_ASSETS[i].begin);
            }
    }
};

TEST_F(SoundTest, StartUpLoadsEveryEmbeddedSoundAndPlaysTheIntro) {
    ASSERT_FALSE(HeadlessPlays().empty());
    // The intro is the very first play and comes from the embedded scheme.
    EXPECT_EQ(HeadlessPlays()[0].url, EMBEDDED_SCHEME "intro.wav");
    EXPECT_FALSE(HeadlessAudioDriver().empty());
    const TSound embedded[] = {introSound, deathSound, stepSound, bigStepSound, waterSound,
                               spiderJumpSound, hintSound, walkerDeathSound, jumpSound, shoeSound,
                               bonusSound, pickupSound, oneUpSound, checkpointSound, warpSound,
                               spellSound, powerUpSound, formTwoSound, flightMusic, engineSound,
                               landingSound, dischargeSound, robotSound, bumpSound, arrowSound,
                               walkerSound, zoneTracks[0], zoneTracks[1], zoneTracks[2], zoneTracks[3]};
    for (TSound s : embedded) EXPECT_NE(s, nullptr);
    EXPECT_EQ(HeadlessSoundUrl(robotSound), EMBEDDED_SCHEME "robot.ogg");
    EXPECT_EQ(HeadlessSoundUrl(zoneTracks[3]), EMBEDDED_SCHEME "musica4.ogg");
    // The loose ones are absent from the program's directory.
    for (TSound s : {teleportSound, flyerSound, explosionSound, popSound}) EXPECT_EQ(s, nullptr);
}

TEST_F(SoundTest, LooseSoundsLoadOnlyFromRegularFiles) {
    // Copies of one embedded sound are written as three loose files, one in applicationDirectory
    // and two in the working directory. A directory named like the explosion sound's file is not
    // loaded, so explosionSound stays null.
    WriteEmbeddedCopy(applicationDirectory + "/gateexit.wav", "urto.wav");
    WriteEmbeddedCopy("zorbitsound.wav", "urto.wav");
    WriteEmbeddedCopy("pop.wav", "urto.wav");
    std::filesystem::create_directory("esplo.wav");
    LoadSounds();
    EXPECT_EQ(HeadlessSoundUrl(teleportSound), applicationDirectory + "/gateexit.wav");
    EXPECT_EQ(HeadlessSoundUrl(flyerSound), "zorbitsound.wav");
    EXPECT_EQ(HeadlessSoundUrl(popSound), "pop.wav");
    EXPECT_EQ(explosionSound, nullptr);
}

TEST_F(SoundTest, ZoneMusicStartsForColumnsEnteringTheViewOnce) {
    // The marker in column 41 is already on screen when the scan starts and never plays.
    Marker(41, TILE_MUSIC_ZONE);  // on screen when the scan starts
    Marker(45, TILE_MUSIC_ZONE);
    Marker(46, TILE_MUSIC_ZONE);
    Marker(60, TILE_MUSIC_ZONE);
    ViewUpTo(41);
    TriggerMusicZones();
    EXPECT_EQ(musicZoneScanColumn, 41);
    EXPECT_EQ(ZoneTrackPlays(), 0);

    // Columns 45 and 46 enter in the same frame, but only one track starts.
    ViewUpTo(46);  // two marker columns in one frame: the second finds the first track playing
    TriggerMusicZones();
    EXPECT_EQ(ZoneTrackPlays(), 1);
    ASSERT_EQ(IsChannelPlaying(zoneMusicChannel), 1);

    // Long after the track ended, going back and forward over the markers starts nothing.
    HeadlessAdvanceTime(HeadlessSoundDuration(PlayOf(zoneMusicChannel)->sound) + 1);
    ViewUpTo(30);
    TriggerMusicZones();
    ViewUpTo(46);
    TriggerMusicZones();
    EXPECT_EQ(ZoneTrackPlays(), 1);
    EXPECT_EQ(musicZoneScanColumn, 46);

    ViewUpTo(60);
    TriggerMusicZones();
    EXPECT_EQ(ZoneTrackPlays(), 2);

    // A new run scans afresh, from the view it starts with.
    ResetRun(0);
    EXPECT_EQ(musicZoneScanColumn, -1);
}

TEST_F(SoundTest, AFinishedZoneTrackWhoseChannelWasReusedDoesNotHoldBackTheNext) {
    // With two channels, the first zone track ends and a pickup cue gets its slot. The next marker
    // still starts a track on a different handle, and the cue keeps playing.
    HeadlessSetAudioChannels(2);
    Marker(45, TILE_MUSIC_ZONE);
    Marker(50, TILE_MUSIC_ZONE);
    ViewUpTo(41);
    TriggerMusicZones();
    ViewUpTo(45);
    TriggerMusicZones();
    const TChannel first = zoneMusicChannel;
    const HeadlessPlay firstPlay = *PlayOf(first);
    HeadlessAdvanceTime(firstPlay.durationMs);
    // The mixer gives the freed slot to a cue: the kept handle must not see that cue playing.
    const TChannel cue = PlayCue(pickupSound);
    ASSERT_EQ(PlayOf(cue)->slot, firstPlay.slot);
    ViewUpTo(50);
    TriggerMusicZones();
    EXPECT_EQ(ZoneTrackPlays(), 2);
    EXPECT_NE(zoneMusicChannel, first);
    EXPECT_EQ(IsChannelPlaying(cue), 1);
}

TEST_F(SoundTest, TheRobotSoundWaitsThirtySecondsAcrossRuns) {
    // robotLastPlayed survives ResetRun(0), so a robot marker 29999 ms after the last play stays
    // silent.
    for (int c : {45, 50, 55, 60}) Marker(c, TILE_ROBOT_ZONE);
    ViewUpTo(41);
    TriggerRobotZones();
    ViewUpTo(45);
    TriggerRobotZones();
    ASSERT_EQ(PlaysOf(robotSound), 1);
    const int played = TickMilliseconds();
    EXPECT_EQ(robotLastPlayed, played);

    ResetRun(0);
    EXPECT_EQ(robotScanColumn, -1);
    EXPECT_EQ(robotLastPlayed, played);
    ViewUpTo(41);
    TriggerRobotZones();
    HeadlessSetTime(played + 29999);
    ViewUpTo(50);
    TriggerRobotZones();
    EXPECT_EQ(PlaysOf(robotSound), 1);

    // Neither in the editor nor while dying, and such a column is scanned once play goes on.
    HeadlessSetTime(played + 30000);
    ViewUpTo(55);
    // In the editor or while dying the robot marker neither plays nor moves the scan column, so
    // column 55 plays once both are off.
    playMode = 0;
    TriggerRobotZones();
    playMode = 1;
    dying = 1;
    TriggerRobotZones();
    EXPECT_EQ(PlaysOf(robotSound), 1);
    dying = 0;
    TriggerRobotZones();
    EXPECT_EQ(PlaysOf(robotSound), 2);
}

TEST_F(SoundTest, TheFlightMusicFadesOverFifteenHundredMilliseconds) {
    // The fade runs linearly from volume 1 to 0 over 1500 ms: 750 ms gives 0.5 and 1499 ms gives
    // 1/1500. At 1500 ms the channel is stopped and both fade fields are cleared. A second
    // StartMusicFade keeps the first start time.
    StartMusicFade();  // no flight music: nothing to fade
    EXPECT_EQ(musicFadeStart, -1);
    musicFadeChannel = PlaySound(flightMusic);
    const int start = TickMilliseconds();
    StartMusicFade();
    HeadlessAdvanceTime(300);
    StartMusicFade();  // a second start changes nothing
    EXPECT_EQ(musicFadeStart, start);
    const TChannel channel = musicFadeChannel;
    const struct {
        int d;
        float volume;
    } steps[] = {{0, 1.0f}, {750, 0.5f}, {1499, 1.0f / 1500.0f}};
    for (const auto& s : steps) {
        HeadlessSetTime(start + s.d);
        UpdateMusicFade();
        EXPECT_NEAR(PlayOf(channel)->volume, s.volume, 1e-6f) << s.d;
        EXPECT_FALSE(PlayOf(channel)->stopped) << s.d;
    }
    HeadlessSetTime(start + 1500);
    UpdateMusicFade();
    EXPECT_TRUE(PlayOf(channel)->stopped);
    EXPECT_EQ(musicFadeChannel, NULL_CHANNEL);
    EXPECT_EQ(musicFadeStart, -1);
}

TEST_F(SoundTest, AFinishedFlightMusicHandleNeverReachesTheSoundThatReusedItsChannel) {
    // With one channel, the finished flight music's slot goes to a cue. Fading and stopping
    // through the old handle leave the cue at full volume and still playing, and musicFadeChannel
    // is cleared anyway.
    HeadlessSetAudioChannels(1);
    musicFadeChannel = PlaySound(flightMusic);
    HeadlessAdvanceTime(PlayOf(musicFadeChannel)->durationMs);
    const TChannel cue = PlayCue(pickupSound);
    ASSERT_NE(cue, NULL_CHANNEL);
    StartMusicFade();
    HeadlessAdvanceTime(750);
    UpdateMusicFade();
    EXPECT_EQ(PlayOf(cue)->volume, 1.0f);
    StopFadingMusic();
    EXPECT_FALSE(PlayOf(cue)->stopped);
    EXPECT_EQ(musicFadeChannel, NULL_CHANNEL);
}

TEST_F(SoundTest, OnlyANewRunStopsTheFlightMusic) {
    // ResetRun(1) while dying with lives left keeps the flight music playing on its channel.
    // ResetRun(0) stops it and clears the handle.
    flightMode = 1;
    musicFadeChannel = PlaySound(flightMusic);
    const TChannel channel = musicFadeChannel;
    lives = 2;
    dying = 1;
    ResetRun(1);
    EXPECT_EQ(musicFadeChannel, channel);
    EXPECT_FALSE(PlayOf(channel)->stopped);
    ResetRun(0);
    EXPECT_TRUE(PlayOf(channel)->stopped);
    EXPECT_EQ(musicFadeChannel, NULL_CHANNEL);
}

}  // namespace
