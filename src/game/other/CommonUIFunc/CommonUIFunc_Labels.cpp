// User and alliance labels of the module `other/CommonUIFunc`. A label keeps the id it shows as
// its user value; the answer to a request for an id not yet cached refills the labels that still
// keep that id.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Util/Util.h"
#include "game/names/worldmap_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"

#include <string>

namespace {

std::string unoccupied(std::string_view prefix) {
    std::string text(prefix);
    text += GetGameTextChar("LC_COMMON_Unoccupied");
    return text;
}

// "(tag)name" after the prefix, or the prefix and the name without a tag.
std::string nameWithTag(std::string_view prefix, const std::string& abbr, const std::string& name) {
    std::string text(prefix);
    if (!abbr.empty()) {
        text += "(";
        text += abbr;
        text += ")";
    }
    text += name;
    return text;
}

// The power label is a plain or a bitmap-font label.
void setPowerText(engine::Widget* power, const std::string& text) {
    if (auto* plain = dynamic_cast<engine::Text*>(power)) {
        plain->setString(text);
    } else if (auto* bitmap = dynamic_cast<engine::TextBMFont*>(power)) {
        bitmap->setString(text);
    }
}

// The avatar shows no picture while its user is unknown, and keeps whose picture it waits for.
void clearAvatar(engine::ImageView* avatar, int64_t userId) {
    if (!avatar) return;
    avatar->loadTexture("");
    avatar->setUserInt64(userId);
}

}  // namespace

void CommUIFunc_SetTextAllianceInfo(engine::Text* label, int allianceId, std::string_view prefix,
                                    bool colour) {
    qorex::CAccountData* account = GetAccountData();
    if (!account || !label) return;
    if (allianceId <= 0) {
        label->setString(unoccupied(prefix));
        // The label shows nobody now: an answer still on its way for the former owner must not
        // write that owner back onto it.
        label->setUserInt(0);
        return;
    }
    label->setUserInt(allianceId);
    const qorex::CQXBaseData* alliance = account->GetSimpleAllianceInfo(allianceId);
    if (!alliance) {
        label->setString(std::string(prefix));
        byname::worldmap_RequestSimpleAlliance(allianceId);
        return;
    }
    if (colour) {
        label->setTextColor(allianceId == account->GetPlayerAllianceID() ? kCommUIFuncColourOwn
                                                                         : kCommUIFuncColourOther);
    }
    const qorex::QXProperty* bag = alliance->GetSubParam();
    std::string text(prefix);
    text += "(";
    text += bag->GetChar("Abbr");
    text += ")";
    text += bag->GetChar("Name");
    label->setString(std::move(text));
}

void CommUIFunc_SetTextUserInfo(engine::Text* label, int64_t userId, std::string_view prefix,
                                bool colour, engine::Widget* power, engine::ImageView* avatar) {
    qorex::CAccountData* account = GetAccountData();
    if (!label || !account) return;
    if (userId <= 0) {
        label->setString(unoccupied(prefix));
        // As for alliances: a late answer for the former owner must find no id here.
        label->setUserInt64(0);
        setPowerText(power, "");
        clearAvatar(avatar, 0);
        return;
    }
    label->setUserInt64(userId);
    const qorex::CQXBaseData* user = account->GetSimpleUserInfo(userId);
    if (!user) {
        label->setString(std::string(prefix));
        byname::worldmap_RequestSimpleUser(userId);
        setPowerText(power, "");
        clearAvatar(avatar, userId);
        return;
    }
    const qorex::QXProperty* bag = user->GetSubParam();
    if (!bag) return;
    const std::string& name = bag->GetChar("Name");
    const std::string& abbr = bag->GetChar("Abbr");
    if (colour) {
        // Membership of the player's alliance is judged by the tag alone.
        engine::Color4B c = kCommUIFuncColourOther;
        if (userId == account->GetPlayerUserID()) {
            c = kCommUIFuncColourOwn;
        } else if (!abbr.empty() && abbr == account->GetStringParam("AllianceAbbr")) {
            c = kCommUIFuncColourAlly;
        }
        label->setTextColor(c);
    }
    label->setString(nameWithTag(prefix, abbr, name));
    setPowerText(power, GetFormatNumberString(static_cast<double>(bag->GetInt64("Power")), false));
    const std::string& picture = bag->GetChar("Avatar");
    if (avatar && !picture.empty()) {
        Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(picture));
        if (Chat_Helper_GetIconTextureReady(userId)) {
            avatar->loadTexture(Chat_Helper_GetIconTexture(userId));
        }
    }
}

void CommUIFunc_LoadMyHeadIcon(engine::Button* head) {
    const qorex::CAccountData* account = GetAccountData();
    if (!head || !account) return;
    const int64_t me = account->GetPlayerUserID();
    if (account->GetStringParam("Avatar").empty() || !Chat_Helper_GetIconTextureReady(me)) {
        const std::string icon = Util_GetMyIconImageFile();
        head->loadTextureNormal(icon, engine::TextureResType::Plist);
        head->loadTexturePressed(icon, engine::TextureResType::Plist);
        return;
    }
    const std::string file = Chat_Helper_GetIconTexture(me);
    head->loadTextureNormal(file, engine::TextureResType::Local);
    head->loadTexturePressed(file, engine::TextureResType::Local);
}
