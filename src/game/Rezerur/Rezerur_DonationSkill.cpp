// The module `Rezerur/Rezerur_DonationSkill`: the donation counters, the donation page and the
// president's skill page.
#include "game/Rezerur/Rezerur_DonationSkill.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Rezerur/Rezerur_SkillDonateRank.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/GameConstant.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <array>

namespace {

// Fills the donation page and the president's skill page from one shared module state, and sends
// the donate and cast requests. The setters only store counters; the refresh functions read them
// back and redraw whichever page is open. Rezerur_SkillDonate_OpenPage just sends a request, while
// Rezerur_SkillDonate_OpenPageInner builds the page. Buttons carry their mode, rank type or skill
// id as a user int, which the click handlers read. The skill page also stores its tile and use
// type, so the cast goes to the tile it was opened for.
constexpr std::array<int, 3> kDonateModes = {RES_MONUMENT_DONATE, DIAMOND_MONUMENT_DONATE,
                                             RICH_DIAMOND_MONUMENT_DONATE};

struct DonateState {
    int myDonateTimes = 0;
    int donatePoint = 0;
    // Both caps are 0 until read from the game constants, and a value above 0 is not read again
    // until the state is reset.
    int maxDonateTime = 0;
    int maxDonatePoint = 0;
    // Unset until the counts are supplied. Until then Rezerur_SkillDonate_GetDonateListTimeByMode
    // answers 0 and the donate buttons stay disabled.
    std::optional<std::vector<int>> leftByMode;
    // Outlives the skill page, so the next opening starts from the last choice if the new tile
    // offers it.
    int selectedSkill = PRESIDENT_SKILL_GOD_PENALTY;
    // The tile and use type of the skill page's opening.
    int tileX = 0, tileY = 0, useType = 0;
};

// The holder is allocated on first use and never deleted; the module's load hook resets what it
// holds.
script::ModuleState<DonateState>& rezerurDonationSkillState() {
    static auto* s = new script::ModuleState<DonateState>();
    return *s;
}

// Called by both pages, so either can be opened first. If the constant has no row the cap stays 0
// and the next call tries again.
void readPointCap() {
    if (rezerurDonationSkillState()->maxDonatePoint > 0) return;
    if (const qorex::CDataRow* row = GameConstant_Row(gameconst::MonumentMaxDonatePoint))
        rezerurDonationSkillState()->maxDonatePoint = row->GetInt("INT_value");
}

// "a#b" read as two whole numbers (missing or non-numeric parts read as 0).
std::pair<int, int> pairOf(std::string_view entry) {
    const std::vector<std::string> parts = StringSplite(entry, "#");
    const auto at = [&](size_t i) {
        // "12#300" gives 12 and 300, while "12" alone gives 12 and 0. In the price entry of a
        // donation mode, that 0 shows as free.
        return i < parts.size() ? static_cast<int>(ToNumber(parts[i])) : 0;
    };
    return {at(0), at(1)};
}

// Whole percent of points over the cap; 0 for a cap of 0 or less.
float percentOf(int points, int cap) {
    // Widened to 64 bits before the multiplication, since points above about 21 million times 100
    // would overflow an int. The division drops the fraction: 1 of 3 gives 33. Points above the
    // cap give more than 100.
    return cap > 0 ? static_cast<float>(static_cast<int64_t>(points) * 100 / cap) : 0.0f;
}

std::string over(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// The mode comes from the button's user int, set in fillMode, so one handler serves all the rows.
// The waiting display starts before the request goes out.
void onDonate(engine::Widget* button) {
    WaitingConnnect_Start();
    protocol::SingleInt32 request;
    request.set_id(button->getUserInt());
    Packet_Full(MONUMENT_DONATE_REQ, request);
}

void fillMode(engine::Layout* row, int mode, const std::string& costs) {
    // Entry 0 fills cell 1, entry 1 is the price on the donate button, and entries 2 and 3 are
    // items for cells 2 and 3. "0#10;3#500;1001#2" puts 10 in cell 1, a price of 500 of resource 3
    // on the button and 2 of item 1001 in cell 2; cell 3 stays hidden.
    const std::vector<std::string> entries = StringSplite(costs, ";");
    // A mode shows as many cells as it has entries; an item's caption only where it has one.
    for (int cell = 1; cell <= 3; ++cell) UI_SetVisibleByTag(row, cell, false);
    int panel = 0;
    for (size_t i = 0; i < entries.size() && i < 4; ++i) {
        const auto [a, b] = pairOf(entries[i]);
        // The price uses no cell. The branch ends in continue, so `panel` does not advance and
        // entry 2 lands in cell 2.
        if (i == 1) {
            // Price icon, price text and free caption are all hidden first, so that only the form
            // chosen below is seen.
            UI_SetVisibleByTag(row, 1092, false);
            UI_SetVisibleByTag(row, 1093, false);
            UI_SetVisibleByTag(row, 970, false);
            if (engine::Button* donate = UI_GetButton(row, 1091)) {
                donate->setUserInt(mode);
                UI_OnRelease(donate, [](engine::Widget* sender) { onDonate(sender); });
                // A mode with no donations left, or with counts not yet supplied, shows its button
                // dimmed and not clickable.
                const bool left = Rezerur_SkillDonate_GetDonateListTimeByMode(mode) > 0;
                donate->setEnabled(left);
                donate->setBright(left);
            }
            if (b > 0) {
                if (engine::ImageView* icon = UI_GetImageView(row, 1092)) {
                    icon->loadTexture(CommUIFunc_GetSmallIconByResType(a),
                                      engine::TextureResType::Plist);
                    icon->setVisible(true);
                }
                UI_SetTextByTag(row, 1093, GetFormatNumberString(b, true));
                UI_SetVisibleByTag(row, 1093, true);
            } else {
                UI_SetTextByTag(row, 970, GetGameTextChar("LC_COMMON_Free"));
                UI_SetVisibleByTag(row, 970, true);
            }
            continue;
        }
        // The number advances even when the layout lacks that cell, so a missing cell does not
        // shift the later entries.
        engine::Node* cell = UI_GetNode(row, ++panel);
        if (!cell) continue;
        cell->setVisible(true);
        UI_SetVisibleByTag(cell, 3, false);
        auto* icon = dynamic_cast<engine::Widget*>(UI_GetNode(cell, 1));
        if (i == 0) {
            if (icon) Util_SetIconInWidget(icon, "icon_shenwei.png", 1);
            UI_SetVisibleByTag(cell, 3, false);
        } else {
            qorex::CDataManager* data = qorex::CDataManager::GetInstance();
            // An item id without a data row keeps the icon of the template and no caption, but its
            // amount is still written below.
            if (const qorex::CDataRow* item = data ? data->GetGameData(DataFileItem, a) : nullptr) {
                if (icon) Util_SetIcon(icon, item);
                const std::string caption = Util_GetItemCaption(item);
                UI_SetTextByTag(cell, 3, caption);
                UI_SetVisibleByTag(cell, 3, !caption.empty());
            }
        }
        UI_SetTextByTag(cell, 2, GetFormatNumberString(b, true));
    }
}

void onSelectSkill(engine::Widget* button) {
    rezerurDonationSkillState()->selectedSkill = button->getUserInt();
    // No page is passed, so the refresh finds the open skill page by name.
    Rezerur_SkillDonate_RefreshSkill();
}

// Sends the selected skill with the tile stored at opening. The skill id is converted for the
// request, and the server id is read from the account at the moment of the click.
void onUseSkill() {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    protocol::MonumentSkillRelease request;
    request.set_skillid(Rezerur_SkillGetConvertSkillId(rezerurDonationSkillState()->selectedSkill));
    request.mutable_target()->set_serverid(account->GetIntParam("LocationServerID"));
    request.mutable_target()->mutable_pos()->set_xpos(rezerurDonationSkillState()->tileX);
    request.mutable_target()->mutable_pos()->set_ypos(rezerurDonationSkillState()->tileY);
    Packet_Full(MONUMENT_RELEASE_SKILL_REQ, request);
    // The page and the map panel close as soon as the request is sent, without waiting for the
    // answer.
    UI_ClosePageLayerByName(kRezerurSkillPage);
    worldmap_CloseCurActivePanel();
}

// The skills a tile offers: 1 and 4 on land, 1 to 6 on a city.
bool offered(int skillId, int useType) {
    // The range test comes first, so an id such as 7 is refused even on a city, where the next
    // line would accept it.
    if (skillId < 1 || skillId > 6) return false;
    return useType == USE_PRESIDENT_SKILL_ON_USERCITY || skillId == PRESIDENT_SKILL_GOD_PENALTY ||
           skillId == PRESIDENT_SKILL_CREATE_ENEMY;
}

void loadRezerurDonationSkill() {
    rezerurDonationSkillState().reset();
    script::Registry& r = script::Registry::instance();
    // Wrapped in a lambda because the function takes a page argument and the call by name passes
    // none. The default then makes it look up the open page.
    r.define(byname::Rezerur_SkillDonate_RefreDiamond, [] { Rezerur_SkillDonate_RefreDiamond(); });
    r.define(byname::Rezerur_SkillDonate_OpenPage, Rezerur_SkillDonate_OpenPage);
    r.define(byname::Rezerur_SkillDonate_OpenSkillPage, Rezerur_SkillDonate_OpenSkillPage);
}

script::ModuleRegistrar rezerurDonationSkillModule({"Rezerur/Rezerur_DonationSkill",
                                                    {},
                                                    loadRezerurDonationSkill,
                                                    [] { rezerurDonationSkillState().drop(); }});

}  // namespace

// Sends the same message as a donation, but with id 0 in place of a mode. No page is created here.
void Rezerur_SkillDonate_OpenPage() {
    WaitingConnnect_Start();
    protocol::SingleInt32 request;
    request.set_id(0);
    Packet_Full(MONUMENT_DONATE_REQ, request);
}

void Rezerur_SkillDonate_OpenPageInner() {
    if (!qorex::CDataManager::GetInstance()) return;
    // Labels, handlers and caps are set only when the page is first created. If it is already
    // open, the call goes straight to the refresh.
    engine::Widget* page = UI_GetPageLayerByName(kRezerurDonatePage);
    if (!page) {
        page = UI_CreatePageLayerByFileName(kRezerurDonatePage);
        if (!page) return;
        UI_OnRelease(UI_GetButton(UI_GetNode(page, 262), 30),
                     [] { UI_ClosePageLayerByName(kRezerurDonatePage); });
        UI_SetTextByTag(page, 316, GetGameTextChar("LC_COMMON_Rezerur_donate"));
        UI_SetTextByTag(page, 259, GetGameTextChar("LC_COMMON_Donate_Introduce"));
        UI_SetTextByTag(page, 640, GetGameTextChar("LC_COMMON_Donate_Daily_Limit"));
        UI_SetTextByTag(page, 298, GetGameTextChar("LC_MAP_Donation_Rank"));
        UI_SetTextByTag(page, 806, GetGameTextChar("LC_TUT_Rezerur_donation_notice"));
        UI_SetTextByTag(page, 645, GetGameTextChar("LC_COMMON_Alliance"));
        UI_SetTextByTag(page, 643, GetGameTextChar("LC_CHAT_Button_nations"));
        for (auto [tag, type] : {std::pair{644, MONUMENT_DONATE_MEMBER_DAILY},
                                 std::pair{642, MONUMENT_DONATE_ALLIANCE_DAILY}}) {
            if (engine::Button* rank = UI_GetButton(page, tag)) {
                // Each rank button keeps its own list type, so a single handler can open either
                // ranking.
                rank->setUserInt(type);
                UI_OnRelease(rank, [](engine::Widget* sender) {
                    Rezerur_SkillDonateRank_OpenPage(sender->getUserInt());
                });
            }
        }
        readPointCap();
        if (rezerurDonationSkillState()->maxDonateTime <= 0) {
            if (const qorex::CDataRow* row = GameConstant_Row(gameconst::MonumentMaxDonateTimes)) {
                // Only the part before the first semicolon is used: "10;20" gives a limit of 10.
                // An empty result leaves the limit at 0, to be tried at the next creation.
                const std::vector<std::string> parts = StringSplite(row->GetChar("StrValue"), ";");
                if (!parts.empty())
                    rezerurDonationSkillState()->maxDonateTime +=
                        static_cast<int>(ToNumber(parts[0]));
            }
        }
    }
    Rezerur_SkillDonate_Refresh(page);
}

void Rezerur_SkillDonate_Refresh(engine::Widget* page) {
    // Without a page argument the open page is looked up, and a closed page makes the call do
    // nothing, so it may be called at any time.
    if (!page) page = UI_GetPageLayerByName(kRezerurDonatePage);
    if (!page) return;
    Rezerur_SkillDonate_RefreDiamond(page);
    const DonateState& s = *rezerurDonationSkillState();
    UI_SetTextByTag(page, 164, over(s.myDonateTimes, s.maxDonateTime));
    UI_SetTextByTag(page, 1097, over(s.donatePoint, s.maxDonatePoint));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(page, 1095))
        bar->setPercent(percentOf(s.donatePoint, s.maxDonatePoint));
    engine::ListView* list = UI_GetListView(page, 94);
    engine::Layout* templ = UI_GetLayout(page, 250);
    if (!list || !templ) return;
    // Emptied before filling, or each refresh would add another set of rows.
    list->removeAllItems();
    for (size_t i = 0; i < kDonateModes.size(); ++i) {
        // The constants and kDonateModes are matched by index, so both must keep the same order. A
        // missing row skips that mode without shifting the others.
        const qorex::CDataRow* row = GameConstant_Row(gameconst::MonumentDonateModes[i]);
        if (!row) continue;
        std::shared_ptr<engine::Layout> item = UI_GetCloneLayout(templ);
        if (!item) continue;
        fillMode(item.get(), kDonateModes[i], row->GetChar("StrValue"));
        list->pushBackCustomItem(item);
    }
}

// Updates the diamond amount alone, which spares rebuilding the mode list when only the balance
// has changed.
void Rezerur_SkillDonate_RefreDiamond(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurDonatePage);
    if (!page) return;
    UI_SetTextByTag(page, 399,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

int Rezerur_SkillDonate_GetDonateListTimeByMode(int donateType) {
    const std::optional<std::vector<int>>& left = rezerurDonationSkillState()->leftByMode;
    // Modes count from 1 and the list from 0. With {3, 0, 1} stored, mode 3 gives 1, and modes 0
    // and 4 are out of range and give 0.
    if (!left || donateType < 1 || donateType > static_cast<int>(left->size())) return 0;
    return (*left)[static_cast<size_t>(donateType - 1)];
}

// Like the two setters below, this stores without redrawing; an open page shows the new value at
// its next refresh.
void Rezerur_SkillDonate_SetMyDonateTimes(int times) {
    rezerurDonationSkillState()->myDonateTimes = times;
}
void Rezerur_SkillDonate_SetDonatePoint(int points) {
    rezerurDonationSkillState()->donatePoint = points;
}
void Rezerur_SkillDonate_SetDonateLeftTimesInfo(std::vector<int> left) {
    rezerurDonationSkillState()->leftByMode = std::move(left);
}
int Rezerur_SkillDonate_GetDonatePoint() {
    return rezerurDonationSkillState()->donatePoint;
}
int Rezerur_SkillDonate_GetMyDonateTimes() {
    return rezerurDonationSkillState()->myDonateTimes;
}

void Rezerur_SkillDonate_OpenSkillPage(int tileX, int tileY, int useType) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!data || !GetAccountData()) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurSkillPage);
    if (!page) return;
    // The tile is stored only after the page exists, so a failed opening leaves the earlier target
    // as it was.
    DonateState& s = *rezerurDonationSkillState();
    s.tileX = tileX;
    s.tileY = tileY;
    s.useType = useType;
    // A selection kept from a city that this tile does not offer would be cast unseen.
    if (!offered(s.selectedSkill, useType)) s.selectedSkill = PRESIDENT_SKILL_GOD_PENALTY;
    readPointCap();
    UI_OnRelease(UI_GetButton(UI_GetNode(page, 932), 30),
                 [] { UI_ClosePageLayerByName(kRezerurSkillPage); });
    UI_SetTextByTag(page, 40000, GetGameTextChar("LC_COMMON_Rezerur_Skill"));
    engine::Node* top = UI_GetNode(page, 85);
    // Asks for the donation page and leaves the skill page open.
    UI_OnRelease(UI_GetButton(top, 1264), [] { Rezerur_SkillDonate_OpenPage(); });
    UI_OnRelease(UI_GetButton(top, 1266), [] { onUseSkill(); });
    for (int id = 1; id <= 6; ++id) {
        engine::Node* panel = UI_GetNode(page, id);
        const qorex::CDataRow* row = data->GetGameData(DataFilePresidentSkill, id);
        // A skill without a data row or a panel is passed over, and the loop goes on with the
        // rest.
        if (!panel || !row) continue;
        if (engine::ImageView* icon = UI_GetImageView(panel, 1))
            icon->loadTexture(row->GetChar("SkillIcon"), engine::TextureResType::Plist);
        UI_SetTextByTag(panel, 2, GetGameTextChar(row->GetChar("SkillName")));
        if (engine::Button* select = UI_GetButton(panel, 3)) {
            // Must be set before the refresh at the end, which compares this number with the
            // selection to mark the chosen panel.
            select->setUserInt(id);
            UI_OnRelease(select, [](engine::Widget* sender) { onSelectSkill(sender); });
        }
        panel->setVisible(offered(id, useType));
    }
    Rezerur_SkillDonate_RefreshSkill(page);
}

void Rezerur_SkillDonate_RefreshSkill(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurSkillPage);
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!page || !data) return;
    const DonateState& s = *rezerurDonationSkillState();
    const qorex::CDataRow* row = data->GetGameData(DataFilePresidentSkill, s.selectedSkill);
    // Without a row for the selected skill nothing is redrawn, so the page keeps what it showed
    // before.
    if (!row) return;
    engine::Node* top = UI_GetNode(page, 85);
    UI_SetTextByTag(top, 88, GetGameTextChar(row->GetChar("SkillName")));
    UI_SetTextByTag(top, 108, GetGameTextChar(row->GetChar("SkillDes")));
    if (engine::ImageView* icon = UI_GetImageView(top, 986))
        icon->loadTexture(row->GetChar("SkillIcon"), engine::TextureResType::Plist);
    // These are the same points and cap as on the donation page, so the two pages agree once both
    // are refreshed.
    UI_SetTextByTag(page, 1154, over(s.donatePoint, s.maxDonatePoint));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(page, 1263))
        bar->setPercent(percentOf(s.donatePoint, s.maxDonatePoint));
    UI_SetTextByTag(UI_GetNode(top, 1266), 1268, std::to_string(row->GetInt("CostPoint")));
    for (int id = 1; id <= 6; ++id) {
        engine::Node* panel = UI_GetNode(page, id);
        engine::Button* select = panel ? UI_GetButton(panel, 3) : nullptr;
        // Runs over all six panels, so the mark is removed from the old choice in the same pass
        // that sets it on the new one.
        if (panel) UI_SetVisibleByTag(panel, 4, select && select->getUserInt() == s.selectedSkill);
    }
}

int Rezerur_SkillDonate_GetSelectedSkill() {
    return rezerurDonationSkillState()->selectedSkill;
}
