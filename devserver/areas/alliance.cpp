// Alliances of the development server: founding, joining (at once or by application), invitations,
// leaving, kicks, ranks and permissions, leadership, disbanding, profile and description changes,
// recruitment settings, applications and the player search. Every change is checked against the
// asker's own rank and permissions here, whatever the client showed, and each one sends its notices
// to every member online. The "alliances" seed document and the players' AllianceID are kept in
// step, so the other areas see the same alliances.
#include "devserver/areas/alliance.h"
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/PlayerText.h"
#include "devserver/World.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/ui/options/UserOption_language/LanguageRows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devserver {
namespace {

// One person on an alliance's list. Rank runs from 1 for a newcomer to 5 for the owner. The
// permissions start as a copy of the rank's defaults and can then differ from them, since the
// owner may grant a member their own set; permission checks read this list and not the rank.
struct Member {
    int64_t id = 0;
    int rank = 1;
    std::vector<int> perms;
};

// The brief is both what clients are sent and the working record. Its member count, land count,
// power and owner's name are derived values that refresh() works out again, so a change to the
// members or the owner must be followed by that call. Applications stay in the order they were
// filed.
struct Alliance {
    protocol::AllianceBriefInfo brief;
    std::vector<Member> members;
    std::vector<protocol::AllianceJoinApply> applications;
};

// The live state, filled once from the seed document by state(). The map keeps an alliance at the
// same address until it is erased, so a pointer to one outlives the founding of others. nextId
// stays above every id in the map.
struct AllianceWorld {
    bool seeded = false;
    std::map<int, Alliance> alliances;
    std::map<int64_t, std::set<int>> invitations;  // user -> alliances that invited the user
    int nextId = 100;
};

const nlohmann::json& allianceSettings(World& world) {
    return world.doc("alliance");
}

// The default permissions of a rank. JSON object keys are strings, so rank 4 is looked up as "4";
// a rank the table does not list gives an empty set, which means membership without any special
// right.
std::vector<int> rankPermissions(World& world, int rank) {
    const nlohmann::json& table = allianceSettings(world)["rankPermissions"];
    std::vector<int> out;
    if (table.is_object() && table.contains(std::to_string(rank)))
        for (const auto& p : table[std::to_string(rank)]) out.push_back(p.get<int>());
    return out;
}

// What the owner may grant a member of a rank.
std::vector<int> grantable(World& world, int rank) {
    const nlohmann::json& table = allianceSettings(world)["grantable"];
    std::vector<int> out;
    if (table.is_object() && table.contains(std::to_string(rank)))
        for (const auto& p : table[std::to_string(rank)]) out.push_back(p.get<int>());
    return out;
}

// The fallback stands in when the settings do not have the key, so a price missing from them
// counts as whatever the caller passes, which is 0 for the costs here.
int allianceSetting(World& world, const char* name, int fallback) {
    return allianceSettings(world).value(name, fallback);
}

// The description and the recruitment text, in characters, as their pages count them (and so in
// bytes, four a character at most); an alliance's name, as the create page's rule says ("3 to 16
// characters").
constexpr size_t kAllianceTextMax = 500;
// A UTF-8 character takes at most 4 bytes, so 500 characters fit in 2000 bytes and a longer text
// can be turned away by its size before it is scanned.
constexpr size_t kAllianceTextMaxBytes = 4 * kAllianceTextMax;
constexpr size_t kAllianceNameMin = 3, kAllianceNameMax = 16;

// Counts UTF-8 characters by skipping continuation bytes, the ones whose top bits are 10. An e
// with an acute accent is the bytes C3 A9: C3 is counted, A9 masked with C0 gives 80 and is not,
// so the result is 1.
size_t chars(const std::string& text) {
    size_t n = 0;
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::string lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of non-ASCII text are wherever char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An alliance's language as the client sends it: a language code it offers (the Create tab's) or
// a national flag's number (the profile page's flag), as LanguageRows.h lists them.
bool allianceLangOffered(const std::string& lang) {
    if (std::find(kUserOptionLanguageCodes.begin(), kUserOptionLanguageCodes.end(), lang) !=
        kUserOptionLanguageCodes.end())
        return true;
    // The whole string must be the number: "12" leaves end at the end of the text, "12x" stops at
    // the x and is refused, and an empty string gives an error instead of a number. from_chars
    // takes no leading plus sign or space either.
    int flag = 0;
    const auto [end, error] = std::from_chars(lang.data(), lang.data() + lang.size(), flag);
    return error == std::errc() && end == lang.data() + lang.size() && flag >= 1 &&
           flag <= K_MAX_LANG_NUMBER;
}

// An alliance's name of 3 to 16 showable characters, its abbreviation of 3.
bool allianceNameAllowed(const std::string& name) {
    return chars(name) >= kAllianceNameMin && chars(name) <= kAllianceNameMax &&
           isShowableText(name);
}
bool allianceTagAllowed(const std::string& abbr) {
    return chars(abbr) == 3 && isShowableText(abbr);
}

// The refusal text of an alliance's description or recruitment text: none for one that may be
// kept (within its bound, in bytes and characters, and showable with its line breaks), else the
// length's text of its page, or that it cannot be done.
std::optional<TextKey> allianceTextFault(const std::string& text, TextKey tooLong) {
    // The cheap byte test comes first so that an oversized text is not walked through. The
    // character count below still matters: 600 ASCII letters are only 600 bytes and pass here, but
    // are over the 500 characters allowed.
    if (text.size() > kAllianceTextMaxBytes) return tooLong;
    if (!isShowableText(text, /*lineBreaks=*/true)) return TextKey("LC_ALERT_bad_request");
    if (chars(text) > kAllianceTextMax) return tooLong;
    return std::nullopt;
}

// Declared ahead of their bodies because state() calls refresh() on the seeded alliances and
// refresh() ends in mirror().
void mirror(World& world, const Alliance& a);
void refresh(World& world, Alliance& a);

// Gives the area's state and fills it on first use. Handlers reach the alliances through here or
// through findAlliance(), so whichever request comes first does the seeding. The flag is set
// before the list is looked at, so a document without a list is not tried again.
AllianceWorld& state(World& world) {
    AllianceWorld& s = world.areaState<AllianceWorld>();
    if (s.seeded) return s;
    s.seeded = true;
    const nlohmann::json& list = world.doc("alliances")["alliances"];
    if (!list.is_array()) return s;
    for (const auto& j : list) {
        Alliance a;
        protocol::AllianceBriefInfo& b = a.brief;
        b.set_allianceid(j.value("AllianceID", 0));
        b.set_name(j.value("Name", ""));
        b.set_abbr(j.value("Abbr", ""));
        b.set_logo(j.value("logo", 1));
        b.set_glory(j.value("glory", 0));
        b.set_owner(j.value("leader", int64_t{0}));
        b.set_lang(j.value("Lang", "en"));
        b.set_desc(j.value("Desc", ""));
        if (j.contains("Recruit")) b.mutable_recruit()->set_recruitcontent(j.value("Recruit", ""));
        b.set_god(j.value("God", 1));
        b.set_openstatus(j.value("OpenStatus", ALLIANCE_OPEN));
        b.set_maxmembercnt(allianceSetting(world, "maxMembers", 50));
        b.set_level(1);
        const nlohmann::json ranks = j.value("ranks", nlohmann::json::object());  // by member
        if (j.contains("members"))
            for (const auto& m : j["members"]) {
                const int64_t id = m.get<int64_t>();
                // The owner gets rank 5 whatever the "ranks" table says, which keeps ownership and
                // the top rank together. Any other member not named in that table starts at rank
                // 1.
                const int rank = id == b.owner() ? 5 : ranks.value(std::to_string(id), 1);
                a.members.push_back({id, rank, rankPermissions(world, rank)});
            }
        // Keeps new ids clear of seeded ones: a seeded id of 250 moves nextId to 251, while ids
        // below 100 leave it at 100. The id is read before the alliance is moved into the map, and
        // an id seen twice keeps its first entry.
        s.nextId = std::max(s.nextId, b.allianceid() + 1);
        s.alliances.emplace(b.allianceid(), std::move(a));
    }
    // The seeded alliances' counts, power and leader's name, as a change would give them.
    for (auto& [id, a] : s.alliances) refresh(world, a);
    return s;
}

// Null for an unknown id. The pointer is good until that alliance is erased, which happens in
// onDismiss().
Alliance* findAlliance(World& world, int id) {
    auto& all = state(world).alliances;
    const auto it = all.find(id);
    return it == all.end() ? nullptr : &it->second;
}

// The pointer goes into the members vector, so adding or removing any member can leave it
// dangling. Callers copy the id out first when they still need it after such a change.
Member* findMember(Alliance& a, int64_t userId) {
    for (auto& m : a.members)
        if (m.id == userId) return &m;
    return nullptr;
}

// The player's alliance: the record's AllianceID when that alliance lists the player (a record
// may carry an id whose list does not name it).
int allianceOf(World& world, int64_t userId) {
    // Both sides must agree, the player's record and the alliance's member list. A record naming
    // alliance 100 while that list lacks the player gives 0, so the player counts as free to join
    // or found one.
    const nlohmann::json* p = world.player(userId);
    const int id = p ? p->value("AllianceID", 0) : 0;
    Alliance* a = id ? findAlliance(world, id) : nullptr;
    return a && findMember(*a, userId) ? id : 0;
}

bool holds(const Member& m, int permission) {
    return std::find(m.perms.begin(), m.perms.end(), permission) != m.perms.end();
}

// The asker's alliance and own member record when the asker holds the permission (0: any member).
struct Asker {
    // Both pointers are set or both are null, so testing one of them is enough. They lead into the
    // live state, and changes made through them are changes to the alliance itself.
    Alliance* alliance = nullptr;
    Member* member = nullptr;
};
// The common gate of the member actions. It looks the asker up from the session and not from the
// request body, so a client cannot act under another id. Not being a member and lacking the
// permission give the same empty result.
Asker asker(Context& ctx, int permission) {
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    Alliance* a = findAlliance(world, allianceOf(world, me));
    Member* m = a ? findMember(*a, me) : nullptr;
    if (!m || (permission != 0 && !holds(*m, permission))) return {};
    return {a, m};
}

// Writes the record first and syncs the chat rooms second, so the sync runs against the new
// membership. The member list has to be changed separately by the caller; when joining, the player
// must be on it before this call, or allianceOf() still answers 0.
void setPlayerAlliance(Context& ctx, int64_t userId, int allianceId) {
    if (nlohmann::json* p = ctx.world().player(userId)) (*p)["AllianceID"] = allianceId;
    chat::SyncChatRooms(ctx, userId);
}

// A member's name: a player's own, or for one who does not play here (a seeded leader) the name
// of the world's city.
std::string memberName(World& world, int64_t id) {
    if (const nlohmann::json* p = world.player(id)) return p->value("Name", "");
    if (const nlohmann::json* c = world.city(id)) return c->value("name", "");
    return {};
}

// The tiles the alliance holds, as its territory list names them.
int landCount(World& world, int allianceId) {
    const nlohmann::json& territory = world.doc("alliance_extras")["territory"];
    const auto held = territory.find(std::to_string(allianceId));
    // A missing entry simply means no land. find() on a JSON value that is not an object also
    // gives end(), so an absent or empty territory table ends here too.
    if (held == territory.end()) return 0;
    const auto tiles = held->find("tiles");
    return tiles != held->end() && tiles->is_array() ? static_cast<int>(tiles->size()) : 0;
}

// Recomputes the derived fields of the brief and copies the result to the shared document. Call it
// after a change to the members, owner, name, abbreviation or logo; without it the clients and the
// other areas keep reading old values.
void refresh(World& world, Alliance& a) {
    protocol::AllianceBriefInfo& b = a.brief;
    b.set_landcount(landCount(world, b.allianceid()));
    b.set_membercnt(static_cast<int>(a.members.size()));
    int64_t power = 0;
    for (const auto& m : a.members) {
        const nlohmann::json* p = world.player(m.id);
        // Only members with a player record add power. A seeded leader who exists merely as a city
        // counts as a member but adds nothing to the sum.
        if (p) power += p->value("Power", int64_t{0});
        if (m.id == b.owner()) b.set_ownername(memberName(world, m.id));
    }
    b.set_power(power);
    mirror(world, a);
}

// The summary the other areas read from the "alliances" document.
void mirror(World& world, const Alliance& a) {
    nlohmann::json& list = world.doc("alliances")["alliances"];
    if (!list.is_array()) list = nlohmann::json::array();
    // Looks for the alliance's own entry and adds one if there is none, as for a newly founded
    // alliance. The fields below are overwritten and the rest of the entry is left as it was. The
    // pointer stays good because nothing is added to the list after it is taken.
    nlohmann::json* entry = nullptr;
    for (auto& j : list)
        if (j.value("AllianceID", 0) == a.brief.allianceid()) entry = &j;
    if (!entry) {
        list.push_back(nlohmann::json::object());
        entry = &list.back();
    }
    (*entry)["AllianceID"] = a.brief.allianceid();
    (*entry)["Name"] = a.brief.name();
    (*entry)["Abbr"] = a.brief.abbr();
    (*entry)["logo"] = a.brief.logo();
    (*entry)["glory"] = a.brief.glory();
    (*entry)["leader"] = a.brief.owner();
    nlohmann::json members = nlohmann::json::array();
    for (const auto& m : a.members) members.push_back(m.id);
    (*entry)["members"] = members;
}

void unmirror(World& world, int allianceId) {
    nlohmann::json& list = world.doc("alliances")["alliances"];
    if (!list.is_array()) return;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->value("AllianceID", 0) == allianceId) {
            // Erasing from a JSON array invalidates the iterator, so the function must return here
            // and not go on with the loop.
            list.erase(it);
            return;
        }
}

// Sends to those on the member list at the moment of the call. Whether a person who is leaving
// hears the notice therefore depends on calling this before or after the removal.
void pushAll(Context& ctx, const Alliance& a, int command,
             const google::protobuf::MessageLite& body) {
    for (const auto& m : a.members) ctx.push(m.id, command, body);
}

// Builds a member's entry for the client. Someone without a player record still gets id, rank,
// permissions and a name; the remaining fields are then left unset.
protocol::AllianceMember memberRecord(World& world, const Member& m) {
    protocol::AllianceMember out;
    out.set_userid(m.id);
    out.set_rank(m.rank);
    for (const int p : m.perms) out.add_permissions(p);
    out.set_name(memberName(world, m.id));
    if (const nlohmann::json* p = world.player(m.id)) {
        out.set_power(p->value("Power", 0));
        out.set_icon(p->value("Icon", 0));
        out.set_lastofflinetime(p->value("LastOfflineTime", int64_t{0}));
        out.mutable_pos()->set_serverid(p->value("LocationServerID", 1));
        out.mutable_pos()->mutable_pos()->set_xpos(p->value("XPos", 0));
        out.mutable_pos()->mutable_pos()->set_ypos(p->value("YPos", 0));
        out.set_avatar(pictureOf(*p));
    }
    return out;
}

// The one way into an existing alliance, shared by open joining, accepted invitations and accepted
// applications. It checks nothing, so the caller must have made sure that the player is free and
// that there is room.
void addMember(Context& ctx, Alliance& a, int64_t userId) {
    World& world = ctx.world();
    a.members.push_back({userId, 1, rankPermissions(world, 1)});
    setPlayerAlliance(ctx, userId, a.brief.allianceid());
    // Once in an alliance, the player has no use for other invitations or pending applications, so
    // all of them go, in every alliance. References into the player's invitation set, or iterators
    // into any application list, must not be used after this call.
    state(world).invitations.erase(userId);
    for (auto& [id, other] : state(world).alliances)
        other.applications.erase(
            std::remove_if(other.applications.begin(), other.applications.end(),
                           [&](const auto& x) { return x.userid() == userId; }),
            other.applications.end());
    refresh(world, a);
    protocol::UserAllianceNtfInfo ntf;
    ntf.set_userid(userId);
    // The newcomer is left out of this notice because the caller tells them through answerJoin().
    for (const auto& m : a.members)
        if (m.id != userId) ctx.push(m.id, JOIN_ALLIANCE_NTF, ntf);
}

// A member gone by leaving or a kick: every member, the one removed included, hears it.
void removeMember(Context& ctx, Alliance& a, int64_t userId) {
    World& world = ctx.world();
    protocol::UserAllianceNtfInfo ntf;
    ntf.set_userid(userId);
    // Sent before the erase, since pushAll() walks the member list: the other way round, the
    // person removed would hear nothing.
    pushAll(ctx, a, QUIT_ALLIANCE_NTF, ntf);
    a.members.erase(std::remove_if(a.members.begin(), a.members.end(),
                                   [&](const Member& m) { return m.id == userId; }),
                    a.members.end());
    setPlayerAlliance(ctx, userId, 0);
    refresh(world, a);
}

// Uses "at least" and not "equal", so an alliance seeded with more members than the limit also
// counts as full.
bool full(const Alliance& a) {
    return static_cast<int>(a.members.size()) >= a.brief.maxmembercnt();
}

// A join can be settled by someone other than the joiner. When the joiner made the request, the
// answer is a reply; when a member accepts an application, the session belongs to that member, so
// the answer is pushed to the applicant. The apply flag tells a filed application from an actual
// entry.
void answerJoin(Context& ctx, int64_t userId, int allianceId, bool apply, bool toAsker) {
    protocol::AllianceAckInfo ack;
    ack.set_allianceid(allianceId);
    ack.set_apply(apply);
    if (toAsker) {
        ctx.reply(JOIN_ALLIANCE_ACK, ack);
    } else {
        ctx.push(userId, JOIN_ALLIANCE_ACK, ack);
    }
}

// Why an alliance (other than `except`) may not take this name and tag, or nothing when it may:
// the rule of each, then another alliance holding one that reads alike.
std::optional<TextKey> nameOrTagRefusal(World& world, const std::string& name,
                                        const std::string& abbr, int except) {
    if (!allianceNameAllowed(name)) return TextKey("LC_ALLIANCE_Create_fullname_text1");
    if (!allianceTagAllowed(abbr)) return TextKey("LC_ALLIANCE_Create_tag_text1");
    for (const auto& [id, a] : state(world).alliances) {
        // Skips the alliance being edited, so that keeping its own name or tag is not taken as a
        // clash with itself.
        if (id == except) continue;
        if (namesReadAlike(a.brief.name(), name))
            return TextKey("LC_ALLIANCE_Create_fullname_text2");
        // Tags are compared without regard to case, so with "ABC" in use, "abc" is refused as
        // well.
        if (lower(a.brief.abbr()) == lower(abbr)) return TextKey("LC_ALLIANCE_Create_tag_text2");
    }
    return std::nullopt;
}

// Points into the player's own record, so the caller can check the balance and write the new one
// in the same place. Null when there is no such player, which callers treat like too small a
// balance.
nlohmann::json* diamondsOf(World& world, int64_t userId) {
    nlohmann::json* p = world.player(userId);
    return p ? &(*p)["resources"][std::to_string(RES_DIAMOND)] : nullptr;
}

// ---------------------------------------------------------------------------------------------

void onMembers(Context& ctx, const std::string& body) {
    protocol::SpecAlliance ask;
    if (!parseBody(ask, body, "SpecAlliance")) return;
    const Asker me = asker(ctx, 0);
    // The request names an alliance, but only the asker's own one is answered. Any other id is
    // refused, so member lists are not shown to outsiders.
    if (!me.alliance || me.alliance->brief.allianceid() != ask.allianceid()) {
        ctx.refuse(ALLIANCE_MEMBER_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    protocol::AllianceMemberAckInfo ack;
    *ack.mutable_brief() = me.alliance->brief;
    for (const auto& m : me.alliance->members) *ack.add_members() = memberRecord(ctx.world(), m);
    ctx.reply(ALLIANCE_MEMBER_ACK, ack);
}

// Open to anyone, member or not. Alliances set to hidden are left out; the other recruitment
// settings do not matter here.
void onListAlliance(Context& ctx, const std::string&) {
    protocol::AllianceListInfo ack;
    for (const auto& [id, a] : state(ctx.world()).alliances)
        if (a.brief.openstatus() != ALLIANCE_HIDE) *ack.add_list() = a.brief;
    ctx.reply(ALLIANCE_LIST_ACK, ack);
}

void onCreate(Context& ctx, const std::string& body) {
    protocol::CreateAllianceInfo ask;
    if (!parseBody(ask, body, "CreateAllianceInfo")) return;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    if (me == 0 || allianceOf(world, me) != 0) {
        ctx.refuse(CREATE_ALLIANCE_REQ, kCodeRefused, "LC_ALLIANCE_guild_Invite_prompt_2");
        return;
    }
    if (const std::optional<TextKey> why = nameOrTagRefusal(world, ask.name(), ask.abbr(), 0)) {
        ctx.refuse(CREATE_ALLIANCE_REQ, kCodeRefused, *why);
        return;
    }
    if (!allianceLangOffered(ask.lang())) {
        ctx.refuse(CREATE_ALLIANCE_REQ, kCodeRefused, "LC_OTHER_Setting_language_invalid");
        return;
    }
    // Payment is the last of the checks, so a refusal for the name, tag or language costs nothing.
    // From the deduction on there is no refusal left that would call for a refund.
    nlohmann::json* diamonds = diamondsOf(world, me);
    const int cost = allianceSetting(world, "createCost", 0);
    if (!diamonds || diamonds->get<int64_t>() < cost) {
        ctx.refuse(CREATE_ALLIANCE_REQ, kCodeNotEnoughDiamonds, "LC_COMMON_Not_enough_diamond");
        return;
    }
    *diamonds = diamonds->get<int64_t>() - cost;
    AllianceWorld& s = state(world);
    Alliance a;
    protocol::AllianceBriefInfo& b = a.brief;
    b.set_allianceid(s.nextId++);
    b.set_name(ask.name());
    b.set_abbr(ask.abbr());
    // A logo outside 1 to 8 becomes 1 here, so 9 gives logo 1. onChangeInfo() refuses such a
    // number instead.
    b.set_logo(ask.logo() >= 1 && ask.logo() <= 8 ? ask.logo() : 1);
    b.set_lang(ask.lang());
    b.set_desc(ask.desc());
    b.set_owner(me);
    b.set_maxmembercnt(allianceSetting(world, "maxMembers", 50));
    b.set_level(1);
    b.set_openstatus(ALLIANCE_OPEN);
    if (const nlohmann::json* p = world.player(me)) b.set_god(p->value("GodID", 0));
    a.members.push_back({me, 5, rankPermissions(world, 5)});
    // Copied before the move below, because b refers to the brief inside a, and a must not be
    // relied on once it has been moved from.
    const int id = b.allianceid();
    // Listed before the founder's rooms are brought in step: they follow the member list.
    Alliance& made = s.alliances.emplace(id, std::move(a)).first->second;
    setPlayerAlliance(ctx, me, id);
    s.invitations.erase(me);
    // Works on the stored alliance and not on the local one, and before the reply, so that the
    // brief sent back already has its count of 1, the founder's power and name.
    refresh(world, made);
    protocol::CreateAllianceAckInfo ack;
    *ack.mutable_info() = made.brief;
    ctx.reply(CREATE_ALLIANCE_ACK, ack);
}

void onJoin(Context& ctx, const std::string& body) {
    protocol::ApplyJoinAllianceReqInfo ask;
    if (!parseBody(ask, body, "ApplyJoinAllianceReqInfo")) return;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    Alliance* a = findAlliance(world, ask.allianceid());
    if (me == 0 || allianceOf(world, me) != 0 || !a) {
        ctx.refuse(JOIN_ALLIANCE_REQ, kCodeRefused, "LC_ALLIANCE_guild_Invite_prompt_2");
        return;
    }
    // Being full is checked before the recruitment setting, so a full alliance takes no
    // applications either.
    if (full(*a)) {
        ctx.refuse(JOIN_ALLIANCE_REQ, kCodeRefused, "LC_ALLIANCE_guild_is_full");
        return;
    }
    if (a->brief.openstatus() == ALLIANCE_OPEN) {
        addMember(ctx, *a, me);
        answerJoin(ctx, me, a->brief.allianceid(), false, true);
        return;
    }
    // Asking again is harmless: the second request finds the first application, files nothing,
    // notifies nobody and gets the same answer. A player may have applications at several
    // alliances at once; joining one clears the others.
    const bool filed = std::any_of(a->applications.begin(), a->applications.end(),
                                   [&](const auto& x) { return x.userid() == me; });
    if (!filed) {
        // Name, power, levels and the online mark are a snapshot from the time of filing. Those
        // who open the list later see these values, not the player's current ones.
        protocol::AllianceJoinApply apply;
        apply.set_userid(me);
        if (const nlohmann::json* p = world.player(me)) {
            apply.set_name(p->value("Name", ""));
            apply.set_icon(p->value("Icon", 0));
            apply.set_power(p->value("Power", 0));
            apply.set_viplv(p->value("VIP", 0));
            apply.set_senatelv(p->value("Level", 1));
            apply.set_tilecnt(p->value("OwnTiles", 0));
        }
        apply.set_applytime(ctx.nowMs());
        apply.set_isonline(true);
        apply.set_profile(ask.profile());
        a->applications.push_back(apply);
        // Only members who can act on applications are told of a new one.
        for (const auto& m : a->members)
            if (holds(m, PERM_MANAGE_INVITE)) ctx.push(m.id, ALLIANCE_JOIN_APPLY_NTF, apply);
    }
    answerJoin(ctx, me, a->brief.allianceid(), true, true);
}

void onListInvites(Context& ctx, const std::string&) {
    World& world = ctx.world();
    protocol::InviteListInfo ack;
    AllianceWorld& s = state(world);
    // Uses find() because indexing the map would leave an empty set behind for each player who
    // merely looks. An id whose alliance is gone is passed over.
    const auto it = s.invitations.find(ctx.session().userId);
    if (it != s.invitations.end())
        for (const int id : it->second)
            if (Alliance* a = findAlliance(world, id)) *ack.add_list()->mutable_brief() = a->brief;
    ctx.reply(LIST_INVITE_ACK, ack);
}

void onInviteConfirm(Context& ctx, const std::string& body) {
    protocol::ConfirmAllianceInvite ask;
    if (!parseBody(ask, body, "ConfirmAllianceInvite")) return;
    World& world = ctx.world();
    const int64_t me = ctx.session().userId;
    // Indexing makes an empty set for a player without invitations, and count() then gives 0 and
    // leads to the refusal below. The reference dies when addMember() erases the player's entry,
    // so it must not be touched after that call.
    auto& mine = state(world).invitations[me];
    Alliance* a = findAlliance(world, ask.allianceid());
    if (!mine.count(ask.allianceid()) || !a) {
        ctx.refuse(ALLIANCE_INVITE_CONFIRM_REQ, kCodeRefused, "LC_COMMON_no_guild_invite");
        return;
    }
    // Room and membership are checked now, since both may have changed after the invitation went
    // out. They matter only for accepting; a full alliance can still be declined. The invitation
    // is erased further down, so after this refusal it can be tried again.
    if (ask.accept() && (allianceOf(world, me) != 0 || full(*a))) {
        ctx.refuse(ALLIANCE_INVITE_CONFIRM_REQ, kCodeRefused, "LC_ALLIANCE_guild_Invite_prompt_2");
        return;
    }
    mine.erase(ask.allianceid());
    protocol::ConfirmAllianceInvite echo;
    echo.set_accept(ask.accept());
    echo.set_allianceid(ask.allianceid());
    ctx.reply(ALLIANCE_INVITE_CONFIRM_ACK, echo);
    // A refusal of the invitation ends here: the echo is the whole answer and the alliance is not
    // told.
    if (!ask.accept()) return;
    addMember(ctx, *a, me);
    answerJoin(ctx, me, a->brief.allianceid(), false, true);
}

void onQuit(Context& ctx, const std::string&) {
    const Asker me = asker(ctx, 0);
    // The owner cannot walk out, as that would leave an alliance without a leader; they must hand
    // over the leadership or disband. Someone without an alliance gets the same refusal. The order
    // of the test keeps the null member from being read.
    if (!me.alliance || me.alliance->brief.owner() == me.member->id) {
        ctx.refuse(QUIT_ALLIANCE_REQ, kCodeRefused, "LC_ALERT_you_are_alliance_rank_owner");
        return;
    }
    // Copied because me.member points into the vector that is about to be changed.
    const int64_t id = me.member->id;
    Alliance& a = *me.alliance;
    // Unlike a kick, the removal comes before the notice: the one leaving gets the
    // acknowledgement, and only those who remain get the notice.
    a.members.erase(std::remove_if(a.members.begin(), a.members.end(),
                                   [&](const Member& m) { return m.id == id; }),
                    a.members.end());
    setPlayerAlliance(ctx, id, 0);
    refresh(ctx.world(), a);
    ctx.reply(QUIT_ALLIANCE_ACK);
    protocol::UserAllianceNtfInfo ntf;
    ntf.set_userid(id);
    pushAll(ctx, a, QUIT_ALLIANCE_NTF, ntf);
}

// The target of a rank-guarded action: a member of the asker's alliance below the asker's rank.
Member* lowerMember(const Asker& me, int64_t target) {
    if (!me.alliance) return nullptr;
    Member* m = findMember(*me.alliance, target);
    return m && m->rank < me.member->rank ? m : nullptr;
}

void onKick(Context& ctx, const std::string& body) {
    protocol::AllianceSpecUser ask;
    if (!parseBody(ask, body, "AllianceSpecUser")) return;
    const Asker me = asker(ctx, PERM_KICKOUT);
    if (!lowerMember(me, ask.targetid())) {
        ctx.refuse(KICK_ALLIANCE_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    // There is no separate reply: the asker is a member and hears the result through the same
    // notice as the others.
    removeMember(ctx, *me.alliance, ask.targetid());
}

void onModRank(Context& ctx, const std::string& body) {
    protocol::AllianceModRankInfo ask;
    if (!parseBody(ask, body, "AllianceModRankInfo")) return;
    const Asker me = asker(ctx, PERM_MANAGE_RANK);
    Member* target = lowerMember(me, ask.targetid());
    // The new rank must also stay below the asker's, so a rank 4 member can raise someone to 3 at
    // most. Rank 5 cannot be given this way, which leaves onChangeOwner() as the only route to it.
    if (!target || ask.newrank() < 1 || ask.newrank() >= me.member->rank) {
        ctx.refuse(ALLIANCE_MOD_RANK_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    target->rank = ask.newrank();
    // The rank's defaults replace the whole set, so permissions the owner had granted one by one
    // are lost with any change of rank, upwards or downwards.
    target->perms = rankPermissions(ctx.world(), target->rank);
    protocol::AllianceModRankNtf ntf;
    ntf.set_userid(target->id);
    ntf.set_newrank(target->rank);
    for (const int p : target->perms) ntf.add_permissions(p);
    pushAll(ctx, *me.alliance, ALLIANCE_MOD_RANK_NTF, ntf);
}

// False for an empty asker too, so it can be called directly on what asker() returns.
bool ownerAsks(const Asker& me) {
    return me.alliance && me.alliance->brief.owner() == me.member->id;
}

void onListAuthority(Context& ctx, const std::string& body) {
    protocol::ListAllianceAuthorityReq ask;
    if (!parseBody(ask, body, "ListAllianceAuthorityReq")) return;
    if (!ownerAsks(asker(ctx, 0))) {
        ctx.refuse(LIST_ALLIANCE_AUTHORITY_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    protocol::AllianceAuthorityList ack;
    for (const int rank : ask.ranks()) {
        // Ranks outside 1 to 5 are skipped without failing the request, so the answer may hold
        // fewer entries than were asked for.
        if (rank < 1 || rank > 5) continue;
        protocol::AllianceAuthorityInfo* entry = ack.add_list();
        entry->set_rank(rank);
        const std::vector<int> may = grantable(ctx.world(), rank);
        // Lists every permission number below MAXN_PERMISSION with a yes or no, not just the ones
        // that may be granted, so the client gets the full row for each rank.
        for (int p = 1; p < MAXN_PERMISSION; ++p) {
            protocol::AuthorityInfo* info = entry->add_list();
            info->set_authtype(p);
            info->set_authflag(std::find(may.begin(), may.end(), p) != may.end());
        }
    }
    ctx.reply(LIST_ALLIANCE_AUTHORITY_ACK, ack);
}

void onUpdateAuthority(Context& ctx, const std::string& body) {
    protocol::UpdateAllianceAuthority ask;
    if (!parseBody(ask, body, "UpdateAllianceAuthority")) return;
    const Asker me = asker(ctx, 0);
    Member* target = ownerAsks(me) ? lowerMember(me, ask.targetid()) : nullptr;
    const std::vector<int> may = target ? grantable(ctx.world(), target->rank) : std::vector<int>{};
    // The target must be of rank 3 or 4, and every permission asked for must be grantable to that
    // rank; one that is not refuses the whole request. An empty list passes the test and takes all
    // the member's permissions away.
    const bool allowed =
        target && target->rank >= 3 &&
        std::all_of(ask.permissions().begin(), ask.permissions().end(),
                    [&](int p) { return std::find(may.begin(), may.end(), p) != may.end(); });
    if (!allowed) {
        ctx.refuse(UPDATE_ALLIANCE_AUTHORITY_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    target->perms.assign(ask.permissions().begin(), ask.permissions().end());
    // unique() drops only neighbours that are equal, so the list is sorted first: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    std::sort(target->perms.begin(), target->perms.end());
    target->perms.erase(std::unique(target->perms.begin(), target->perms.end()),
                        target->perms.end());
    protocol::UpdateAllianceAuthority ntf;
    ntf.set_targetid(target->id);
    for (const int p : target->perms) ntf.add_permissions(p);
    pushAll(ctx, *me.alliance, UPDATE_ALLIANCE_AUTHORITY_NTF, ntf);
}

void onChangeOwner(Context& ctx, const std::string& body) {
    protocol::AllianceSpecUser ask;
    if (!parseBody(ask, body, "AllianceSpecUser")) return;
    const Asker me = asker(ctx, PERM_TRANSFER_LEADSHIP);
    // Holding the permission is not enough, the asker must be the owner as well. lowerMember()
    // rules out a handover to oneself, which would otherwise end with the owner at rank 4.
    Member* target = ownerAsks(me) ? lowerMember(me, ask.targetid()) : nullptr;
    if (!target) {
        ctx.refuse(CHANGE_ALLIANCE_OWNER_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    World& world = ctx.world();
    // Both ranks and the owner field change together, so that there is still exactly one rank 5
    // member and it is the owner. Each side takes the defaults of the new rank, and earlier
    // individual grants are dropped.
    target->rank = 5;
    target->perms = rankPermissions(world, 5);
    me.member->rank = 4;
    me.member->perms = rankPermissions(world, 4);
    me.alliance->brief.set_owner(target->id);
    // Must follow set_owner(), because the owner's name in the brief and the leader in the shared
    // document are taken from it.
    refresh(world, *me.alliance);
    pushAll(ctx, *me.alliance, CHANGE_ALLIANCE_OWNER_NTF, protocol::AllianceSpecUser());
}

void onDismiss(Context& ctx, const std::string&) {
    const Asker me = asker(ctx, PERM_DISBAND_ALLIANCE);
    if (!ownerAsks(me)) {
        ctx.refuse(DISMISS_ALLIANCE_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    World& world = ctx.world();
    // Copied out because the alliance, and with it everything me points to, is destroyed before
    // the id is used for the last time.
    const int id = me.alliance->brief.allianceid();
    protocol::DismissAllianceInfo ntf;
    ntf.set_allianceid(id);
    // The notice and the clearing of the players' records both walk the member list, so they must
    // come before the erase. Invitations are kept outside the alliance and have to be removed by
    // hand; applications are stored inside it and go with it.
    for (const auto& m : me.alliance->members) ntf.add_users(m.id);
    pushAll(ctx, *me.alliance, DISMISS_ALLIANCE_NTF, ntf);
    for (const auto& m : me.alliance->members) setPlayerAlliance(ctx, m.id, 0);
    for (auto& [user, invited] : state(world).invitations) invited.erase(id);
    state(world).alliances.erase(id);
    unmirror(world, id);
}

void onChangeInfo(Context& ctx, const std::string& body) {
    protocol::AllianceChange ask;
    if (!parseBody(ask, body, "AllianceChange")) return;
    // A request may change the profile, the description or both, and each part needs its own
    // permission. One that changes neither is refused.
    const bool profile = ask.has_name() || ask.has_abbr() || ask.has_logo() || ask.has_lang();
    const Asker me = asker(ctx, 0);
    const bool allowed = me.alliance &&
                         (!ask.has_desc() || holds(*me.member, PERM_CHANGE_ALLIANCE_DESCRIPTION)) &&
                         (!profile || holds(*me.member, PERM_CHANGE_ALLIANCE_PROFILE)) &&
                         (profile || ask.has_desc());
    if (!allowed) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    World& world = ctx.world();
    protocol::AllianceBriefInfo& b = me.alliance->brief;
    // Fields not sent take the present value, so the checks and the price below can treat every
    // request as a complete set.
    const std::string name = ask.has_name() ? ask.name() : b.name();
    const std::string abbr = ask.has_abbr() ? ask.abbr() : b.abbr();
    const int logo = ask.has_logo() ? ask.logo() : b.logo();
    if (const auto fault = allianceTextFault(ask.desc(), "LC_ALERT_description_too_long")) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeRefused, *fault);
        return;
    }
    if (ask.has_lang() && !allianceLangOffered(ask.lang())) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeRefused, "LC_OTHER_Setting_flag_invalid");
        return;
    }
    if (const std::optional<TextKey> why = nameOrTagRefusal(world, name, abbr, b.allianceid())) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeRefused, *why);
        return;
    }
    if (logo < 1 || logo > 8) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeRefused, "LC_ALERT_alliance_logo_invalid");
        return;
    }
    // Only real differences are paid for: sending the present name along with a new logo costs
    // logoCost alone, and a new description is free. The comparison has to be made before the
    // setters below, after which nothing would differ.
    const int cost =
        (name != b.name() ? allianceSetting(world, "nameCost", 0) : 0) +
        (abbr != b.abbr() ? allianceSetting(world, "abbrCost", 0) : 0) +
        (logo != b.logo() ? allianceSetting(world, "logoCost", 0) : 0) +
        (ask.has_lang() && ask.lang() != b.lang() ? allianceSetting(world, "langCost", 0) : 0);
    // Reached only once every other check has passed, so a refused change takes no diamonds. The
    // cost may be 0, but a player record is needed even then.
    nlohmann::json* diamonds = diamondsOf(world, me.member->id);
    if (!diamonds || diamonds->get<int64_t>() < cost) {
        ctx.refuse(CHANGE_ALLIANCE_INFO_REQ, kCodeNotEnoughDiamonds,
                   "LC_COMMON_Not_enough_diamond");
        return;
    }
    *diamonds = diamonds->get<int64_t>() - cost;
    b.set_name(name);
    b.set_abbr(abbr);
    b.set_logo(logo);
    if (ask.has_lang()) b.set_lang(ask.lang());
    if (ask.has_desc()) b.set_desc(ask.desc());
    refresh(world, *me.alliance);
    // The members' messages go on under the new abbreviation.
    for (const auto& m : me.alliance->members) chat::SyncChatFace(world, m.id);
    protocol::SingleInt32 ack;
    ack.set_id(ALLIANCE_MODIFY);
    ctx.reply(CHANGE_ALLIANCE_INFO_ACK, ack);
    // Carries the complete current values, not just the changed ones, so a member's client can
    // replace what it has without knowing which fields were asked for.
    protocol::UpdateAllianceBriefInfo ntf;
    ntf.set_name(b.name());
    ntf.set_abbr(b.abbr());
    ntf.set_lang(b.lang());
    ntf.set_desc(b.desc());
    ntf.set_logo(b.logo());
    ntf.set_glory(b.glory());
    pushAll(ctx, *me.alliance, UPDATE_ALLIANCE_BRIEF_NTF, ntf);
}

void onManageRecruitment(Context& ctx, const std::string& body) {
    protocol::ManageAllianceRecruit ask;
    if (!parseBody(ask, body, "ManageAllianceRecruit")) return;
    const Asker me = asker(ctx, PERM_MANAGE_INVITE);
    // The range test relies on the order of the enum's values, with ALLIANCE_NOT_OPEN the lowest
    // and ALLIANCE_HIDE the highest.
    if (!me.alliance || ask.open() < ALLIANCE_NOT_OPEN || ask.open() > ALLIANCE_HIDE) {
        ctx.refuse(MANAGE_ALLIANCE_RECRUITMENT_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    if (const auto fault = allianceTextFault(ask.content(), "LC_ALERT_recruit_text_too_long")) {
        ctx.refuse(MANAGE_ALLIANCE_RECRUITMENT_REQ, kCodeRefused, *fault);
        return;
    }
    // Affects later joins only. Applications already filed stay pending, even when the alliance is
    // opened for all.
    me.alliance->brief.set_openstatus(ask.open());
    me.alliance->brief.mutable_recruit()->set_recruitcontent(ask.content());
    protocol::ManageAllianceRecruit echo;
    echo.set_open(ask.open());
    echo.set_content(ask.content());
    ctx.reply(MANAGE_ALLIANCE_RECRUITMENT_ACK, echo);
}

void onListApplications(Context& ctx, const std::string&) {
    const Asker me = asker(ctx, PERM_MANAGE_INVITE);
    if (!me.alliance) {
        ctx.refuse(LIST_ALLIANCE_JOIN_APPLY_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    protocol::AllianceJoinApplyList ack;
    for (const auto& a : me.alliance->applications) *ack.add_list() = a;
    ctx.reply(LIST_ALLIANCE_JOIN_APPLY_ACK, ack);
}

void onManageApplication(Context& ctx, const std::string& body) {
    protocol::ManageAllianceJoinApply ask;
    if (!parseBody(ask, body, "ManageAllianceJoinApply")) return;
    const Asker me = asker(ctx, PERM_MANAGE_INVITE);
    Alliance* a = me.alliance;
    // Without an alliance there is no list to search, so the iterator is an empty one that may not
    // be compared. The test below looks at the alliance first for that reason.
    const auto it = a ? std::find_if(a->applications.begin(), a->applications.end(),
                                     [&](const auto& x) { return x.userid() == ask.targetid(); })
                      : decltype(a->applications.begin()){};
    if (!a || it == a->applications.end() || (ask.opertype() != 0 && ask.opertype() != 1)) {
        ctx.refuse(MANAGE_ALLIANCE_JOIN_APPLY_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    World& world = ctx.world();
    const bool accept = ask.opertype() == 1;
    // The applicant may have joined elsewhere or the last place may have been filled since. The
    // application is still on the list after this refusal, so it can be accepted later or
    // declined.
    if (accept && (allianceOf(world, ask.targetid()) != 0 || full(*a))) {
        ctx.refuse(MANAGE_ALLIANCE_JOIN_APPLY_REQ, kCodeRefused, "LC_ALLIANCE_guild_is_full");
        return;
    }
    // Must come before addMember(), which clears the applicant's entries itself and would leave
    // this iterator invalid. When declining, this is the only removal, and the applicant is not
    // sent anything.
    a->applications.erase(it);
    protocol::DelAllianceJoinApplyInfo gone;
    gone.add_users(ask.targetid());
    gone.set_allianceid(a->brief.allianceid());
    // Tells everyone who manages applications, the asker included, so that the entry disappears
    // from all their lists.
    for (const auto& m : a->members)
        if (holds(m, PERM_MANAGE_INVITE)) ctx.push(m.id, DEL_ALLIANCE_JOIN_APPLY_NTF, gone);
    if (!accept) return;
    addMember(ctx, *a, ask.targetid());
    answerJoin(ctx, ask.targetid(), a->brief.allianceid(), false, false);
}

void onSearch(Context& ctx, const std::string& body) {
    protocol::SearchUsersReq ask;
    if (!parseBody(ask, body, "SearchUsersReq")) return;
    const Asker me = asker(ctx, PERM_MANAGE_INVITE);
    // An empty prefix is refused because every name begins with it.
    if (!me.alliance || ask.prefix().empty()) {
        ctx.refuse(SEARCH_USERS_REQ, kCodeRefused, "LC_HINT_manage_access_text");
        return;
    }
    World& world = ctx.world();
    const std::string prefix = lower(ask.prefix());
    protocol::SearchUsersResult ack;
    const nlohmann::json& players = world.doc("players")["players"];
    if (players.is_array()) {
        for (const auto& p : players) {
            const std::string name = p.value("Name", "");
            // rfind() with position 0 can match only at the start, so this tests for a prefix
            // without searching the rest of the name. Both sides are in lower case: "an" finds
            // "Anna" but not "Joanna".
            if (lower(name).rfind(prefix, 0) != 0) continue;
            protocol::SimpleUser* u = ack.add_users();
            u->set_userid(p.value("ID", int64_t{0}));
            u->set_name(name);
            u->set_icon(p.value("Icon", 0));
            u->set_power(p.value("Power", 0));
            u->set_viplv(p.value("VIP", 0));
            u->set_senatelv(p.value("Level", 1));
            u->set_tilecnt(p.value("OwnTiles", 0));
            u->set_lastofflinetime(p.value("LastOfflineTime", int64_t{0}));
            // Stops at 20 matches, taken in the order of the document and not by closeness, so a
            // short prefix may leave players out.
            if (ack.users_size() >= 20) break;
        }
    }
    ctx.reply(SEARCH_USERS_ACK, ack);
}

void onInvite(Context& ctx, const std::string& body) {
    protocol::AllianceSpecUser ask;
    if (!parseBody(ask, body, "AllianceSpecUser")) return;
    const Asker me = asker(ctx, PERM_MANAGE_INVITE);
    World& world = ctx.world();
    // The target must be known here and in no alliance. Room is not looked at now;
    // onInviteConfirm() checks it when the invitation is accepted.
    if (!me.alliance || !world.player(ask.targetid()) || allianceOf(world, ask.targetid()) != 0) {
        ctx.refuse(ALLIANCE_INVITE_REQ, kCodeRefused, "LC_ALLIANCE_guild_Invite_prompt_2");
        return;
    }
    // The invitations are a set, so inviting the same player twice stores one entry, though the
    // notice goes out each time.
    state(world).invitations[ask.targetid()].insert(me.alliance->brief.allianceid());
    ctx.reply(ALLIANCE_INVITE_ACK);
    protocol::AllianceInviteNtfInfo ntf;
    *ntf.mutable_brief() = me.alliance->brief;
    ntf.set_invitetime(ctx.nowMs());
    ctx.push(ask.targetid(), ALLIANCE_INVITE_NTF, ntf);
}

// The public card of one alliance. There is no membership test, since players look at it before
// they join.
void onRecruit(Context& ctx, const std::string& body) {
    protocol::CommOption ask;
    if (!parseBody(ask, body, "CommOption")) return;
    Alliance* a = findAlliance(ctx.world(), ask.allianceid());
    if (!a) {
        ctx.refuse(ALLIANCE_RECRUIT_REQ, kCodeRefused, "LC_ALERT_alliance_not_found");
        return;
    }
    const protocol::AllianceBriefInfo& b = a->brief;
    protocol::AllianceRecruitInfo ack;
    protocol::RecruitInfo* r = ack.mutable_alliance();
    r->mutable_simplealliance()->set_allianceid(b.allianceid());
    r->mutable_simplealliance()->set_name(b.name());
    r->mutable_simplealliance()->set_abbr(b.abbr());
    r->mutable_simplealliance()->set_logo(b.logo());
    r->set_lang(b.lang());
    r->set_power(static_cast<int>(b.power()));
    r->set_landcount(b.landcount());
    r->set_membercnt(b.membercnt());
    r->set_ownername(b.ownername());
    r->set_openstatus(b.openstatus());
    ack.mutable_bidding()->set_content(b.recruit().recruitcontent());
    ctx.reply(ALLIANCE_RECRUIT_ACK, ack);
}

// Ties each request number to its handler. The handlers are local to this area and are reached
// only through this table, so a new one does nothing until it has a row here.
AreaRegistrar allianceArea("alliance", {
                                           {ALLIANCE_MEMBER_REQ, onMembers},
                                           {ALLIANCE_LIST_REQ, onListAlliance},
                                           {CREATE_ALLIANCE_REQ, onCreate},
                                           {JOIN_ALLIANCE_REQ, onJoin},
                                           {LIST_INVITE_REQ, onListInvites},
                                           {ALLIANCE_INVITE_CONFIRM_REQ, onInviteConfirm},
                                           {QUIT_ALLIANCE_REQ, onQuit},
                                           {KICK_ALLIANCE_REQ, onKick},
                                           {ALLIANCE_MOD_RANK_REQ, onModRank},
                                           {LIST_ALLIANCE_AUTHORITY_REQ, onListAuthority},
                                           {UPDATE_ALLIANCE_AUTHORITY_REQ, onUpdateAuthority},
                                           {CHANGE_ALLIANCE_OWNER_REQ, onChangeOwner},
                                           {DISMISS_ALLIANCE_REQ, onDismiss},
                                           {CHANGE_ALLIANCE_INFO_REQ, onChangeInfo},
                                           {MANAGE_ALLIANCE_RECRUITMENT_REQ, onManageRecruitment},
                                           {LIST_ALLIANCE_JOIN_APPLY_REQ, onListApplications},
                                           {MANAGE_ALLIANCE_JOIN_APPLY_REQ, onManageApplication},
                                           {SEARCH_USERS_REQ, onSearch},
                                           {ALLIANCE_INVITE_REQ, onInvite},
                                           {ALLIANCE_RECRUIT_REQ, onRecruit},
                                       });

}  // namespace

int allianceOfUser(World& world, int64_t userId) {
    return allianceOf(world, userId);
}

// The same rule as asker(), but for any user id instead of the session's. Permission 0 asks only
// whether the user is in an alliance, and a user without one is always told no.
bool alliancePermits(World& world, int64_t userId, int permission) {
    Alliance* a = findAlliance(world, allianceOf(world, userId));
    Member* m = a ? findMember(*a, userId) : nullptr;
    return m && (permission == 0 || holds(*m, permission));
}

// Empty for 0 and for an unknown id, so callers can pass on a player's alliance id without
// checking it first.
std::string allianceAbbrOf(World& world, int allianceId) {
    const Alliance* a = allianceId != 0 ? findAlliance(world, allianceId) : nullptr;
    return a ? a->brief.abbr() : "";
}

// Returns a copy, so the caller may add or remove members while going through it. An unknown
// alliance gives an empty list.
std::vector<int64_t> allianceMemberIds(World& world, int allianceId) {
    std::vector<int64_t> out;
    if (Alliance* a = findAlliance(world, allianceId))
        for (const auto& m : a->members) out.push_back(m.id);
    return out;
}

}  // namespace devserver
