// The module `ui/Vip`: the VIP notice and the VIP page.
#include "game/ui/items/Vip.h"

#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/AccountData.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/ServerTime.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Takes in the server's VIP notice and drives a page that shows one VIP level at a time. A notice
// is parsed, compared with the stored one, stored, and then drawn on the open page and the menu
// bar. Opening the page picks a level and fills the first of two lists; a slide fills the hidden
// list, swaps the two, and redraws the rest when the animation ends. The level on view lives in
// the shared state as `selected`, while the player's own level is read from the stored notice.
constexpr double kSlideSeconds = 0.5;
const engine::Color4B kGreen{0x2B, 0x9D, 0x43, 255};
const engine::Color4B kBrown{0x63, 0x43, 0x33, 255};

// Both strings are copied out of the table row. `desc` is a text key, turned into words each time
// a list is filled.
struct VipEff {
    std::string desType, desc;
};

struct VipState {
    // 0 means not read yet; Vip_GetMaxVipLv fills it and showSlideButtons reads it directly.
    int maxLevel = 0;
    int selected = 0;
    // The tag of the list in view; the other list takes the next level.
    int showing = EUIVip_ListA;
    // True from the start of a slide until its closing callback, and it blocks a second slide
    // meanwhile.
    bool sliding = false;
    std::unordered_map<int, VipEff> effects;  // function id -> its format and text
    std::map<int, std::vector<std::shared_ptr<engine::Layout>>> rows;  // list tag -> rows
};

script::ModuleState<VipState>& vipState() {
    static auto* s = new script::ModuleState<VipState>();
    return *s;
}

// Lets Vip_OpenPage pass the page it has just made while others have it looked up by name. The
// result can still be null, so callers test it.
engine::Widget* pageOr(engine::Widget* page) {
    return page ? page : UI_GetPageLayerByName(kVipPage);
}

// Looks a level up by key, unlike Vip_GetMaxVipLv, which reads a row by position.
const qorex::CDataRow* vipRow(int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileVIP, level) : nullptr;
}

// "a#b;c#d" as pairs in order; entries without "#" are passed over.
std::vector<std::pair<int, int>> entries(const std::string& text) {
    // "3#10;7;5#2" gives (3,10) and (5,2). The order matters to callers: it sets the numbering of
    // the function rows and which chest image an item gets. Repeated ids are kept as separate
    // pairs.
    std::vector<std::pair<int, int>> out;
    std::stringstream cut(text);
    for (std::string e; std::getline(cut, e, ';');) {
        const size_t hash = e.find('#');
        if (hash == std::string::npos) continue;
        out.emplace_back(static_cast<int>(ToNumber(e.substr(0, hash))),
                         static_cast<int>(ToNumber(e.substr(hash + 1))));
    }
    return out;
}

// Only rows that were found are cached, so a missing id is looked up again next time. The returned
// pointer survives later insertions, because an unordered_map does not move its elements when it
// grows.
const VipEff* effect(int id) {
    auto& cache = vipState()->effects;
    if (auto it = cache.find(id); it != cache.end()) return &it->second;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileVIPEff, id) : nullptr;
    if (!row) return nullptr;
    return &(cache[id] = VipEff{row->GetChar("DesType"), row->GetChar("LC_D")});
}

// `index` counts from 1 and must not be 0, as the slot used is index - 1. The row is cloned the
// first time its number is needed in that list and reused for every level after that.
engine::Layout* rowAt(int index, int listTag, engine::Widget* page) {
    auto& rows = vipState()->rows[listTag];
    // A slot inside the vector can still be null, when a clone failed for that number and a later
    // number succeeded.
    if (static_cast<size_t>(index) <= rows.size() && rows[static_cast<size_t>(index) - 1])
        return rows[static_cast<size_t>(index) - 1].get();
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(UI_GetLayout(page, EUIVip_RowTemplate));
    if (!row) return nullptr;
    if (rows.size() < static_cast<size_t>(index)) rows.resize(static_cast<size_t>(index));
    rows[static_cast<size_t>(index) - 1] = row;
    return row.get();
}

void setColor(engine::Node* parent, int tag, engine::Color4B color) {
    if (engine::Text* t = UI_GetText(parent, tag)) t->setTextColor(color);
}

void showSlideButtons(engine::Widget* page) {
    const VipState& s = *vipState();
    // During a slide both arrows are hidden. At rest, level 1 hides the lower one and the top
    // level hides the higher one.
    UI_SetVisibleByTag(page, EUIVip_SlideLower, !s.sliding && s.selected > 1);
    UI_SetVisibleByTag(page, EUIVip_SlideHigher, !s.sliding && s.selected < s.maxLevel);
}

// Asks for the chest of the level on view, which need not be the player's own.
// Vip_RefreshOtherInfo decides whether the button is shown and enabled.
void buyChest() {
    if (!UI_HasPageLayer(kVipPage)) return;
    protocol::SingleInt32 ask;
    ask.set_id(vipState()->selected);
    Packet_Full(VIP_CHEST_REQ, ask);
}

}  // namespace

int Vip_GetSelectedLevel() {
    // The page is checked because `selected` keeps its last value after closing.
    return UI_HasPageLayer(kVipPage) ? vipState()->selected : 0;
}

int Vip_PointsPercent(int points, int target) {
    if (target <= 0) return 0;
    // Widened to 64 bits first, since points * 100 would overflow an int above 21,474,836 points.
    // 150 of 400 gives 37, and 500 of 400 gives 125, which is cut to 100.
    return static_cast<int>(std::clamp<int64_t>(int64_t{points} * 100 / target, 0, 100));
}

// Takes the last row by position as the top level, so the table has to end with its highest ID.
// Only a result above 0 is kept; after a 0 the next call reads the table again.
int Vip_GetMaxVipLv() {
    VipState& s = *vipState();
    if (s.maxLevel > 0) return s.maxLevel;
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const int size = data ? data->GetGameDataCount(DataFileVIP) : 0;
    const qorex::CDataRow* last =
        size > 0 ? data->GetGameDataByIndex(DataFileVIP, size - 1) : nullptr;
    s.maxLevel = last ? std::max(0, last->GetInt("ID")) : 0;
    return s.maxLevel;
}

// 150 as "min" gives "2 Min", the remainder being dropped, and 5 as "s+%" gives "+5%". "none"
// ignores the value. An unknown type gives an empty string, on which Vip_SetVipDataToList hides
// the value label.
std::string Vip_GetVipValByVipEffType(int value, const std::string& desType) {
    const std::string v = std::to_string(value);
    if (desType == "min") return std::to_string(value / 60) + " Min";
    if (desType == "s+%") return "+" + v + "%";
    if (desType == "s+") return "+" + v;
    if (desType == "none") return GetGameTextChar("LC_COMMON_VIP_Active");
    if (desType == "num") return GetFormatNumberString(value);
    if (desType == "s-%") return "-" + v + "%";
    if (desType == "s-") return "-" + v;
    return {};
}

void Vip_SetVipDataToList(int level, int listTag, engine::Widget* page) {
    page = pageOr(page);
    const qorex::CDataRow* row = vipRow(level);
    engine::ListView* list = UI_GetListView(page, listTag);
    // All checks come before the list is emptied, so a call that cannot be served leaves the old
    // rows in place.
    if (!page || !row || level < 1 || !list) return;
    // The removed rows live on through the shared pointers in the state, which is what lets them
    // be pushed again below.
    list->removeAllItems();
    // Function values of the level below. It stays empty at level 1, so nothing there is marked as
    // new or grown.
    std::unordered_map<int, int> below;
    if (level > 1) {
        if (const qorex::CDataRow* lower = vipRow(level - 1)) {
            for (auto [id, value] : entries(lower->GetChar("Func"))) below[id] = value;
        }
    }
    std::vector<std::pair<int, int>> fresh, ordinary;
    for (auto [id, value] : entries(row->GetChar("Func"))) {
        if (value <= 0) continue;
        // New means that the level below lists the function with 0; one it does not list at all
        // counts as ordinary. With "1#0;2#5" below and "1#3;2#8;4#1" here, function 1 is fresh,
        // while 2 and 4 are ordinary.
        auto it = below.find(id);
        (it != below.end() && it->second == 0 ? fresh : ordinary).emplace_back(id, value);
    }
    int index = 0;
    auto add = [&](int id, int value, bool isNew) {
        // `index` is at once the number printed in the row and its place in the row cache, and it
        // runs on across both groups.
        engine::Layout* r = rowAt(++index, listTag, page);
        if (!r) return;
        if (const VipEff* eff = effect(id)) {
            UI_SetTextByTag(r, EUIVip_RowDesc,
                            std::to_string(index) + ". " + GetGameTextChar(eff->desc));
            // A function whose value has no written form shows its description alone.
            const std::string shown = Vip_GetVipValByVipEffType(value, eff->desType);
            UI_SetTextByTag(r, EUIVip_RowValue, shown);
            UI_SetVisibleByTag(r, EUIVip_RowValue, !shown.empty());
        }
        auto it = below.find(id);
        // Going from 5 to 8 turns only the value green; the description stays brown unless the
        // function is new.
        const bool grew = it != below.end() && it->second > 0 && value > it->second;
        // Colours and the new mark are set both ways on each fill, because a reused row still
        // carries those of the level it showed before.
        setColor(r, EUIVip_RowDesc, isNew ? kGreen : kBrown);
        setColor(r, EUIVip_RowValue, isNew || grew ? kGreen : kBrown);
        UI_SetVisibleByTag(r, EUIVip_RowNew, isNew);
        // The list needs the shared pointer, so it is fetched from the cache slot that rowAt has
        // just filled or found.
        list->pushBackCustomItem(vipState()->rows[listTag][static_cast<size_t>(index) - 1]);
    };
    for (auto [id, value] : fresh) add(id, value, true);
    for (auto [id, value] : ordinary) add(id, value, false);
}

// Draws everything that depends on the level or the notice except the function list. `level` is
// the level on view and decides badge, price and chest; the VIP number and the points belong to
// the player.
void Vip_RefreshOtherInfo(int level, engine::Widget* page) {
    page = pageOr(page);
    const protocol::VIPNtfInfo* vip = AccountData_GetVipData();
    if (!page || !vip) return;
    // The next level, without adding 1 to a server's number at its top.
    const int target =
        vip->curlevel() >= Vip_GetMaxVipLv() ? Vip_GetMaxVipLv() : vip->curlevel() + 1;
    const qorex::CDataRow* row = vipRow(level);
    const qorex::CDataRow* targetRow = vipRow(target);
    // Both rows are required before anything is drawn. At the top level `targetRow` is the top
    // level's own row, so the bar then measures against that row's points.
    if (!row || !targetRow) return;
    engine::Node* top = UI_GetNode(page, EUIVip_Top);
    engine::Node* bottom = UI_GetNode(page, EUIVip_Bottom);
    UI_SetTextByTag(bottom, EUIVip_ChestText,
                    GameTextStringReplace(GetGameTextChar("LC_VIP_VIP_pack"), level, 1));
    const bool reached = vip->curlevel() >= level;
    for (int tag : {EUIVip_Price, EUIVip_PriceImage, EUIVip_Buy})
        UI_SetVisibleByTag(bottom, tag, reached);
    const int points = vip->curpoint();
    const int targetPoints = targetRow->GetInt("Point");
    // With an own level of 3 and a free level of 5 the text reads "VIP5" and the countdown
    // replaces the points text, yet the points bar still measures the way to level 4.
    const bool free = vip->freevip().level() > vip->curlevel();
    UI_SetTextByTag(top, EUIVip_LevelText,
                    "VIP" + std::to_string(free ? vip->freevip().level() : vip->curlevel()));
    UI_SetVisibleByTag(top, EUIVip_PointsText, !free);
    UI_SetVisibleByTag(top, EUIVip_FreeText, free);
    UI_SetVisibleByTag(top, EUIVip_FreeCountDown, free);
    if (free) {
        qorex::StartCountDown(UI_GetTextBMFont(top, EUIVip_FreeCountDown),
                              SecondsUntilServerTime(vip->freevip().progend()));
    } else {
        UI_SetTextByTag(top, EUIVip_PointsText,
                        std::to_string(points) + "/" + std::to_string(targetPoints));
    }
    if (engine::LoadingBar* bar = UI_GetLoadingBar(top, EUIVip_PointsBar))
        bar->setPercent(static_cast<float>(Vip_PointsPercent(points, targetPoints)));
    auto badge = [&](int tag, int digit) {
        if (engine::ImageView* img = UI_GetImageView(page, tag))
            img->loadTexture("ui_VIP_" + std::to_string(digit) + ".png",
                             engine::TextureResType::Plist);
    };
    // One digit uses its own centred-alone image and two digits use a pair: level 7 shows 7, level
    // 12 shows 1 and 2.
    UI_SetVisibleByTag(page, EUIVip_BadgeOne, level < 10);
    UI_SetVisibleByTag(page, EUIVip_BadgeTens, level >= 10);
    UI_SetVisibleByTag(page, EUIVip_BadgeUnits, level >= 10);
    if (level < 10) {
        badge(EUIVip_BadgeOne, level);
    } else {
        badge(EUIVip_BadgeTens, level / 10 % 10);
        badge(EUIVip_BadgeUnits, level % 10);
    }
    UI_SetTextByTag(bottom, EUIVip_Price, std::to_string(row->GetInt("Price")));
    const std::vector<std::pair<int, int>> chest = entries(row->GetChar("Chest"));
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (size_t i = 0; i < std::size(kVipChestImages); ++i) {
        engine::ImageView* img = UI_GetImageView(bottom, kVipChestImages[i]);
        if (!img) continue;
        // Images and chest entries are matched by position. Images beyond the last entry are
        // hidden, since the level shown before may have filled them; entries beyond the last image
        // are not shown.
        img->setVisible(i < chest.size());
        if (i >= chest.size()) continue;
        // Keeps the item id on the image, which is the widget its release handler passes to
        // Util_ShowItemInfo.
        img->setUserInt(chest[i].first);
        if (const qorex::CDataRow* item = data->GetGameData(DataFileItem, chest[i].first))
            Util_SetIcon(img, item);
        UI_SetTextByTag(img, EUIVip_ChestCount, std::to_string(chest[i].second));
    }
    const auto& bought = vip->boughtlevel();
    const bool has = std::find(bought.begin(), bought.end(), level) != bought.end();
    if (auto* buy = dynamic_cast<engine::Widget*>(UI_GetNode(bottom, EUIVip_Buy))) {
        // Set both ways, because the same button serves each level and has to come back on for one
        // not yet bought.
        buy->setEnabled(!has);
        buy->setBright(!has);
    }
}

void Vip_RefreshDiamond(engine::Widget* page) {
    page = pageOr(page);
    if (!page) return;
    UI_SetTextByTag(page, EUIVip_Diamonds,
                    GetFormatNumberString(CommUIFunc_GetResNumByResType(RES_DIAMOND), true));
}

void Vip_OpenPage() {
    const protocol::VIPNtfInfo* vip = AccountData_GetVipData();
    // Without a stored notice there is no level or points to show, so the page is not created at
    // all.
    if (!vip) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kVipPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, EUIVip_BackNode), EUIVip_Back), [] {
        UI_ClosePageLayerByName(kVipPage);
        Script_gc();
    });
    // Bound by name, so the text has to match the handler's name exactly; the compiler cannot
    // check it.
    UI_OnTouchByName(UI_GetNode(page, EUIVip_DiamondShop), "MaiMenuBar_ClickDiamondShop");
    UI_OnRelease(UI_GetNode(page, EUIVip_SlideLower), [] { Vip_SlideProcess(true); });
    UI_OnRelease(UI_GetNode(page, EUIVip_SlideHigher), [] { Vip_SlideProcess(false); });
    UI_OnRelease(UI_GetNode(page, EUIVip_Buy), buyChest);
    for (int tag : kVipChestImages) {
        UI_OnRelease(UI_GetNode(page, tag), [](engine::Widget* w) { Util_ShowItemInfo(w); });
    }
    engine::Node* top = UI_GetNode(page, EUIVip_Top);
    UI_SetTextByTag(top, EUIVip_FreeText, GetGameTextChar("LC_COMMON_Free") + ":  ");
    const float width = engine::Director::instance().getVisibleSize().width;
    // The second list waits hidden beside the screen until a slide brings it in.
    if (engine::Node* other = UI_GetNode(page, EUIVip_ListB)) {
        other->setPosition({width + 5, other->getPosition().y});
        other->setVisible(false);
    }
    VipState& s = *vipState();
    // A player at level 0 is shown level 1, the lowest that Vip_SetVipDataToList accepts.
    s.selected = std::max(1, vip->curlevel());
    // The state outlasts the page, so the last visit may have ended on the other list or in the
    // middle of a slide.
    s.showing = EUIVip_ListA;
    s.sliding = false;
    // Called for its side effect: showSlideButtons compares with the stored maximum, and while
    // that is 0 the arrow to higher levels would stay hidden.
    Vip_GetMaxVipLv();
    showSlideButtons(page);
    Vip_SetVipDataToList(s.selected, EUIVip_ListA, page);
    Vip_RefreshOtherInfo(s.selected, page);
    Vip_RefreshDiamond(page);
}

void Vip_SlideProcess(bool lower) {
    engine::Widget* page = pageOr(nullptr);
    VipState& s = *vipState();
    const int target = s.selected + (lower ? -1 : 1);
    // Refuses to start while another slide runs or when the step would leave the range from 1 to
    // the top level.
    if (!page || s.sliding || target < 1 || target > Vip_GetMaxVipLv()) return;
    const int incomingTag = s.showing == EUIVip_ListA ? EUIVip_ListB : EUIVip_ListA;
    engine::Node* incoming = UI_GetNode(page, incomingTag);
    engine::Node* outgoing = UI_GetNode(page, s.showing);
    engine::Node* mask = UI_GetNode(page, EUIVip_Mask);
    // Nothing in the state changes until all three nodes are found; otherwise `sliding` could stay
    // set with no animation to clear it.
    if (!incoming || !outgoing || !mask) return;
    // The level changes as the slide starts, but badge, chest and price follow only when it ends.
    s.selected = target;
    Vip_SetVipDataToList(target, incomingTag, page);
    const float width = engine::Director::instance().getVisibleSize().width;
    const float y = incoming->getPosition().y;
    const float inWidth = incoming->getContentSize().width;
    const float outWidth = outgoing->getContentSize().width;
    // Going lower, the new list enters from the left and the old one leaves to the right; going
    // higher is the reverse. With a screen width of 1000 and lists 600 wide, lower starts at -600
    // and sends the old list to 1005, while higher starts at 1000 and sends it to -605.
    incoming->setPosition({lower ? -inWidth : width, y});
    incoming->setVisible(true);
    // The mask's position is the place where the incoming list comes to rest.
    incoming->runAction(engine::MoveTo::create(kSlideSeconds, mask->getPosition()));
    const engine::Vec2 away{lower ? width + 5 : -outWidth - 5, outgoing->getPosition().y};
    s.showing = incomingTag;
    // Set before showSlideButtons, which hides both arrows because of it.
    s.sliding = true;
    showSlideButtons(page);
    outgoing->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, away), engine::CallFunc::create([outgoing] {
             outgoing->setVisible(false);
             // Looked up afresh, since the page may have been closed during the slide.
             engine::Widget* p = pageOr(nullptr);
             // Cleared before the page test, so that a closed page does not leave it set, and
             // before showSlideButtons, which would otherwise keep the arrows hidden.
             vipState()->sliding = false;
             if (!p) return;
             showSlideButtons(p);
             Vip_RefreshOtherInfo(vipState()->selected, p);
         })}));
}

// Lets go of the cloned rows only; the cached function texts and the top level stay.
void Vip_PerClear() {
    vipState()->rows.clear();
}

void Vip_OnVipNtf(const std::string& body) {
    protocol::VIPNtfInfo info;
    // A body that does not parse changes nothing: the stored notice, the account and the page stay
    // as they were.
    if (!game::proto::Parse(info, body)) {
        script::log().warn("VIP_NTF: body does not parse ({} bytes)", body.size());
        return;
    }
    qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    const protocol::VIPNtfInfo* before = AccountData_GetVipData();
    // Compared before the new notice is stored below. Going from 3 to 4 shows the tip; a first
    // notice, with nothing stored to compare with, does not.
    if (before && before->has_curlevel() && info.curlevel() > before->curlevel())
        TipsManager_ShowTips(GetGameTextChar("LC_TUT_guide_Errorc_Click"));
    account->SetIntParam("VIP", info.curlevel());
    // Must come before the page refresh, which reads the notice back from the store.
    AccountData_SetVipData(info);
    // Redraws for the level on view, not the player's new one. The function list is left alone, as
    // it depends only on the tables.
    if (UI_HasPageLayer(kVipPage)) Vip_RefreshOtherInfo(vipState()->selected);
    MainMenuBar_RefreshVip();
}

namespace {

script::ModuleRegistrar vipModule(
    {"ui/Vip",
     {},
     [] {
         vipState().reset();
         auto& r = script::Registry::instance();
         r.define(byname::Vip_OpenPage, Vip_OpenPage);
         r.define(byname::Vip_PerClear, Vip_PerClear);
         // Wrapped because the registered signature takes no arguments, and a default argument is
         // not part of a function's type.
         r.define(byname::Vip_RefreshDiamond, [] { Vip_RefreshDiamond(); });
         r.define(byname::Vip_GetMaxVipLv, Vip_GetMaxVipLv);
         r.define(byname::Vip_OnVipNtf, Vip_OnVipNtf);
         // The packet is tied to a name, so the definition of that name just above is what makes
         // notices arrive.
         qorex::ClientSinkCallbackMgr::GetInstance()->RegisterScriptFunc(VIP_NTF,
                                                                         byname::Vip_OnVipNtf);
     },
     [] { vipState().drop(); }});

}  // namespace
