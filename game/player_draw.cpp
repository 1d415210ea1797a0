#include "game/player_draw.h"

FloatArray burstAngle, burstDistance, burstSpeed, burstSpin;
int burstStart;

void ResetPlayerDrawState() { burstStart = -1; }

// The player's pictures arrive with the player.
void DrawPlayer() {}
void DrawOneUpRise() {}
void DrawPowerUpBurst() {}
