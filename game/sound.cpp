#include "game/sound.h"

SoundArray zoneTracks;
TSound introSound;
int musicFadeStart;
int musicZoneScanColumn;
int robotScanColumn;
int robotLastPlayed;

void ResetSoundState() {
    introSound = nullptr;
    musicFadeStart = -1;
    musicZoneScanColumn = -1;
    robotScanColumn = -1;
    robotLastPlayed = -1;
}

// The sound set arrives with the audio cues.
void LoadSounds() {}
void UpdateMusicFade() {}
void StopFadingMusic() {}
void TriggerMusicZones() {}
void TriggerRobotZones() {}
