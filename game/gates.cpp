#include "game/gates.h"

IntArray portalCellColumn, portalCellRow;
IntArray portalItemColumn, portalItemRow, portalItemAlive, portalItemTaken;
int portalSpellPending;
int teleportFlash;
int lastTeleportTime;

void ResetGateState() {
    portalSpellPending = 0;
    teleportFlash = 0;
    lastTeleportTime = -5000;
}

// Gates and the portal spell arrive with the rune.
int HandlePortalSpellKey() { return 0; }
void UpdatePortalSpell() {}
void ResetPortalState() {}
