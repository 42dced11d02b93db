// The resource report list "UI/Mail_Res_List": one card per gathering report, newest first,
// with the tile, the resource gathered and the bonus items.
#pragma once

#include <cstdint>

#include "script/Registry.h"

namespace mail {
class ListPage;
}
namespace qorex {
class stMailRecord;
}

inline constexpr const char* kMailResPage = "UI/Mail_Res_List";

// Widget tags of "UI/Mail_Res_List".
enum EUIMailResTag {
    kMailResEmpty = 1347,
    kMailResBonusHead = 189,  // label 642
    kMailResBonusHeadText = 642,
    kMailResBonusPair = 296,
    kMailResMoreTemplate = 1006,
    // Inside a card.
    kMailResHeader = 82,
    kMailResTitle = 210,
    kMailResTime = 299,
    kMailResDesc = 300,
    kMailResPos = 301,
    kMailResGoTo = 503,
    kMailResResTitle = 303,
    kMailResIcon = 638,
    kMailResAmount = 639,
    kMailResBonusList = 382,
    kMailResBack = 367,
};

mail::ListPage& Mail_Res_List_Page();
void Mail_Res_List_OpenPage();
void Mail_Res_List_RefreshMailList(int operation);
void Mail_Res_List_ClosePage();
// The card's description key, chosen by the report's one flag "IsAttackBack" (set: the result
// text; clear: the return text).
const char* Mail_Res_List_DescriptionKey(const qorex::stMailRecord& report);

// Reached by name.
namespace byname {
inline const script::Fn<void()> Mail_Res_List_OpenPage{"Mail_Res_List_OpenPage"};
inline const script::Fn<void(int)> Mail_Res_List_RefreshMailList{"Mail_Res_List_RefreshMailList"};
}  // namespace byname
