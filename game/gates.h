// Gates, portal items and the portal spell.
#pragma once

#include "game/types.h"

constexpr int MAX_PORTAL_CELLS = 64;
constexpr int PORTAL_ITEMS = 2;
constexpr int SPELL_KEY = 75;  // K
constexpr int SPELL_KEY_GAP_MS = 3000;
constexpr int SPELL_DELAY_MS = 2000;
constexpr int SPELL_ICON_MS = 3000;
constexpr int GATE_MESSAGE_MS = 3500;
constexpr int TELEPORT_PAUSE_MS = 1200;

extern IntArray portalCellColumn, portalCellRow;
extern IntArray portalItemColumn, portalItemRow, portalItemAlive, portalItemTaken;
extern int portalSpellPending;
extern int portalSpellAt;
extern int firstPortalPlaced;  // the first gate since the last portal reset came with the items
extern int portalSpotColumn, portalSpotRow, portalSpotItemRow1, portalSpotItemRow2;
extern int portalSpotLevel;
extern int teleportFlash;
extern int lastTeleportTime;
extern int lastGateColumn, lastGateRow;  // the gate cell touched in the previous frame, -1 none
extern int spellKeyCount;
extern int spellKeyTime;
extern int portalCellCount;
extern int spellIconUntil;
extern int runeMessageCode;  // 1..5, the pair of lines of the message box
extern int runeMessageUntil;
extern int teleportTime;
extern int teleportLevel, teleportRow, teleportColumn;

int HandlePortalSpellKey();  // 1 when the spell was cast in this frame
void UpdatePortalSpell();
int FindPortalSpot();  // 1 when a spot was found and stored
int IsPlacedPortalCell(int column, int row);
int IsPortalCellTaken(int column, int row);  // a conjured gate or a portal item still lying
int CheckGateTouch();  // 1 when it teleported the player
void DrawGate(int x, int y);
void DrawSpellIcon();
void DrawRuneMessage();
void ResetPortalState();
void ClearPlacedPortals();  // the gates and the pending spell; the items stay
void ResetGateState();
