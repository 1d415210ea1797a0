#include "game/gates.h"

IntArray portalCellColumn, portalCellRow;
IntArray portalItemColumn, portalItemRow, portalItemAlive, portalItemTaken;
int portalSpellPending;
int teleportFlash;
int lastTeleportTime;
int lastGateColumn, lastGateRow;
int spellKeyCount;
int portalCellCount;
int spellIconUntil;
int runeMessageCode;
int runeMessageUntil;
int teleportTime;
int teleportLevel, teleportRow, teleportColumn;

void ResetGateState() {
    portalSpellPending = 0;
    teleportFlash = 0;
    lastTeleportTime = -5000;
    lastGateColumn = lastGateRow = -1;
    spellKeyCount = 0;
    portalCellCount = 0;
    spellIconUntil = runeMessageCode = runeMessageUntil = 0;
    teleportTime = 0;
    teleportLevel = teleportRow = teleportColumn = -1;
}

// Gates and the portal spell arrive with the rune.
int HandlePortalSpellKey() { return 0; }
void UpdatePortalSpell() {}
int CheckGateTouch() { return 0; }
void ResetPortalState() {}
void DrawGate(int x, int y) {}
void DrawSpellIcon() {}
void DrawRuneMessage() {}
