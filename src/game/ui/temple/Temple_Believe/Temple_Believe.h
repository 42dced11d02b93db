// The temple's talents, module `ui/Temple_Believe`: its entry and the rune-page answers. The
// talent store (Temple_Believe_State.h) lies below the resident talent page "UI/Temple_Believe"
// with its detail page (Temple_Believe_Page.h) and the page management (Temple_Believe_Manage.h);
// the widget-free rules are in Temple_Believe_Rules.h. This header is the module's face.
#pragma once

#include "game/names/Temple_Believe_Names.h"

#include "game/ui/temple/Temple_Believe/Temple_Believe_Manage.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Page.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_Rules.h"
#include "game/ui/temple/Temple_Believe/Temple_Believe_State.h"

void Temple_Believe_OpenTalentPage();
void Temple_Believe_OnTalentAck(const std::string& body);
void Temple_Believe_OnTalentUpgradeAck(const std::string& body);
void Temple_Believe_OnUpdateAllTalentPointsNtf(const std::string& body);
void Temple_Believe_OnResetTalentAck(const std::string& body);
void Temple_Believe_OnAddTalentPageAck(const std::string& body);
void Temple_Believe_OnUseTalentAck(const std::string& body);
void Temple_Believe_OnRenameTalentName(const std::string& body);
