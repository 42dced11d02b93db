// The dismiss page "UI/SoldierCamp_Destory": gives up soldiers of one type, from the city or
// from the hospital's wounded. The count is a whole number from 0 to the stack's count, kept by
// the module (the slider's value) and mirrored in the edit box. The confirm box takes type, kind
// and count when it opens; a confirm whose page has closed or whose count is 0 sends nothing.
#pragma once

#include "engine/EditBox.h"
#include "engine/Widget.h"
#include "script/Registry.h"

#include <cstdint>
#include <string>

// Widget tags of "UI/SoldierCamp_Destory".
enum SoldierCampDestoryTag {
    kDestoryName = 214,        // text: the soldier's short name
    kDestoryBack = 258,        // button: closes the page
    kDestoryButton = 274,      // button: opens the confirm box
    kDestoryButtonTitle = 27,  // text: "LC_COMMON_Dismiss"
    kDestorySlider = 232,      // slider: the count
    kDestoryEdit = 29,         // edit box: the count, numbers only
};

// The stack that may be dismissed: the city's soldiers of a type or its wounded; 0 for none.
int64_t SoldierCamp_Destory_StackOf(int soldierId, int destoryType);
void SoldierCamp_Destory_OpenSoldierDestoryPage(int soldierId, int destoryType);
// Re-reads the stack and puts the count back to 0; closes the page when the stack is gone.
void SoldierCamp_Destory_RefreshHasInfo();
void SoldierCamp_Destory_RefreshTrainBtnState();
void SoldierCamp_Destory_ClosePage();
// The slider's value and its maximum.
int64_t SoldierCamp_Destory_GetCount();
int64_t SoldierCamp_Destory_GetMax();
// The slider moved: the count (clamped to 0..max) goes into the edit box.
void SoldierCamp_Destory_SetCount(int64_t count);
// The edit box's return: its number (0 for none) clamped to the maximum.
void SoldierCamp_Destory_EventEidtDeTach(engine::EditBox* box, int event);
// The dismiss button: the confirm box for the choice as it stands now.
void SoldierCamp_Destory_EventDestory(engine::Widget* sender, engine::TouchEventType type);

// Reached by name.
namespace byname {
inline const script::Fn<void(int, int)> SoldierCamp_Destory_OpenSoldierDestoryPage{
    "SoldierCamp_Destory_OpenSoldierDestoryPage"};
inline const script::Fn<void()> SoldierCamp_Destory_RefreshHasInfo{
    "SoldierCamp_Destory_RefreshHasInfo"};
inline const script::Fn<void()> SoldierCamp_Destory_RefreshTrainBtnState{
    "SoldierCamp_Destory_RefreshTrainBtnState"};
inline const script::Fn<void()> SoldierCamp_Destory_ClosePage{"SoldierCamp_Destory_ClosePage"};
}  // namespace byname
