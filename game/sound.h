// Sound cues, zone music and the flight music fade.
#pragma once

#include "game/types.h"

extern SoundArray zoneTracks;  // 4
extern TSound introSound;
extern int musicFadeStart;
extern int musicZoneScanColumn;
extern int robotScanColumn;
extern int robotLastPlayed;

void LoadSounds();
void UpdateMusicFade();
void StopFadingMusic();
void TriggerMusicZones();
void TriggerRobotZones();
void ResetSoundState();
