// The chat message body codec of `Norvath/KZChat`: outgoing records with their ordered JSON
// bodies, the send path with its mute check, the alliance recruit card, the fake ping, and the
// decoder of received bodies.
#include "game/AccountData.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatMarkup.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "game/UISystem/TipsManager.h"
#include "game/Util/Util.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CKZChatSdkHandler.h"
#include "qorex/ChatBodyBound.h"
#include "qorex/Cjson.h"
#include "script/Clock.h"
#include "script/Log.h"

#include "CProto.pb.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

// Builds the JSON bodies of outgoing chat messages and turns received bodies into typed properties
// of the record. Sending runs from the private and room wrappers through the mute check to the
// record builder and on to the handler; the fake ping skips the first two stages. Receiving bounds
// and parses the body, then requires the sender block to match the authenticated address before a
// body type is set. Both directions share the same string keys, and numbers travel as text, so
// they are formatted on the way out and range-checked on the way in.
struct Alliance {
    int id = 0;
    std::string abbr;
    std::string name;
};

// The player's alliance, from the account's alliance summary.
Alliance ownAlliance() {
    const qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    Alliance out;
    out.id = a->GetIntParam("AllianceID");
    // Without an alliance both names stay empty, whatever the account's name parameters hold.
    if (out.id != 0) {
        out.abbr = a->GetStringParam("AllianceAbbr");
        out.name = a->GetStringParam("AllianceName");
    }
    return out;
}

// Gives "0" both when VIP display is off and when there is no VIP data, so the receiver cannot
// tell these apart from level 0.
std::string vipText() {
    if (!Util_IsVipDisplayEnable()) return "0";
    const protocol::VIPNtfInfo* vip = AccountData_GetVipData();
    return std::to_string(vip ? vip->curlevel() : 0);
}

// A whole decimal number, or nothing.
std::optional<int64_t> number(std::string_view text) {
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text: "12" gives 12, while "12a", " 12", an empty text and
    // a value too large for 64 bits give nothing. A leading minus is accepted, so callers check
    // the sign themselves.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// A count or id of a peer's body, as the bag holds it: a number outside 0..INT32_MAX (a negative
// VIP level, an id of 64 bits that would wrap into another) is none, 0.
int peerInt(std::string_view text) {
    // "7" gives 7, and "-3" or "abc" give 0. "4294967297" also gives 0, where a plain cast to 32
    // bits would turn it into 1.
    const int64_t v = number(text).value_or(0);
    return v >= 0 && v <= std::numeric_limits<int32_t>::max() ? static_cast<int>(v) : 0;
}

// The sender block of every accepted body. The declared sender must be the authenticated one.
// Its pictures may be missing (a chat service drops those it cannot vouch for): the defaults.
bool senderBlock(const qorex::Cjson& body, qorex::QXProperty& bag) {
    const std::string name = body.GetValueStr("Name"), uid = body.GetValueStr("Uid"),
                      icon = body.GetValueStr("Icon"), jid = body.GetValueStr("JID");
    // Name, user id and address are required; a missing icon is let through and becomes 0 below.
    if (name.empty() || uid.empty() || jid.empty()) return false;
    const std::optional<int64_t> id = number(uid);
    const std::string& authenticated = bag.GetChar("from_jid");
    // Two ties are needed. The first binds the declared address to the authenticated one; the
    // second rebuilds the address from Uid, without which a body could carry its true address
    // beside another player's id.
    if (!id || authenticated.empty() || jid != authenticated ||
        KZChat_AddressOf(*id) != authenticated) {
        script::log().warn(
            "chat: a message whose body names another sender than its own is "
            "dropped");
        return false;
    }
    // The sender fields are written only from here on, so a refused sender leaves none of them in
    // the bag. If the president check gives no answer, the sender counts as not president.
    bag.SetChar("President",
                byname::Rezerur_Msg_CheckIsPresident(*id).value_or(false) ? "true" : "false");
    bag.SetChar("sender_name", name);
    bag.SetInt64("sender_id", *id);
    bag.SetInt("sender_icon", peerInt(icon));
    bag.SetChar("sender_avatar", body.GetValueStr("Avatar"));
    bag.SetInt("sender_allianceID", peerInt(body.GetValueStr("AllianceID")));
    bag.SetChar("sender_allianceName", body.GetValueStr("AllianceName"));
    bag.SetChar("sender_chataccount", jid);
    bag.SetInt("GodID", peerInt(body.GetValueStr("GodID")));
    bag.SetInt("VIP", peerInt(body.GetValueStr("VIP")));
    bag.SetInt("TranslationStatus", qorex::MSG_NOT_TRANSLATE);
    return true;
}

// "LC_..." with placeholder 1 replaced; "" when the key has no text.
std::string template1(std::string_view key, std::string_view value) {
    const std::string text = GetGameTextChar(key);
    // A lookup that returns the key itself counts as having no text, so the raw key is never shown
    // to the player.
    if (text.empty() || text == key) return "";
    return GameTextStringReplace(text, value, 1);
}

}  // namespace

// Routing fields go into the property bag, while what the receiver needs to show goes into the
// JSON body. The body is serialised into the bag last, so any new body field must be set before
// that.
std::unique_ptr<qorex::CChatMessage> KZ_Chat_DoCreateMessage(
    const std::string& toJid, const std::string& chatType, const std::string& contentType,
    const std::string& content, const std::string& subject, int msgType) {
    auto record = std::make_unique<qorex::CChatMessage>();
    qorex::QXProperty* bag = record->GetSubParam();
    bag->SetChar("to_jid", toJid);
    bag->SetChar("chat_type", chatType);
    bag->SetChar("content_type", contentType);
    const qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    const Alliance alliance = ownAlliance();
    qorex::Cjson body;
    body.SetValueStr("type", std::to_string(msgType));
    // The receiver compares this value with the authenticated address, so a record built while the
    // store's own address is empty is refused by senderBlock.
    body.SetValueStr("JID", qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID"));
    body.SetValueStr("Name", a->GetStringParam("Name"));
    body.SetValueStr("Uid", std::to_string(a->GetInt64Param("ID")));
    body.SetValueStr("Icon", std::to_string(a->GetIntParam("Icon")));
    body.SetValueStr("Msg", content);
    body.SetValueStr("Avatar", a->GetStringParam("Avatar"));
    body.SetValueStr("AllianceID", std::to_string(alliance.id));
    // The abbreviation travels under AllianceName; the full name is sent only for recruit
    // messages, under its own key.
    body.SetValueStr("AllianceName", alliance.abbr);
    body.SetValueStr("GodID", std::to_string(a->GetIntParam("GodID")));
    if (msgType == RECRUIT_NTF) body.SetValueStr("Recruit_Alliance_Name", alliance.name);
    body.SetValueStr("VIP", vipText());
    if (!subject.empty()) body.SetValueStr("ExpandData", subject);
    // Only private messages are stamped here from the device clock, in whole seconds: 1500 ms
    // becomes 1.
    if (chatType == "P2P") {
        const int now = static_cast<int>(script::clock().nowMs() / 1000);
        bag->SetInt("time_stamp", now);
        bag->SetInt("send_time", now);
    }
    bag->SetChar("body", body.toString());
    return record;
}

bool KZ_Chat_DoSendMessage(const std::string& toJid, const std::string& chatType,
                           const std::string& contentType, const std::string& content,
                           const std::string& subject, int msgType) {
    // The mute is tested before anything is built. Its end comes in milliseconds and is divided by
    // 1000 for the formatter, which takes seconds.
    if (const auto [muted, endMs] = Chat_Helper_GetAccountMuteStatus(); muted) {
        TipsManager_ShowTips(GameTextStringReplace(
            GetGameTextChar("LC_CHAT_channe_muted"),
            GetFormatTimeYMDHMString(static_cast<double>(endMs / 1000), "/"), 1));
        return false;
    }
    const auto record =
        KZ_Chat_DoCreateMessage(toJid, chatType, contentType, content, subject, msgType);
    if (!record) {
        script::log().info("chat: the message could not be built");
        return false;
    }
    if (!qorex::CKZChatSdkHandler::GetInstance()->SendChatMessage(*record->GetSubParam())) {
        // Chat is reconnecting and enough is waiting already: the text stays with the player.
        TipsManager_ShowTips(GetGameTextChar("LC_CHAT_not_connected"));
        return false;
    }
    return true;
}

bool KZ_Chat_DoSendP2PTextMessage(const std::string& toCid, const std::string& body,
                                  const std::string& subject, int msgType) {
    return KZ_Chat_DoSendMessage(toCid, "P2P", "TXT", body, subject, msgType);
}

// The "P2G" type leaves the record without time_stamp and send_time, which the builder sets for
// "P2P" alone.
bool KZ_Chat_DoSendP2GTextMessage(const std::string& toGcid, const std::string& body,
                                  const std::string& subject, int msgType) {
    return KZ_Chat_DoSendMessage(toGcid, "P2G", "TXT", body, subject, msgType);
}

// Sends a JSON text inside a JSON text: the inner card becomes the Msg of an ordinary recruit
// message. The builder repeats the alliance name in the outer body, and that is where the decoder
// reads it.
bool Chat_PrivateRecruitMsg(int64_t recvUid) {
    const qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    const std::string own = KZChat_AddressOf(a->GetInt64Param("ID"));
    const std::string to = KZChat_AddressOf(recvUid);
    const Alliance alliance = ownAlliance();
    qorex::Cjson inner;
    inner.SetValueStr("Recruit_Alliance_Name", alliance.name);
    inner.SetValueStr("type", std::to_string(RECRUIT_NTF));
    inner.SetValueStr("Name", a->GetStringParam("Name"));
    inner.SetValueStr("Uid", std::to_string(a->GetInt64Param("ID")));
    inner.SetValueStr("Icon", std::to_string(a->GetIntParam("Icon")));
    inner.SetValueStr("AllianceID", std::to_string(alliance.id));
    inner.SetValueStr("AllianceName", alliance.abbr);
    inner.SetValueStr("GodID", std::to_string(a->GetIntParam("GodID")));
    inner.SetValueStr("JID", own);
    inner.SetValueStr("VIP", vipText());
    if (Chat_Helper_FindJidInBlacklist(to).first) return false;
    // The send's result is not passed on, so true means the player is not blocked, not that the
    // card went out; a muted sender still sees the mute tip.
    KZ_Chat_DoSendP2PTextMessage(to, inner.toString(), "", RECRUIT_NTF);
    return true;
}

// Builds its record by hand instead of through KZ_Chat_DoSendMessage, so a mute does not stop it
// and a failed send shows no tip. The decoder has no case for this type and refuses it, so it does
// not become a chat line.
void KZ_Chat_OnFakePingMsg(const std::string& toJid) {
    const qorex::CAccountData* a = qorex::CAccountData::GetInstance();
    qorex::CChatMessage record;
    qorex::QXProperty* bag = record.GetSubParam();
    bag->SetChar("to_jid", toJid);
    bag->SetChar("chat_type", "P2G");
    bag->SetChar("content_type", "TXT");
    bag->SetChar("subject", "");
    const int allianceId = a->GetIntParam("AllianceID");
    qorex::Cjson body;
    body.SetValueStr("type", std::to_string(FAKE_PING_MESSAGE));
    body.SetValueStr("JID", qorex::CChatManager::GetInstance()->GetProperty()->GetChar("JID"));
    body.SetValueStr("Name", a->GetStringParam("Name"));
    body.SetValueStr("Uid", std::to_string(a->GetInt64Param("ID")));
    body.SetValueStr("Icon", std::to_string(a->GetIntParam("Icon")));
    body.SetValueStr("Msg", "");
    body.SetValueStr("AllianceID", std::to_string(allianceId));
    body.SetValueStr("AllianceName", allianceId != 0 ? a->GetStringParam("AllianceAbbr") : "");
    bag->SetChar("body", body.toString());
    qorex::CKZChatSdkHandler::GetInstance()->SendChatMessage(*bag);
}

// Callers must drop the record on false, because the bag may be partly filled by then: a rally
// message without a local text already has its sender fields and BodyType set.
bool KZ_Chat_ParseMessage(qorex::CChatMessage& message) {
    qorex::QXProperty& bag = *message.GetSubParam();
    const std::string body = qorex::ChatBodyBound(bag.GetChar("body"));
    // Read as the chat service's guard reads it: only a JSON object from the first byte was
    // vouched (the JSON reader would skip a leading byte-order mark or space).
    if (body.empty() || body.front() != '{' || body.find("\"type\"") == std::string::npos)
        return false;
    const auto json = qorex::Cjson::Create(body);
    if (!json || !json->IsObject()) return false;
    const std::optional<int64_t> type = number(json->GetValueStr("type"));
    // The type travels as text; one that is missing, not a whole number or zero ends the decoding
    // before any case is tried.
    if (!type || *type == 0) return false;
    bag.SetInt("local_id", qorex::CChatManager::GetInstance()->GetLocalMessageID());
    const std::string msg = ChatMarkup_BoundBody(json->GetValueStr("Msg"));
    const std::string expand = json->GetValueStr("ExpandData");
    switch (*type) {
        case RED_BAG_CHAT_NTF: {
            const std::string gift = json->GetValueStr("GiftID"), img = json->GetValueStr("Img");
            if (gift.empty() || img.empty() || !senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", RED_BAG_CHAT_NTF);
            bag.SetChar("GiftID", gift);
            bag.SetChar("Img", img);
            // The line shown is the receiver's own game text; any Msg in the body is ignored for
            // this type.
            bag.SetChar("Msg", GetGameTextChar("LC_CHAT_package_Chat"));
            return true;
        }
        case NORMAL_MESSAGE:
            if (msg.empty() || !senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", NORMAL_MESSAGE);
            bag.SetChar("Msg", msg);
            return true;
        case SHARE_POS_MESSAGE: {
            const std::vector<std::string> p = StringSplite(expand, "#");
            // "12#340#95" gives zone 12, X 340 and Y 95. The size test also protects the three
            // index reads below. A part that is not a number passes and becomes 0 through peerInt.
            if (std::count(expand.begin(), expand.end(), '#') != 2 || p.size() != 3) return false;
            if (!senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", SHARE_POS_MESSAGE);
            bag.SetChar("Msg", msg);
            bag.SetChar("PositionInfo", expand);
            bag.SetInt("Zone", peerInt(p[0]));
            bag.SetInt("X", peerInt(p[1]));
            bag.SetInt("Y", peerInt(p[2]));
            return true;
        }
        case SHARE_MAIL_MESSAGE: {
            // "<report's title>#<replay id>": the title may hold "#" itself, the id never does.
            const size_t hash = expand.rfind('#');
            if (hash == std::string::npos) return false;
            const std::optional<int64_t> replay = number(expand.substr(hash + 1));
            if (!replay || *replay <= 0) return false;
            if (!senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", SHARE_MAIL_MESSAGE);
            bag.SetChar("Msg", msg);
            bag.SetChar("MailInfo", expand.substr(0, hash));
            bag.SetInt64("ReplayID", *replay);
            return true;
        }
        case RALLY_CHAT_NTF: {
            // The sender block must come first, because the text below is built from the
            // sender_name it writes.
            if (!senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", RALLY_CHAT_NTF);
            const std::string text =
                template1("LC_ALLIANCE_Fight_together", bag.GetChar("sender_name"));
            if (text.empty()) return false;
            bag.SetChar("Msg", text);
            return true;
        }
        case RECRUIT_NTF: {
            if (!senderBlock(*json, bag)) return false;
            bag.SetInt("BodyType", RECRUIT_NTF);
            const std::string name = json->GetValueStr("Recruit_Alliance_Name");
            // An alliance id of 0 also covers one that was unreadable or out of range, since
            // peerInt maps those to 0. A recruit message needs the id, the abbreviation and the
            // full name.
            if (name.empty() || bag.GetInt("sender_allianceID") == 0 ||
                bag.GetChar("sender_allianceName").empty())
                return false;
            bag.SetChar("Recruit_Alliance_Name", name);
            const std::string text = GetGameTextChar("LC_CHAT_Forces_Alliance_recruit");
            if (text.empty() || text == "LC_CHAT_Forces_Alliance_recruit") return false;
            // The private recruit card's inner JSON arrives as Msg; putting the local text here
            // keeps that raw JSON off the screen.
            bag.SetChar("Msg", text);
            return true;
        }
        default:
            return false;
    }
}
