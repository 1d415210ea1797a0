// Hits, power forms, death and the death screen.
#pragma once

constexpr int HIT_INVULNERABLE_MS = 4000;
constexpr const char* RETRY_PROMPT = "PREMERE SPAZIO PER RIPROVARE";
constexpr const char* NEW_GAME_PROMPT = "PREMERE -R- PER UNA NUOVA PARTITA";

extern int invulnerableUntil;
extern int knockUpActive, knockUpStart;
extern int fallActive, fallAnimStart;
extern int deathDirection;
extern float deathDX, deathDY;  // drawn offsets of the death animations
extern float deathRotation;

void UseFormFrames();  // the walk pictures of powerLevel
void RaisePowerLevel();
int TakeHit();  // 1 absorbed, 0 the hit kills
int IsInvulnerable();
int TouchesHazardTile();
// Every death: dying set, any jump and fall ended; then one of the two animations. The
// caller plays the sound of its cause.
void StartFallDeath();
void StartKnockUpDeath();
void UpdateKnockUpAnimation();
void UpdateFallAnimation();
void DrawDeathScreen();
void ResetHitState();
