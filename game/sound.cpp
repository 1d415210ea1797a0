#include "game/sound.h"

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
    for (TSound* s : {&introSound, &deathSound, &stepSound, &bigStepSound, &waterSound,
                      &spiderJumpSound, &hintSound, &walkerDeathSound, &jumpSound, &shoeSound,
                      &bonusSound, &pickupSound, &oneUpSound, &checkpointSound, &warpSound,
                      &spellSound, &teleportSound, &powerUpSound, &formTwoSound, &flightMusic,
                      &engineSound, &landingSound, &dischargeSound, &robotSound, &bumpSound,
                      &arrowSound, &walkerSound, &flyerSound, &explosionSound, &popSound})
        *s = nullptr;
    zoneMusicChannel = musicFadeChannel = NULL_CHANNEL;
    musicFadeStart = -1;
    musicZoneScanColumn = -1;
    robotScanColumn = -1;
    robotLastPlayed = -1;
}

TChannel PlayCue(TSound sound) { return sound ? PlaySound(sound, NULL_CHANNEL) : NULL_CHANNEL; }

// The sound set arrives with the audio cues.
void LoadSounds() {}
void TriggerMusicZones() {}
void TriggerRobotZones() {}
void StartMusicFade() {}
void UpdateMusicFade() {}
void StopFadingMusic() {}
