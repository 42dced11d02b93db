// The research upgrade page "UI/Library_ResearchLvup" (awards, effect change, resource costs with
// the instant price, prerequisites with their go-tos, the research and instant buttons), the
// detail page of a research at its maximum and the scouting levels page.
#include "game/ui/research/Library_Research/Library_Research_Lvup.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/items/Material_List.h"
#include "game/ui/research/Library_Research/Library_Research.h"
#include "game/ui/research/Library_Research/Library_Research_State.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"

#include "CProto.pb.h"

#include <cstdio>

namespace {

using game::research::researchRow;
using game::research::researchState;

// Shows the next level of the research selected in researchState() and turns taps into requests or
// jumps. Library_Research_EventOpenUpgradepage creates the page, sets the texts and handlers that
// stay the same, then calls Library_Research_RefreshLvupPage, which fills in what can change and
// is also registered by name so it can be run again. In a refresh, setCosts and setPreConds fill
// their panels and also report whether something is short or unmet; Library_Research_LvupButtons
// turns those answers into the state of the action panel. The selection must be set before any of
// the pages is opened, since they read the id and levels from it.
enum : int {
    kImage = 35,
    kDesc = 272,
    kPowerAward = 3800,
    kExpAward = 41,
    kEffectPanel = 265,
    kEffectNow = 42,
    kEffectNext = 43,
    kEffectArrow = 185,
    kReqTitleNode = 38,
    kReqTitle = 39,
    kReqTitleNode2 = 961,
    kReqTitle2 = 962,
    kActionPanel = 826,
    kBackground = 34,
    kClose = 87,
    // Inside a resource or prerequisite panel.
    kPanelImage = 2,
    kPanelText = 3,
    kPanelEnough = 5,
    kPanelAdd = 88,
    kPanelGoto = 6,
    // Inside the action panel.
    kTimeTitle = 48,
    kRealTimeTitle = 51,
    kBaseTime = 54,
    kRealTime = 55,
    kQueueFull = 90,
    kInstant = 56,
    kInstantLabel = 100,
    kInstantPrice = 102,
    kResearch = 57,
    kResearchLabel = 103,
};
// One panel per entry of kResColumns. setCosts hands them out by a running index without a bounds
// check, so a fifth resource needs a fifth panel tag here.
constexpr int kResourcePanels[] = {963, 970, 977, 984};
// Four slots are the most setPreConds can use: one for the library level and three for the columns
// in kPreColumns.
constexpr int kPreCondPanels[] = {991, 998, 1005, 80};

constexpr engine::Color4B kGreen{43, 157, 67, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

// Ties a resource type to two columns: costColumn is read from the research row, priceColumn goes
// with the cost to the instant price, where a shortfall is converted.
struct ResColumn {
    int resType;
    const char* costColumn;
    const char* priceColumn;
};
constexpr ResColumn kResColumns[] = {{RES_FOOD, "INT_FoodReq", "INT_Food"},
                                     {RES_WOOD, "INT_WoodReq", "INT_Wood"},
                                     {RES_IRON, "INT_IronReq", "INT_Iron"},
                                     {RES_COIN, "INT_CoinReq", "INT_Coin"}};
const char* const kPreColumns[] = {"INT_PreTech1ID", "INT_PreTech2ID", "INT_PreTech3ID"};

engine::Widget* lvupPage() {
    return UI_GetPageLayerByName(kLibraryResearchLvupPage);
}

// Gives -1 when there is no account or no library. The open and refresh functions stop on a
// negative level, so the page is not filled for a player without a library.
int libraryLevel() {
    const qorex::CAccountData* account = GetAccountData();
    const qorex::CQXBaseData* library =
        account ? account->GetBuildingInfoByType(MainCity_Type_Library) : nullptr;
    return library ? library->GetSubParam()->GetInt("Level") : -1;
}

// The player's research time factor; a player without a bonus notice researches at full time.
double timeFactor() {
    qorex::CAccountData* account = GetAccountData();
    if (!account || !account->GetParams()->Has("ResearchTimePercent")) return 1.0;
    // The value is passed on unchecked; Library_Research_RealSeconds replaces an unusable factor
    // with 1.
    return account->GetFloatParam("ResearchTimePercent");
}

// An effect value in hundredths of a percent, as a plain decimal and "%": 150 -> "1.5%".
std::string effectText(int hundredths) {
    std::string text = std::to_string(hundredths / 100);
    if (const int rest = std::abs(hundredths % 100)) {
        // Room for two digits and the terminator; the remainder of a division by 100 never needs
        // more.
        char frac[4];
        std::snprintf(frac, sizeof frac, "%02d", rest);
        std::string f = frac;
        // The padding to two digits keeps the place value and one trailing zero is dropped: 205
        // gives "05" and "2.05%", 120 gives "20", then "2" and "1.2%". A remainder of 0 skips this
        // block, so 200 is "2%".
        if (f.back() == '0') f.pop_back();
        text += "." + f;
    }
    return text + "%";
}

void setTextColored(engine::Node* parent, int tag, const std::string& text, engine::Color4B c) {
    if (engine::Text* t = UI_GetText(parent, tag)) {
        t->setString(text);
        t->setTextColor(c);
    }
}

void closeLvup() {
    UI_ClosePageLayerByName(kLibraryResearchLvupPage);
    Script_gc();
}

// The request names the research and the mode but no level. The id is read when the button is
// tapped, not when the page was opened.
void sendUpgrade(bool instant) {
    WaitingConnnect_Start();
    protocol::UpgradeResearchReqInfo req;
    req.set_type(researchState()->sel.id);
    req.set_instant(instant);
    Packet_Full(UPGRADE_RESEARCH_REQ, req);
    Script_gc();
}

// Cost and prerequisite panels share these child tags, so both are marked here: green text with
// the enough mark, or red text with the add mark. Both marks are set on each call, so a refresh
// can turn a panel from one state to the other.
void fillMarks(engine::Node* panel, bool enough, const std::string& text) {
    setTextColored(panel, kPanelText, text, enough ? kGreen : kRed);
    UI_SetVisibleByTag(panel, kPanelEnough, enough);
    UI_SetVisibleByTag(panel, kPanelAdd, !enough);
}

void setAwards(engine::Widget* p, const qorex::CDataRow& next) {
    UI_SetTextByTag(p, kPowerAward,
                    "+" + GetFormatNumberString(next.GetInt64("INT_PowerAward"), true));
    UI_SetTextByTag(p, kExpAward, "+" + GetFormatNumberString(next.GetInt64("INT_ExpAward"), true));
}

// Compares the effect of the held level with that of the next. At level 3 with 150 now and 200
// next, it shows "1.5%" in black, the arrow and "2%" in green; at level 0 there is nothing to
// compare, so the next value stands alone with a plus sign.
void setEffect(engine::Widget* p, const qorex::CDataRow& next) {
    engine::Node* panel = UI_GetNode(p, kEffectPanel);
    if (!panel) return;
    const int nextValue = next.GetInt("INT_Param2");
    const ResearchSelection& sel = researchState()->sel;
    const qorex::CDataRow* now = sel.level > 0 ? researchRow(sel.id, sel.level) : nullptr;
    // A next value of 0 or less means there is no effect to show. The second test also guards the
    // later use of now, which past this point can be null only at level 0.
    if (nextValue <= 0 || (sel.level > 0 && !now)) {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);
    const std::string upgrade = GetGameTextChar("LC_COMMON_Upgrade") + ":";
    if (sel.level == 0) {
        setTextColored(panel, kEffectNow, upgrade + " +" + effectText(nextValue), kGreen);
        UI_SetVisibleByTag(panel, kEffectNext, false);
        UI_SetVisibleByTag(panel, kEffectArrow, false);
        return;
    }
    setTextColored(panel, kEffectNow, upgrade + " " + effectText(now->GetInt("INT_Param2")),
                   kBlack);
    // Shown again explicitly, because an earlier refresh at level 0 may have hidden them.
    UI_SetVisibleByTag(panel, kEffectNext, true);
    UI_SetVisibleByTag(panel, kEffectArrow, true);
    setTextColored(panel, kEffectNext, effectText(nextValue), kGreen);
}

// Fills the resource panels; true when a resource is short.
bool setCosts(engine::Widget* p, const qorex::CDataRow& next) {
    // All panels are hidden first, as the next level may need fewer resources than the one shown
    // before.
    for (int tag : kResourcePanels) UI_SetVisibleByTag(p, tag, false);
    std::vector<ResearchCost> costs;
    size_t used = 0;
    bool shortOfAny = false;
    for (const ResColumn& c : kResColumns) {
        const int64_t cost = next.GetInt64(c.costColumn);
        // A resource that is not needed takes no panel, so the used ones fill up from the first
        // slot without gaps.
        if (cost <= 0) continue;
        const auto held = static_cast<int64_t>(CommUIFunc_GetResNumByResType(c.resType));
        // Recorded before the panel is looked up, so a missing widget changes neither the price
        // nor the shortage answer. Costs that are covered go in too; Library_Research_InstantPrice
        // skips them.
        costs.push_back({c.resType, c.priceColumn, cost, held});
        const bool enough = held >= cost;
        shortOfAny = shortOfAny || !enough;
        engine::Node* panel = UI_GetNode(p, kResourcePanels[used++]);
        if (!panel) continue;
        panel->setVisible(true);
        Util_SetIconInWidget(dynamic_cast<engine::Widget*>(UI_GetNode(panel, kPanelImage)),
                             CommUIFunc_GetBigIconByResType(c.resType), 1);
        fillMarks(panel, enough, GetFormatNumberString(static_cast<double>(cost), true));
        if (engine::Button* go = UI_GetButton(panel, kPanelGoto)) {
            // The go-to works only while the resource is short. With a cost of 500, holding 500
            // counts as enough and disables it.
            go->setEnabled(!enough);
            go->setUserInt(c.resType);
            const int resType = c.resType;
            UI_OnRelease(go, [resType](engine::Widget*) { Material_List_OpenPage(resType); });
        }
    }
    // The base time is shown as the table has it, the real time after the player's factor. The
    // instant price is built from the real time, so a bonus that shortens the research is
    // reflected in the price as well.
    const int64_t base = next.GetInt64("INT_TechTime");
    const double real = Library_Research_RealSeconds(base, timeFactor());
    engine::Node* action = UI_GetNode(p, kActionPanel);
    UI_SetTextByTag(action, kBaseTime, GetFormatTimeString(static_cast<double>(base)));
    UI_SetTextByTag(action, kRealTime, GetFormatTimeString(real));
    UI_SetTextByTag(
        UI_GetNode(action, kInstant), kInstantPrice,
        GetFormatNumberString(static_cast<double>(Library_Research_InstantPrice(real, costs))));
    return shortOfAny;
}

// The goto number carries both the target and its kind, so one handler serves library and research
// prerequisites. As with the resource panels, the go-to is enabled only while the requirement is
// unmet.
void setPreCondPanel(engine::Node* panel, const std::string& image, int level, bool met,
                     int gotoNumber) {
    if (!panel) return;
    panel->setVisible(true);
    if (engine::ImageView* i = UI_GetImageView(panel, kPanelImage))
        i->loadTexture(image, engine::TextureResType::Plist);
    fillMarks(panel, met, "Lv." + std::to_string(level));
    if (engine::Button* go = UI_GetButton(panel, kPanelGoto)) {
        go->setEnabled(!met);
        go->setUserInt(gotoNumber);
        UI_OnRelease(go, [gotoNumber](engine::Widget*) {
            Library_Research_EventClickPreCondGoto(gotoNumber);
        });
    }
}

// Fills the prerequisite panels; true when all are met.
bool setPreConds(engine::Widget* p, const qorex::CDataRow& next) {
    for (int tag : kPreCondPanels) UI_SetVisibleByTag(p, tag, false);
    bool all = true;
    size_t used = 0;
    const int libraryReq = next.GetInt("INT_BuildLevelReq");
    // A library requirement, when there is one, takes the first slot and the research
    // prerequisites follow. Its goto number uses id 0, since the kind alone names the target.
    if (libraryReq > 0) {
        const bool met = libraryLevel() >= libraryReq;
        all = all && met;
        setPreCondPanel(UI_GetNode(p, kPreCondPanels[used++]), "icon_Build_Library.png", libraryReq,
                        met, Library_Research_GotoNumber(0, kResearchPreCondLibrary));
    }
    for (const char* column : kPreColumns) {
        const auto pre = Library_Research_DecodePreCond(next.GetInt(column));
        if (!pre) continue;
        // A prerequisite without a table row has no icon to show; it takes no slot and does not
        // count against the result.
        const qorex::CDataRow* row = researchRow(pre->id, pre->level);
        if (!row) continue;
        const bool met = Library_Research_GetLevel(pre->id) >= pre->level;
        all = all && met;
        setPreCondPanel(UI_GetNode(p, kPreCondPanels[used++]), row->GetChar("Icon"), pre->level,
                        met, Library_Research_GotoNumber(pre->id, kResearchPreCondResearch));
    }
    return all;
}

// Without its actions the background shortens by half their height from its bottom, once: its
// edge rises over them, and what stands above them stays where it is on the screen.
void shortenBackground(engine::Widget* p, engine::Node* action) {
    engine::Node* bg = UI_GetNode(p, kBackground);
    if (!bg || !action) return;
    // A reference into the shared state: the full height is noted on the first call after the page
    // is opened and kept for later refreshes, so they measure against the original and not an
    // already shortened background.
    double& full = researchState()->imgbgHeight;
    if (full <= 0) full = bg->getContentSize().height;
    const float by = action->getContentSize().height / 2;
    const float height = static_cast<float>(full) - by;
    // Makes repeated refreshes harmless. With a full height of 800 and actions 200 high, the first
    // call shrinks the background to 700 and moves it up by 100; the next finds 700 and leaves.
    if (bg->getContentSize().height <= height) return;
    bg->setContentSize({bg->getContentSize().width, height});
    bg->setPositionY(bg->getPositionY() + by);
    // Children are placed relative to the background, which has just moved up, so each is lowered
    // by the same amount to keep its place on the screen.
    for (const engine::NodePtr& child : bg->getChildren())
        child->setPositionY(child->getPositionY() - by);
}

}  // namespace

namespace game::research {

// Puts two functions into the registry under the names declared in the header. The upgrade page's
// refresh is defined below; the node tap handler belongs to the tree page's functions.
void loadPages() {
    auto& r = script::Registry::instance();
    r.define(byname::Library_Research_RefreshLvupPage, Library_Research_RefreshLvupPage);
    r.define(byname::Library_Research_EventCheckTalent, Library_Research_EventCheckTalent);
}

}  // namespace game::research

const ResearchSelection& Library_Research_GetSelection() {
    return researchState()->sel;
}

void Library_Research_EventOpenUpgradepage() {
    auto& s = *researchState();
    // Forgets the height noted for an earlier page, so shortenBackground measures the background
    // of the new one.
    s.imgbgHeight = 0;
    // The page describes the level after the held one, so a research at its maximum or without a
    // row for that level opens nothing. This also makes the dereference of the same row below
    // valid.
    if (s.sel.id <= 0 || s.sel.level >= s.sel.maxLevel || libraryLevel() < 0 ||
        !researchRow(s.sel.id, s.sel.level + 1))
        return;
    const qorex::CDataRow& next = *researchRow(s.sel.id, s.sel.level + 1);
    engine::Widget* p = UI_CreatePageLayerByFileName(kLibraryResearchLvupPage);
    if (!p) return;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    engine::Node* action = UI_GetNode(p, kActionPanel);
    if (!action) return;
    if (engine::Timeline* timeline = game::util::pageTimeline(p))
        timeline->gotoFrameAndPlay(0, true);
    if (engine::ImageView* image = UI_GetImageView(p, kImage))
        image->loadTexture(next.GetChar("Icon"), engine::TextureResType::Plist);
    UI_SetTextByTag(p, kDesc, GetGameTextChar(next.GetChar("STR_LcD")));
    for (auto [tag, label, key, instant] :
         {std::tuple{kInstant, kInstantLabel, "LC_COMMON_Instant_research", true},
          std::tuple{kResearch, kResearchLabel, "LC_COMMON_Research", false}}) {
        engine::Button* b = UI_GetButton(action, tag);
        if (!b) continue;
        UI_SetTextByTag(b, label, GetGameTextChar(key));
        b->setClickSound("UI_Research.ogg");
        // The handler runs long after this loop has ended, so it keeps its own copy of the flag by
        // value.
        const bool asInstant = instant;
        UI_OnRelease(b, [asInstant](engine::Widget*) { sendUpgrade(asInstant); });
    }
    UI_SetTextByTag(action, kTimeTitle, GetGameTextChar("LC_COMMON_Main_originaltime"));
    UI_SetTextByTag(action, kRealTimeTitle, GetGameTextChar("LC_COMMON_Main_realtime"));
    UI_SetTextByTag(UI_GetNode(p, kReqTitleNode), kReqTitle,
                    GetGameTextChar("LC_COMMON_Requirements"));
    UI_SetTextByTag(UI_GetNode(p, kReqTitleNode2), kReqTitle2,
                    GetGameTextChar("LC_COMMON_Requirements"));
    UI_OnRelease(UI_GetNode(p, kClose), [](engine::Widget*) { closeLvup(); });
    // Comes last: the fixed texts and handlers are in place, and the refresh adds costs,
    // prerequisites and button states.
    Library_Research_RefreshLvupPage();
}

// Can be called at any time: it does nothing when the page is not open, the next level has no row
// or there is no library. It sets visibility and enabled states both ways, so it can follow any
// change in resources, levels or the running research.
void Library_Research_RefreshLvupPage() {
    engine::Widget* p = lvupPage();
    const ResearchSelection& sel = researchState()->sel;
    const qorex::CDataRow* next = researchRow(sel.id, sel.level + 1);
    if (!p || !next || libraryLevel() < 0) return;
    setAwards(p, *next);
    setEffect(p, *next);
    // Both calls must run even if the first finds a shortage, since they also fill the panels.
    const bool resourceShort = setCosts(p, *next);
    const bool preCondsMet = setPreConds(p, *next);
    const int running = game::research::runningId();
    // The values are matched by position to the fields of ResearchLvupInput, so their order must
    // follow that struct. A running id of 0 means no research runs.
    const ResearchLvupButtons b = Library_Research_LvupButtons(
        {sel.opened, preCondsMet, resourceShort, running != 0, running == sel.id});
    engine::Node* action = UI_GetNode(p, kActionPanel);
    UI_SetTextByTag(action, kQueueFull, GetGameTextChar("LC_BUILD_Main_queueFull2"));
    UI_SetVisibleByTag(action, kRealTime, b.realTimeShown);
    UI_SetVisibleByTag(action, kQueueFull, b.queueFullShown);
    if (engine::Button* instant = UI_GetButton(action, kInstant))
        instant->setEnabled(b.instantEnabled);
    if (engine::Button* research = UI_GetButton(action, kResearch))
        research->setEnabled(b.researchEnabled);
    if (action) action->setVisible(b.panelShown);
    if (!b.panelShown) shortenBackground(p, action);
}

void Library_Research_EventClickPreCondGoto(int number) {
    const ResearchPreCond go = Library_Research_DecodeGoto(number);
    // The level field holds the kind of target here, not a research level.
    if (go.level == kResearchPreCondLibrary) {
        // Leaving for the library closes the tree page as well; the jump to another research
        // closes only the upgrade page and leaves the tree open.
        UI_ClosePageLayerByName(kLibraryResearchLvupPage);
        UI_ClosePageLayerByName(kLibraryResearchPage);
        Util_FocusMCBuildMenu(MainCity_Type_Library, 1);
    } else if (go.level == kResearchPreCondResearch) {
        // The prerequisite's own tab, which may not be the one shown.
        const int tab = Library_Research_TabOf(go.id).value_or(researchState()->currSelPageIndex);
        Library_Research_SetFocus(tab, go.id);
        UI_ClosePageLayerByName(kLibraryResearchLvupPage);
    }
    Script_gc();
}

void Library_Research_OpenTalentDetailPage() {
    engine::Widget* p = UI_GetPageLayerByName(kLibraryResearchDetailPage);
    // A page that is already open is reused and filled again.
    if (!p) p = UI_CreatePageLayerByFileName(kLibraryResearchDetailPage);
    if (!p) return;
    const ResearchSelection& sel = researchState()->sel;
    // The texts and the effect come from the row of the maximum level, not of the held one.
    const qorex::CDataRow* row = researchRow(sel.id, sel.maxLevel);
    if (!row) return;
    auto close = [](engine::Widget*) {
        UI_ClosePageLayerByName(kLibraryResearchDetailPage);
        Script_gc();
    };
    UI_OnRelease(UI_GetNode(p, 339), close);
    engine::Node* done = UI_GetNode(p, 16);
    UI_OnRelease(done, close);
    UI_SetTextByTag(done, 23, GetGameTextChar("LC_CHAT_Button_done"));
    if (engine::ImageView* image = UI_GetImageView(p, 1739))
        image->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
    UI_SetTextByTag(p, 2056, GetGameTextChar(row->GetChar("STR_LcT")));
    UI_SetTextByTag(p, 2057, GetGameTextChar(row->GetChar("STR_LcD")));
    UI_SetTextByTag(p, 1740, std::to_string(sel.level));
    UI_SetTextByTag(p, 1742, std::to_string(sel.maxLevel));
    if (engine::LoadingBar* bar = UI_GetLoadingBar(p, 2055))
        bar->setPercent(static_cast<float>(Library_Research_Percent(sel.level, sel.maxLevel)));
    const int value = row->GetInt("INT_Param2");
    // The effect's label and value are hidden together when the research has no positive value to
    // show.
    UI_SetVisibleByTag(p, 17, value > 0);
    UI_SetVisibleByTag(p, 27, value > 0);
    if (value > 0) UI_SetTextByTag(p, 27, "+" + effectText(value));
}

void Library_Research_OpenScoutInfo() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kLibraryScoutInfoPage);
    if (!p) return;
    UI_SetTextByTag(p, 83, GetGameTextChar("LC_COMMON_Scout"));
    UI_SetTextByTag(p, 21, GetGameTextChar("LC_COMMON_Lv"));
    UI_SetTextByTag(p, 22, GetGameTextChar("LC_COMMON_View"));
    UI_OnRelease(UI_GetNode(p, 258),
                 [](engine::Widget*) { UI_ClosePageLayerByName(kLibraryScoutInfoPage); });
    // The scouting level is that of research 201. With level 3 the third row gets both marks; with
    // level 0 no row does, as the rows start at 1.
    const int scouting = Library_Research_GetLevel(kResearchScouting);
    engine::ListView* list = UI_GetListView(p, 10);
    const engine::Layout* model = UI_GetLayout(p, 23);
    if (!list || !model) return;
    // Each row is a clone of the model layout, shown explicitly, and takes its text from a key
    // ending in the level, such as "LC_BUILD_Library_Scout_Detail_3".
    for (int i = 1; i <= 10; ++i) {
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(model);
        if (!row) continue;
        row->setVisible(true);
        UI_SetTextByTag(row.get(), 84, std::to_string(i));
        UI_SetTextByTag(row.get(), 24,
                        GetGameTextChar("LC_BUILD_Library_Scout_Detail_" + std::to_string(i)));
        UI_SetVisibleByTag(row.get(), 450, i == scouting);
        UI_SetVisibleByTag(row.get(), 451, i == scouting);
        list->pushBackCustomItem(row);
    }
}
