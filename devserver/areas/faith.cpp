// The temple's area of the development server: the god choice, the talent pages and the
// commander's experience. A player without a god (GodID 0 or less) chooses any of the three for
// free: the first choice. A change of god, outside an alliance, takes one god-change item (or its
// price in diamonds); the client then logs out, and the next login's temple notice carries the
// new god. Talent pages (seeded from seed/talents.json by user id, "default" for the others) are
// asked for and changed only with a god; a level costs one point of its page per level, within
// the highest level and the prerequisites of the sample TalentData; a reset gives the page's
// points back and an activation makes a page open at the player's VIP level the page in use,
// each for one talent item (or its price).
#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Buildings.h"
#include "devserver/Costs.h"
#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/SampleTables.h"
#include "devserver/Temple.h"
#include "devserver/World.h"
#include "devserver/chat/ChatService.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace devserver {
namespace {

// Sent as the operate field of SET_FAITH_ACK, so the client can tell a free first choice from a
// paid change.
constexpr int kFirstSetFaith = 1;
constexpr int kResetFaith = 2;
// Item ids handed to pay(): this one for a change of god, the next for resetting a page or putting
// one in use.
constexpr int kGodChangeItem = 716;
constexpr int kTalentItem = 105;
constexpr int kVipFuncTalentPages = 8;
// Counted in bytes, since it is compared with std::string::size(): a name in UTF-8 with multi-byte
// letters reaches the limit with fewer than 32 characters.
constexpr size_t kMaxPageName = 32;

// These ids become the keys of every page's levels when a temple is seeded. A talent left out of
// this list can neither be raised nor satisfy a prerequisite, because onUpgradeFaith looks both up
// among those keys.
const std::vector<int>& talentIds() {
    static const std::vector<int> ids = {201, 202, 203, 204, 205, 207, 208, 209, 210, 212, 213, 214,
                                         215, 216, 217, 218, 219, 101, 102, 103, 105, 106, 107, 108,
                                         109, 111, 112, 113, 114, 115, 116, 117, 119, 120, 121};
    return ids;
}

// Each column is read from the table on its first use and kept by name from then on. A missing
// cell gives -1, which onUpgradeFaith relies on: it means an unknown talent for the highest level,
// and no prerequisite for the prerequisite columns.
int64_t talentColumn(const char* name, int id, int level) {
    static std::map<std::string, std::map<std::pair<int, int>, int64_t>> tables;
    auto it = tables.find(name);
    if (it == tables.end())
        it = tables.emplace(name, sampleTableColumn("TalentData.bin", name, true)).first;
    const auto cell = it->second.find({id, level});
    return cell == it->second.end() ? -1 : cell->second;
}

// point holds the unspent points only. An upgrade moves points into levels and a reset moves them
// back, so the sum of point and all levels stays the same: 10 points with one talent raised to 3
// leaves 7, and a reset makes it 10 again.
struct Page {
    std::string name;
    int point = 0;
    std::map<int, int> levels;
};
// current is a zero-based index into pages. Once templeOf has seeded the entry there is at least
// one page and current is within range; fillTempleInfo indexes with it unchecked.
struct UserTemple {
    std::vector<Page> pages;
    int current = 0;
};
struct TempleAreaState {
    std::map<int64_t, UserTemple> users;
};

// Seeds the user's temple on the first call and returns the same entry afterwards. The reference
// stays good while other users are added, as std::map does not move its elements.
UserTemple& templeOf(Context& ctx) {
    auto& users = ctx.world().areaState<TempleAreaState>().users;
    const int64_t userId = ctx.session().userId;
    if (auto found = users.find(userId); found != users.end()) return found->second;
    UserTemple& u = users[userId];
    const nlohmann::json& players = ctx.world().doc("talents")["players"];
    const std::string key = std::to_string(userId);
    const nlohmann::json& seed = players.contains(key) ? players[key] : players["default"];
    if (seed.is_object()) {
        u.current = seed.value("current", 0);
        for (const auto& p : seed.value("pages", nlohmann::json::array())) {
            Page page{p.value("name", std::string()), p.value("point", 0), {}};
            // The seed gives a page its name and free points but no levels, so every talent starts
            // at 0 and has an entry to be found later.
            for (int id : talentIds()) page.levels[id] = 0;
            u.pages.push_back(std::move(page));
        }
    }
    // Without this fallback page the clamp below would get an upper bound of -1, under its lower
    // bound, which std::clamp does not allow.
    if (u.pages.empty()) {
        Page page{"1", 0, {}};
        for (int id : talentIds()) page.levels[id] = 0;
        u.pages.push_back(std::move(page));
    }
    // A seeded current of 5 with three pages becomes 2, and a negative one becomes 0.
    u.current = std::clamp(u.current, 0, static_cast<int>(u.pages.size()) - 1);
    return u;
}

bool hasGod(Context& ctx) {
    const nlohmann::json* player = ctx.world().player(ctx.session().userId);
    return player && player->value("GodID", 0) > 0;
}

// The page asked for, when the player has a god and owns that page; a refusal otherwise.
Page* askedPage(Context& ctx, int api, int page) {
    UserTemple& u = templeOf(ctx);
    // The page number comes from the client and is zero-based; the negative check must come before
    // the cast to size_t, which would turn -1 into a huge index. On nullptr the refusal has
    // already been sent, so callers just return.
    if (!hasGod(ctx) || page < 0 || page >= static_cast<int>(u.pages.size())) {
        ctx.refuse(api, kCodeRefused, "LC_COMMON_Error");
        return nullptr;
    }
    return &u.pages[static_cast<size_t>(page)];
}

protocol::ProRunePage pageMessage(const Page& page, int pageId) {
    protocol::ProRunePage msg;
    msg.set_pagenum(pageId);
    msg.set_point(page.point);
    // Talents go out in ascending id order, including those still at level 0.
    for (const auto& [id, level] : page.levels) {
        protocol::ProSkillInfo* skill = msg.add_list();
        skill->set_type(id);
        skill->set_level(level);
    }
    return msg;
}

// The VIP level that opens a page (counted from 1): the first level whose "Func" gives type 8 a
// value of at least page - 1; page 1 is always open.
bool pageOpenAt(int pageNum, int vip) {
    if (pageNum <= 1) return true;
    static const std::vector<SampleRow> levels = readSampleTable("VipData.bin");
    for (const SampleRow& level : levels) {
        const auto func = level.find("Func");
        // Rows above the player's level are skipped rather than ending the loop, so the table need
        // not be sorted by ID.
        if (cellInt(level, "ID") > vip || func == level.end()) continue;
        std::stringstream items(func->second);
        for (std::string item; std::getline(items, item, ';');) {
            const size_t hash = item.find('#');
            // An entry reads "type#value", and atoi stops at the '#'. "8#2" gives type 8 and value
            // 2, which opens pages up to 3, since 2 + 1 >= 3, but not page 4.
            if (hash != std::string::npos && std::atoi(item.c_str()) == kVipFuncTalentPages &&
                std::atoi(item.c_str() + hash + 1) + 1 >= pageNum)
                return true;
        }
    }
    return false;
}

// Takes one held item, else its shop price in diamonds; refuses the request otherwise.
bool pay(Context& ctx, int api, int itemId) {
    // takeItem changes nothing when it returns false, so the diamond path starts with nothing
    // taken. There is no way to give a payment back, so callers make all their own checks before
    // calling pay().
    if (takeItem(ctx, itemId, 1)) return true;
    const int price = shopPriceOf(itemId);
    // shopPriceOf gives 0 both for an unknown item and for one the shop does not sell.
    if (price <= 0) {
        ctx.refuse(api, kCodeRefused, "LC_ALERT_not_have_itemtype");
        return false;
    }
    if (resourceOf(ctx, kDiamond) < price) {
        refuseShortage(ctx, api, kDiamond);
        return false;
    }
    addResource(ctx, kDiamond, -price);
    sendResources(ctx);
    return true;
}

// The god id is set here because fillTempleInfo fills only the page fields.
void sendTempleInfo(Context& ctx) {
    protocol::TempleInfo temple;
    const nlohmann::json* player = ctx.world().player(ctx.session().userId);
    temple.set_id(player ? player->value("GodID", 0) : 0);
    fillTempleInfo(ctx, temple);
    ctx.reply(TEMPLE_INFO_NTF, temple);
}

void onSetFaith(Context& ctx, const std::string& body) {
    protocol::FaithInfoReq req;
    if (!parseBody(req, body, "SET_FAITH_REQ") || ctx.session().userId == 0) return;
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    const int god = req.id();
    if (god < 1 || god > 3) {
        ctx.refuse(SET_FAITH_REQ, kCodeRefused, "LC_ALERT_changgod_chiocegod");
        return;
    }
    const int current = player->value("GodID", 0);
    const bool first = current <= 0;
    if (!first && current == god) {
        ctx.refuse(SET_FAITH_REQ, kCodeRefused, "LC_ALERT_changgod_in_samegod");
        return;
    }
    // Only a change is barred inside an alliance; a first choice is still allowed there.
    if (!first && player->value("AllianceID", 0) != 0) {
        ctx.refuse(SET_FAITH_REQ, kCodeRefused, "LC_ALERT_changgod_in_alliance");
        return;
    }
    // Payment is the last step that can fail, so a refused change costs nothing; a first choice
    // skips it.
    if (!first && !pay(ctx, SET_FAITH_REQ, kGodChangeItem)) return;
    (*player)["GodID"] = god;
    // Called once the record holds the new god, so anything read from that record is already up to
    // date.
    chat::SyncChatRooms(ctx, ctx.session().userId);
    script::log().info("devserver: user {} worships god {}", ctx.session().userId, god);
    protocol::FaithInfoNtf ack;
    ack.set_id(god);
    ack.set_operate(first ? kFirstSetFaith : kResetFaith);
    ctx.reply(SET_FAITH_ACK, ack);
}

void onGetPage(Context& ctx, const std::string& body) {
    protocol::RunePageReq req;
    if (!parseBody(req, body, "GET_RUNE_PAGE_REQ") || ctx.session().userId == 0) return;
    if (const Page* page = askedPage(ctx, GET_RUNE_PAGE_REQ, req.page()))
        ctx.reply(GET_RUNE_PAGE_ACK, pageMessage(*page, req.page()));
}

void onUpgradeFaith(Context& ctx, const std::string& body) {
    protocol::UpgradeRunePageReq req;
    if (!parseBody(req, body, "UPGRADE_RUNE_PAGE_SKILL_REQ") || ctx.session().userId == 0) return;
    Page* page = askedPage(ctx, UPGRADE_RUNE_PAGE_SKILL_REQ, req.page());
    if (!page) return;
    const auto held = page->levels.find(req.type());
    // The highest level and the prerequisites are read from the talent's level 1 row, whatever
    // level is asked for.
    const int64_t maxLevel = talentColumn("INT_MaxLevel", req.type(), 1);
    // The requested level is the target, not a step, so it must be above the held one. The end()
    // test comes first because the later tests read held->second.
    if (held == page->levels.end() || maxLevel < 0 || req.level() <= held->second ||
        req.level() > maxLevel) {
        ctx.refuse(UPGRADE_RUNE_PAGE_SKILL_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    for (const char* column : {"INT_PreTech1ID", "INT_PreTech2ID", "INT_PreTech3ID"}) {
        // A prerequisite packs talent and level as id * 100 + level: 20103 would ask for talent
        // 201 at level 3 or more, on this same page.
        const int64_t code = talentColumn(column, req.type(), 1);
        if (code <= 0) continue;
        const auto pre = page->levels.find(static_cast<int>(code / 100));
        if (pre == page->levels.end() || pre->second < code % 100) {
            ctx.refuse(UPGRADE_RUNE_PAGE_SKILL_REQ, kCodeRefused, "LC_COMMON_Error");
            return;
        }
    }
    // Several levels can be bought at once: going from 2 to 5 costs 3 points.
    const int cost = req.level() - held->second;
    if (cost > page->point) {
        ctx.refuse(UPGRADE_RUNE_PAGE_SKILL_REQ, kCodeRefused, "LC_OTHER_Talent_Lack");
        return;
    }
    held->second = req.level();
    page->point -= cost;
    protocol::UpgradeRunePageNtf ack;
    ack.set_page(req.page());
    ack.set_type(req.type());
    ack.set_level(req.level());
    ack.set_point(page->point);
    ctx.reply(UPGRADE_RUNE_PAGE_SKILL_ACK, ack);
}

void onReset(Context& ctx, const std::string& body) {
    protocol::ResetOrSelectRunePage req;
    if (!parseBody(req, body, "RESET_RUNE_PAGE_REQ") || ctx.session().userId == 0) return;
    Page* page = askedPage(ctx, RESET_RUNE_PAGE_REQ, req.page());
    // The page is checked before pay() runs, so a page refused by askedPage costs nothing.
    if (!page || !pay(ctx, RESET_RUNE_PAGE_REQ, kTalentItem)) return;
    // Each level returns the one point it cost: levels 3 and 2 with 1 point left give 6 points.
    for (auto& [id, level] : page->levels) {
        page->point += level;
        level = 0;
    }
    ctx.reply(RESET_RUNE_PAGE_ACK, pageMessage(*page, req.page()));
}

void onSelect(Context& ctx, const std::string& body) {
    protocol::ResetOrSelectRunePage req;
    if (!parseBody(req, body, "SELECT_RUNE_PAGE_REQ") || ctx.session().userId == 0) return;
    // Used only for its check and refusal; the page itself is not needed here.
    if (!askedPage(ctx, SELECT_RUNE_PAGE_REQ, req.page())) return;
    UserTemple& u = templeOf(ctx);
    // The page in use is refused so that no item is spent on it. The + 1 turns the zero-based
    // index into pageOpenAt's count from 1. vipLevelOfUser goes by VIP points alone, so a free VIP
    // level opens no page.
    if (req.page() == u.current || !pageOpenAt(req.page() + 1, vipLevelOfUser(ctx))) {
        ctx.refuse(SELECT_RUNE_PAGE_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    if (!pay(ctx, SELECT_RUNE_PAGE_REQ, kTalentItem)) return;
    u.current = req.page();
    // Sent before the acknowledgement, so the client has the new current page and its points when
    // the answer arrives.
    sendTempleInfo(ctx);
    ctx.reply(SELECT_RUNE_PAGE_ACK);
}

void onRenameRunePage(Context& ctx, const std::string& body) {
    protocol::RenameInfo req;
    if (!parseBody(req, body, "RENAME_RUNE_PAGE_REQ") || ctx.session().userId == 0) return;
    Page* page = askedPage(ctx, RENAME_RUNE_PAGE_REQ, req.page());
    if (!page) return;
    if (req.name().empty() || req.name().size() > kMaxPageName) {
        ctx.refuse(RENAME_RUNE_PAGE_REQ, kCodeRefused, "LC_COMMON_Error");
        return;
    }
    page->name = req.name();
    ctx.reply(RENAME_RUNE_PAGE_ACK, req);
}

// A record without god fields is reported as god 0, level 1 and no experience.
void onLoginPushFaith(Context& ctx) {
    const nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player) return;
    protocol::SyncGodInfo god;
    god.set_godid(player->value("GodID", 0));
    god.set_level(player->value("GodLevel", 1));
    god.set_exp(player->value("GodExp", int64_t{0}));
    ctx.reply(SYNC_GOD_INFO, god);
}

// Constructing this object hands the request handlers to the server, so a new request needs an
// entry here.
AreaRegistrar faithArea("faith", {{SET_FAITH_REQ, onSetFaith},
                                  {GET_RUNE_PAGE_REQ, onGetPage},
                                  {UPGRADE_RUNE_PAGE_SKILL_REQ, onUpgradeFaith},
                                  {RESET_RUNE_PAGE_REQ, onReset},
                                  {SELECT_RUNE_PAGE_REQ, onSelect},
                                  {RENAME_RUNE_PAGE_REQ, onRenameRunePage}});
LoginPushRegistrar faithPushes("faith", 160, onLoginPushFaith);

}  // namespace

// Leaves the id to the caller. The point field is that of the page in use, while the names list
// covers every page, numbered from 0 as the page requests expect.
void fillTempleInfo(Context& ctx, protocol::TempleInfo& temple) {
    const UserTemple& u = templeOf(ctx);
    temple.set_currentpage(u.current);
    temple.set_point(u.pages[static_cast<size_t>(u.current)].point);
    for (size_t i = 0; i < u.pages.size(); ++i) {
        protocol::RunePageName* name = temple.add_names();
        name->set_page(static_cast<int>(i));
        name->set_names(u.pages[i].name);
    }
}

void addGodExp(Context& ctx, int64_t exp) {
    nlohmann::json* player = ctx.world().player(ctx.session().userId);
    if (!player || exp <= 0) return;
    int level = std::max(1, player->value("GodLevel", 1));
    // GodExp is a running total that a new level does not reset. With marks of 100 for level 2 and
    // 300 for level 3, a total of 350 takes a level 1 commander straight to 3. At the last level
    // in the table the loop finds no next mark and the total simply keeps growing.
    int64_t total = player->value("GodExp", int64_t{0}) + exp;
    const auto marks = sampleTableColumn("GodLevelData.bin", "INT_Exp", false);
    // The experience is measured against the next level's mark; reaching it moves the level on.
    for (auto next = marks.find({level + 1, 0}); next != marks.end() && total >= next->second;
         next = marks.find({level + 1, 0}))
        ++level;
    (*player)["GodLevel"] = level;
    (*player)["GodExp"] = total;
    // Sent on every gain, even when the level stays the same, as the total has changed.
    protocol::SyncGodInfo god;
    god.set_godid(player->value("GodID", 0));
    god.set_level(level);
    god.set_exp(total);
    ctx.reply(SYNC_GOD_INFO, god);
}

}  // namespace devserver
