/*
 * Holds the sound handles and music channels, loads the sounds and plays the cues tied to the
 * level. Most sounds are embedded; three are optional loose files, and the teleport sound is read
 * from applicationDirectory. TriggerMusicZones and TriggerRobotZones each keep their own scan mark
 * and react to marker tiles in newly visible columns. StartMusicFade, UpdateMusicFade and
 * StopFadingMusic fade out the channel in musicFadeChannel over 1.5 seconds.
 */
#include "game/sound.h"

#include "game/level_grid.h"
#include "game/player.h"
#include "game/startup.h"

TSound introSound, deathSound, stepSound, bigStepSound, waterSound, spiderJumpSound;
TSound hintSound, walkerDeathSound, jumpSound, shoeSound, bonusSound, pickupSound;
TSound oneUpSound, checkpointSound, warpSound, spellSound, teleportSound, powerUpSound;
TSound formTwoSound, flightMusic, engineSound, landingSound, dischargeSound, robotSound;
TSound bumpSound, arrowSound, walkerSound, flyerSound, explosionSound, popSound;
SoundArray zoneTracks;

TChannel zoneMusicChannel;
TChannel musicFadeChannel;
int musicFadeStart;
int musicZoneScanColumn;
int robotScanColumn;
int robotLastPlayed;

void ResetSoundState() {
    // Only the handles are cleared; zoneTracks is left as it is, and nothing here frees the
    // sounds.
    for (TSound* s : {&introSound, &deathSound, &stepSound, &bigStepSound, &waterSound,
                      &spiderJumpSound, &hintSound, &walkerDeathSound, &jumpSound, &shoeSound,
                      &bonusSound, &pickupSound, &oneUpSound, &checkpointSound, &warpSound,
                      &spellSound, &teleportSound, &powerUpSound, &formTwoSound, &flightMusic,
                      &engineSound, &landingSound, &dischargeSound, &robotSound, &bumpSound,
                      &arrowSound, &walkerSound, &flyerSound, &explosionSound, &popSound})
        *s = nullptr;
    zoneMusicChannel = musicFadeChannel = NULL_CHANNEL;
    // -1 means no fade is running.
    musicFadeStart = -1;
    // -1 on the scan marks makes the next scan only record the visible edge, and a robotLastPlayed
    // of -1 lets the first robot cue play at once.
    musicZoneScanColumn = -1;
    robotScanColumn = -1;
    robotLastPlayed = -1;
}

// A missing sound plays nothing and returns NULL_CHANNEL, so callers can test the result.
TChannel PlayCue(TSound sound) { return sound ? PlaySound(sound, NULL_CHANNEL) : NULL_CHANNEL; }

static TSound LoadEmbeddedSound(const char* name) {
    // Each embedded name is the EMBEDDED_SCHEME prefix followed by the file name.
    return LoadSound(StringConcat(EMBEDDED_SCHEME, name), 0);
}

// The loose sounds are optional: only a regular file is tried.
static TSound LoadLooseSound(const std::string& path) {
    return GetFileType(path) == 1 ? LoadSound(path, 0) : nullptr;
}

void LoadSounds() {
    SelectAudioDriver("software");
    introSound = LoadEmbeddedSound("intro.wav");
    deathSound = LoadEmbeddedSound("morte.wav");
    stepSound = LoadEmbeddedSound("passo.wav");
    bigStepSound = LoadEmbeddedSound("passi2.wav");
    waterSound = LoadEmbeddedSound("acqua.wav");
    spiderJumpSound = LoadEmbeddedSound("jumpspider.wav");
    hintSound = LoadEmbeddedSound("umh.wav");
    walkerDeathSound = LoadEmbeddedSound("mortef.wav");
    jumpSound = LoadEmbeddedSound("salto.wav");
    shoeSound = LoadEmbeddedSound("scarpa.wav");
    bonusSound = LoadEmbeddedSound("bonus.wav");
    pickupSound = LoadEmbeddedSound("banane.wav");
    oneUpSound = LoadEmbeddedSound("1up.wav");
    checkpointSound = LoadEmbeddedSound("ankh.wav");
    warpSound = LoadEmbeddedSound("tele.wav");
    spellSound = LoadEmbeddedSound("spell.wav");
    // Only this sound is looked up in applicationDirectory; the other loose sounds use a relative
    // path.
    teleportSound = LoadLooseSound(StringConcat(applicationDirectory, "/gateexit.wav"));
    powerUpSound = LoadEmbeddedSound("powewr.wav");
    formTwoSound = LoadEmbeddedSound("fenno.wav");
    flightMusic = LoadEmbeddedSound("musica.ogg");
    static const char* const ZONE_TRACKS[4] = {"musica1.ogg", "musica2.ogg", "musica3.ogg",
                                               "musica4.ogg"};
    // The four slots are created first, so a failed load leaves a null entry that
    // TriggerMusicZones checks for.
    zoneTracks.assign(4, nullptr);
    for (int k = 0; k < 4; k++) zoneTracks[k] = LoadEmbeddedSound(ZONE_TRACKS[k]);
    engineSound = LoadEmbeddedSound("motore.wav");
    landingSound = LoadEmbeddedSound("atterraggio.wav");
    dischargeSound = LoadEmbeddedSound("scarica.wav");
    robotSound = LoadEmbeddedSound("robot.ogg");
    bumpSound = LoadEmbeddedSound("urto.wav");
    arrowSound = LoadEmbeddedSound("ferccia.wav");
    walkerSound = LoadEmbeddedSound("ghost.wav");
    flyerSound = LoadLooseSound("zorbitsound.wav");
    explosionSound = LoadLooseSound("esplo.wav");
    popSound = LoadLooseSound("pop.wav");
}

static int ColumnHoldsTile(int column, int tile) {
    for (int r = 0; r < GRID_ROWS; r++)
        if (levelTiles[r][column] == tile) return 1;
    return 0;
}

// The columns that entered the view on the right since the last call, each once; the columns
// visible when the scan starts are never looked at, and scrolling back never rescans.
template <class OnMarker>
static void ScanNewColumns(int& scanColumn, int tile, OnMarker onMarker) {
    int last = LastVisibleColumn();
    if (scanColumn < 0) {
        scanColumn = last;
        return;
    }
    if (scanColumn >= last) return;
    // onMarker runs once for each new column that holds the tile, so several marker columns
    // appearing together give several calls.
    for (int c = scanColumn + 1; c <= last && c < columnCount; c++)
        if (ColumnHoldsTile(c, tile)) onMarker();
    scanColumn = last;
}

void TriggerMusicZones() {
    ScanNewColumns(musicZoneScanColumn, TILE_MUSIC_ZONE, [] {
        // A new track starts only when no zone track is playing; otherwise the marker is ignored.
        if (zoneMusicChannel != NULL_CHANNEL && IsChannelPlaying(zoneMusicChannel)) return;
        int k = RandomInt(0, 3);
        // A track is picked at random, and one that failed to load plays nothing.
        if (zoneTracks[k]) zoneMusicChannel = PlaySound(zoneTracks[k], NULL_CHANNEL);
    });
}

void TriggerRobotZones() {
    // Outside play mode 1 or while dying the scan doesn't run, and the columns that pass meanwhile
    // are scanned once it resumes.
    if (playMode != 1 || dying) return;
    ScanNewColumns(robotScanColumn, TILE_ROBOT_ZONE, [] {
        int now = TickMilliseconds();
        // At most one robot cue plays every 30 s: after one at 0 ms, the next is blocked until
        // 30000 ms.
        if (!robotSound || (robotLastPlayed != -1 && now - robotLastPlayed <= 29999)) return;
        PlaySound(robotSound, NULL_CHANNEL);
        robotLastPlayed = now;
    });
}

void StartMusicFade() {
    // A fade starts only once, since a running fade keeps its start time, and with no channel
    // there is nothing to fade.
    if (musicFadeChannel != NULL_CHANNEL && musicFadeStart < 0) musicFadeStart = TickMilliseconds();
}

void UpdateMusicFade() {
    if (musicFadeChannel == NULL_CHANNEL || musicFadeStart < 0) return;
    int d = TickMilliseconds() - musicFadeStart;
    // The volume falls linearly and is 0.5 at 750 ms; at 1500 ms the channel is stopped.
    if (d < 1500)
        SetChannelVolume(musicFadeChannel, 1.0f - (float)d / 1500.0f);
    else
        StopFadingMusic();
}

void StopFadingMusic() {
    if (musicFadeChannel != NULL_CHANNEL) StopChannel(musicFadeChannel);
    // Clearing the channel and the start time lets StartFlight use the fading channel again.
    musicFadeChannel = NULL_CHANNEL;
    musicFadeStart = -1;
}
