// The alliance profile page: name, abbreviation, logo and language flag changed in one request,
// each changed item adding its diamond cost; and the answer to every alliance change request.
#pragma once

#include <string>

#include "script/Registry.h"

inline constexpr const char* kUnionChangeInfoPage = "UI/union_change_information";
inline constexpr const char* kUnionChangeHeadPage = "UI/union_change_head";

// The flag number chosen for the alliance being edited; 1 when the module loads. The national
// flag page writes it in alliance mode.
int& g_curFlag();

void union_change_information_OpenPage();
// The total of the changed items' costs, shown and used to enable the confirm button.
int union_change_information_RefreshCost();
void union_change_information_RefreshLang();
void union_change_information_RefreshLogo();
void union_change_information_OpenChageLogoPage();
void union_change_information_RefreshSelLogo();
void union_change_information_EventClose();
void union_change_information_EventConfirmChange();
void union_change_information_OnChangeAllianceInfoSuccAck(const std::string& body);

// Reached by name.
namespace byname {
inline const script::Fn<void()> union_change_information_RefreshLang{
    "union_change_information_RefreshLang"};
inline const script::Fn<void()> union_change_information_RefreshCost{
    "union_change_information_RefreshCost"};
inline const script::Fn<void()> union_change_information_OpenPage{
    "union_change_information_OpenPage"};
inline const script::Fn<void(const std::string&)>
    union_change_information_OnChangeAllianceInfoSuccAck{
        "union_change_information_OnChangeAllianceInfoSuccAck"};
}  // namespace byname
