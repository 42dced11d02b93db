// The send-troops page "UI/Soldier_Send" and the march requests. So far the least the world map
// needs: the page's openings (kept, for the page to come) and the two recall requests.
#pragma once

#include <vector>

// One opening of the send-troops page: for a march (rally false) or a rally with its preparation
// time and rally type.
struct SoldierSendOpening {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0;
    int marchType = 0, subType = 0;
    bool rally = false;
    int seconds = 0, rallyType = 0;
};

void Soldier_Send_OpenSendPage(int srcX, int srcY, int dstX, int dstY, int marchType, int subType);
void Soldier_Send_OpenSendPage_ReqRally(int srcX, int srcY, int dstX, int dstY, int seconds,
                                        int rallyType);
// The openings of this login, oldest first.
const std::vector<SoldierSendOpening>& Soldier_Send_GetOpenings();

// Recalls: MARCH_REQ from the tile with MARCH_OCCUPY_BACK or MARCH_REINFORCE_BACK, the subtype
// and the troop id as Param.
void Soldier_Send_OccupyBack(int x, int y, int subType, int troopId);
void Soldier_Send_ReinForceBack(int x, int y, int subType, int troopId);
