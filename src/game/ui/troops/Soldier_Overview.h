// The troops overview "UI/Soldier_Overview": one request per touch for the army bonuses; its
// answer stores them and builds the page with the army's totals, the bonuses of the four
// attacker types and one row per star level the player owns troops of.
#pragma once

#include "game/names/Soldier_Overview_Names.h"

#include "engine/Touch.h"

namespace engine {
class Widget;
}

// Widget tags of "UI/Soldier_Overview".
enum SoldierOverviewTag {
    kOverviewTitle = 1111,
    kOverviewFrame = 305,  // node: holds the close button 30
    kOverviewClose = 30,
    kOverviewPower = 816,
    kOverviewTotal = 821,
    kOverviewInCity = 822,
    kOverviewCaptains = 823,  // marching "/" owned
    kOverviewWounded = 142,
    kOverviewInfantry = 801,  // bonus panels: texts 10 attack, 11 defence, 12 health
    kOverviewArcher = 102,
    kOverviewCavalry = 115,
    kOverviewCatapult = 128,
    kOverviewList = 802,
    kOverviewRowTemplate = 70,
    kOverviewRowBadge = 796,
    kOverviewRowTotal = 300,
    kOverviewSlot1 = 89,   // slots 89, 296, 92, 95 are children of the row; a slot's own badge
    kOverviewSlot2 = 296,  // (also 92) sits one level deeper, so the row finds the slot first
    kOverviewSlot3 = 92,
    kOverviewSlot4 = 95,
    kOverviewSlotIcon = 90,
    kOverviewSlotBadge = 92,
    kOverviewSlotCount = 91,
    kOverviewSlotElite = 93,
};

void Soldier_Overview_EventOpen();
void Task_List_OnSoldierBuffAck(const std::string& body);
void Soldier_Overview_OpenPage();
// The close button's handler: on the end of a touch it closes the page and collects memory.
void Soldier_Overview_EventClosePage(engine::Widget* sender, engine::TouchEventType type);
const protocol::ArmyFightBonus* GetBuffInfoByAtkType(int attackerType);
