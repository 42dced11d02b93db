// The speed-up items the speed-up page offers for each kind of progress, in the page's order:
// the page lists them and prices its auto speed-up from them, and the development server spends
// no other item on that progress. Header only, so that the server can use it without the layer.
#pragma once

#include "game/Enum/enumdata.h"

#include <algorithm>
#include <vector>

inline const std::vector<int> m_tableSpeedupItem1IDs = {58, 222, 223, 224, 59, 225, 60,
                                                        61, 62,  63,  64,  65, 66,  67};  // common
inline const std::vector<int> m_tableSpeedupItem2IDs = {450, 451, 452, 453, 454,
                                                        455, 456, 457, 458, 459};  // training
inline const std::vector<int> m_tableSpeedupItem3IDs = {579, 580, 581, 582, 583,
                                                        584, 585, 586, 587, 588};  // building
inline const std::vector<int> m_tableSpeedupItem4IDs = {589, 590, 591, 592, 593,
                                                        594, 595, 596, 597, 598};  // research
inline const std::vector<int> m_tableSpeedupItem5IDs = {69, 70};                   // march

// The page's lists for a progress of kind `progType`: its own family first, then the common
// speed-ups; none for a kind the page does not serve.
inline std::vector<const std::vector<int>*> SpeedUp_ItemListsFor(int progType) {
    switch (progType) {
        case enProgType_Build:
            return {&m_tableSpeedupItem3IDs, &m_tableSpeedupItem1IDs};
        case enProgType_Troops:
        case enProgType_Wall:
            return {&m_tableSpeedupItem2IDs, &m_tableSpeedupItem1IDs};
        case enProgType_Research:
            return {&m_tableSpeedupItem4IDs, &m_tableSpeedupItem1IDs};
        case enProgType_Treat:
        case enProgType_DailyQuest:
            return {&m_tableSpeedupItem1IDs};
        case enProgType_March:
            return {&m_tableSpeedupItem5IDs};
        default:
            return {};
    }
}

// Whether the page offers `itemId` for a progress of kind `progType`.
inline bool SpeedUp_OffersItem(int progType, int itemId) {
    for (const std::vector<int>* list : SpeedUp_ItemListsFor(progType))
        if (std::find(list->begin(), list->end(), itemId) != list->end()) return true;
    return false;
}
