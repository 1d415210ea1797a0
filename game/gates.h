// Gates, portal items and the portal spell.
#pragma once

#include "game/types.h"

constexpr int MAX_PORTAL_CELLS = 64;

extern IntArray portalCellColumn, portalCellRow;
extern IntArray portalItemColumn, portalItemRow, portalItemAlive, portalItemTaken;
extern int portalSpellPending;
extern int teleportFlash;
extern int lastTeleportTime;
extern int lastGateColumn, lastGateRow;  // the gate cell touched in the previous frame, -1 none
extern int spellKeyCount;
extern int portalCellCount;
extern int spellIconUntil;
extern int runeMessageCode;
extern int runeMessageUntil;
extern int teleportTime;
extern int teleportLevel, teleportRow, teleportColumn;

int HandlePortalSpellKey();  // 1 when the spell was cast in this frame
void UpdatePortalSpell();
int CheckGateTouch();  // 1 when it teleported the player
void DrawGate(int x, int y);
void DrawSpellIcon();
void DrawRuneMessage();
void ResetPortalState();
void ResetGateState();
