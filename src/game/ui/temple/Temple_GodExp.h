// The commander's experience page "UI/Temple_GodExp": the worshipped god's level and experience
// against the next level's mark, and the five experience items, each used when owned or bought
// and used at once for diamonds.
#pragma once

#include <array>
#include <cstdint>

#include "script/Registry.h"

inline constexpr const char* kTempleGodExpPage = "UI/Temple_GodExp";
// m_tableAddExpItemIDs, in list order.
inline constexpr std::array<int, 5> kGodExpItemIds = {39, 40, 41, 42, 518};

void Temple_GodExp_OpenPage();
void Temple_GodExp_RefreshPage();
void Temple_GodExp_Close();
// The experience bar's full mark: the next level's INT_Exp, else the highest level's, else 0.
int64_t Temple_GodExp_FullMark(int level);
// The item id of a list position (from 1); 0 for none.
int Temple_GodExp_ItemAt(int position);
// Sends the use of one owned item, or its purchase and use, behind the waiting page.
void Temple_GodExp_UseItem(int itemId);
void Temple_GodExp_BuyAndUseItem(int itemId);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Temple_GodExp_OpenPage{"Temple_GodExp_OpenPage"};
inline const script::Fn<void()> Temple_GodExp_RefreshPage{"Temple_GodExp_RefreshPage"};
}  // namespace byname
