// Sound cues, zone music and the flight music fade.
#pragma once

#include "game/types.h"

extern TSound introSound, deathSound, stepSound, bigStepSound, waterSound, spiderJumpSound;
extern TSound hintSound, walkerDeathSound, jumpSound, shoeSound, bonusSound, pickupSound;
extern TSound oneUpSound, checkpointSound, warpSound, spellSound, teleportSound, powerUpSound;
extern TSound formTwoSound, flightMusic, engineSound, landingSound, dischargeSound, robotSound;
extern TSound bumpSound, arrowSound, walkerSound, flyerSound, explosionSound, popSound;
extern SoundArray zoneTracks;  // 4

extern TChannel zoneMusicChannel;
extern TChannel musicFadeChannel;
extern int musicFadeStart;
extern int musicZoneScanColumn;
extern int robotScanColumn;
extern int robotLastPlayed;

void LoadSounds();
// Plays a loaded cue on a new channel; a missing sound is skipped.
TChannel PlayCue(TSound sound);
void TriggerMusicZones();
void TriggerRobotZones();
void StartMusicFade();
void UpdateMusicFade();
void StopFadingMusic();
void ResetSoundState();
