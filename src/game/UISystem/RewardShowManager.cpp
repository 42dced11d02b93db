// The module `UISystem/RewardShowManager`: the resource and item reward pop-ups and their
// flights on the fly pool's nodes.
#include "game/UISystem/RewardShowManager.h"

#include "CProto.pb.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/gamesystem/FlyObjCacheSystem.h"
#include "game/names/MainMenuBar_Names.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kMaxPanels = 10;
constexpr int kRowLength = 5;
constexpr int kAnchorsPerRow = 9;

// The order in which resource kinds are shown, whatever the order of the input.
constexpr std::array<int, 6> kResOrder = {RES_EXP,  RES_FOOD, RES_WOOD,
                                          RES_IRON, RES_COIN, RES_DIAMOND};

// Timings, in seconds.
constexpr double kCriticalDelay = 0.2;
constexpr double kPanelStagger = 0.05;
constexpr double kPanelGrow = 0.2;
constexpr double kHoldBeforeFlight = 0.5;
constexpr double kResCloseAfterFlight = 0.1;
constexpr double kBadgeDelay = 0.2;
constexpr double kBadgeShrink = 0.1;
constexpr float kBadgeStartScale = 5.0f;
// The background of a single row: one panel's height and this margin.
constexpr float kOneRowMargin = 30;

constexpr int kResIconsPerKind = 5;
constexpr double kResIconStagger = 0.1;
constexpr double kResFlight = 0.5;
constexpr float kResIconStartScale = 0.5f;
constexpr float kResIconEndScale = 0.2f;
constexpr float kResIconTurn = 450;
constexpr double kItemFlight = 0.8;
constexpr float kItemIconStartScale = 0.7f;
constexpr float kItemIconEndScale = 0.8f;
constexpr float kItemCurveLift = 400;

const char* critBadgeImage(int multiplier) {
    switch (multiplier) {
        case 2:
            return "ui_sign_Crit_2.png";
        case 5:
            return "ui_sign_Crit_5.png";
        case 10:
            return "ui_sign_Crit_10.png";
        default:
            return nullptr;
    }
}

struct RewardShowState {
    // Where each reward of the pop-up on screen starts its flight; each pop-up empties and
    // fills only its own table.
    std::unordered_map<int, engine::Vec2> resStart;   // by resource kind
    std::unordered_map<int, engine::Vec2> itemStart;  // by item id
};

script::ModuleState<RewardShowState>& rewardShowManagerState() {
    static auto* s = new script::ModuleState<RewardShowState>();
    return *s;
}

// ---------------------------------------------------------------------------------------------
// What both pop-ups share

using Panels = std::array<engine::Layout*, kMaxPanels>;

// Closes the pop-up of that name if it shows (its timed steps go with it) and opens it afresh.
engine::Widget* reopen(const char* pageName) {
    if (UI_HasPageLayer(pageName)) UI_ClosePageLayerByName(pageName);
    engine::Widget* page = UI_CreatePageLayerByFileName(pageName);
    if (!page) script::log().warn("reward page {} could not be created", pageName);
    return page;
}

// The ten panels, hidden; false (and the page closed) when the layout lacks one.
bool hiddenPanels(engine::Widget* page, const char* pageName, Panels& panels) {
    for (int i = 0; i < kMaxPanels; ++i) {
        panels[i] = UI_GetLayout(page, kRewardPanelTags[i]);
        if (!panels[i]) {
            script::log().warn("reward page {} has no panel {}", pageName, kRewardPanelTags[i]);
            UI_ClosePageLayerByName(pageName);
            return false;
        }
        panels[i]->setVisible(false);
    }
    return true;
}

// Centres the first n panels in their rows: in a row of m panels, panel j takes the x of anchor
// 2j - 1 + (5 - m) of that row's nine; its y stays as laid out.
void placePanels(engine::Widget* page, const Panels& panels, int n) {
    for (int i = 0; i < n; ++i) {
        const int row = i / kRowLength;
        const int inRow = std::min(n - row * kRowLength, kRowLength);
        const int j = i % kRowLength + 1;
        const int anchorIndex = row * kAnchorsPerRow + (2 * j - 1 + (kRowLength - inRow)) - 1;
        engine::Node* anchor = UI_GetNode(page, kRewardAnchorTags[anchorIndex]);
        engine::Node* parent = panels[i]->getParent();
        if (!anchor || !anchor->getParent() || !parent) continue;
        const engine::Vec2 world = anchor->getParent()->convertToWorldSpace(anchor->getPosition());
        panels[i]->setPositionX(parent->convertToNodeSpace(world).x);
    }
}

// Every panel waits its turn and grows in; the last one then runs the pop-up's ending.
void growPanels(const Panels& panels, int n, double criticalDelay, engine::ActionPtr ending) {
    for (int i = 0; i < n; ++i) {
        panels[i]->setScale(0);
        std::vector<engine::ActionPtr> steps = {
            engine::DelayTime::create(criticalDelay + kPanelStagger * i),
            engine::ScaleTo::create(kPanelGrow, 1.0f),
        };
        if (i == n - 1) steps.push_back(std::move(ending));
        panels[i]->runAction(engine::Sequence::create(std::move(steps)));
    }
}

// A reward of at most five entries fits one row: the background shrinks to it.
void fitBackground(engine::Widget* page, size_t entries, float panelHeight) {
    if (entries > static_cast<size_t>(kRowLength)) return;
    if (engine::Node* background = UI_GetNode(page, kRewardBackgroundTag)) {
        background->setContentSize(
            {background->getContentSize().width, panelHeight + kOneRowMargin});
    }
}

// The badge drops in from five times its size; it stays hidden without a positive multiplier.
void showBadge(engine::Widget* page, std::optional<int> critical) {
    engine::Layout* badge = UI_GetLayout(page, kRewardCritPanelTag);
    if (!badge) return;
    if (!critical || *critical <= 0) {
        badge->setVisible(false);
        return;
    }
    if (const char* image = critBadgeImage(*critical)) {
        if (engine::ImageView* picture = UI_GetImageView(badge, kRewardCritImageTag)) {
            picture->ignoreContentAdaptWithSize(true);
            picture->loadTexture(image, engine::TextureResType::Plist);
        }
    }
    badge->setVisible(false);
    badge->setScale(kBadgeStartScale);
    badge->runAction(engine::Sequence::create({
        engine::DelayTime::create(kBadgeDelay),
        engine::Show::create(),
        engine::ScaleTo::create(kBadgeShrink, 1.0f),
    }));
}

// Closes the pop-up, then calls back. The close stops the action that runs this, so the
// callback is taken out first.
void closeAndCallBack(const char* pageName, const RewardCallback& callback) {
    RewardCallback call = callback;
    UI_ClosePageLayerByName(pageName);
    if (call) call();
}

// A node that has landed goes back to the pool at its own size.
void landed(engine::Node* node) {
    node->setScale(1.0f);
    FlyObjCacheSystem_ReleaseCacheByIndex(node->getTag());
}

// A fly node set up for a flight: turned straight, sized, placed, without its glow.
void prepareFlyNode(engine::Layout* node, float scale, engine::Vec2 start) {
    node->setRotation(0);
    node->setScale(scale);
    node->setPosition(start);
    if (engine::ImageView* background = UI_GetImageView(node, kFlyObjBackgroundTag)) {
        background->setVisible(false);
    }
}

void loadRewardShowManager() {
    rewardShowManagerState().reset();
}

script::ModuleRegistrar rewardShowManagerModule({"UISystem/RewardShowManager",
                                                 {},
                                                 loadRewardShowManager,
                                                 [] { rewardShowManagerState().drop(); }});

}  // namespace

// ---------------------------------------------------------------------------------------------
// Resource pop-up

void RewardShowManager_ShowResReward(const RewardResTable& resources, std::optional<int> critical,
                                     RewardCallback callback) {
    if (resources.empty() || resources.size() > static_cast<size_t>(kMaxPanels)) return;
    std::vector<std::pair<int, int64_t>> shown;
    for (int kind : kResOrder) {
        auto it = resources.find(kind);
        if (it != resources.end()) shown.emplace_back(kind, it->second);
    }
    // None of the six kinds: no panel would grow, so nothing would ever close the page.
    if (shown.empty()) return;
    const double criticalDelay = critical ? kCriticalDelay : 0.0;

    engine::Widget* page = reopen(kRewardResPage);
    if (!page) return;
    Panels panels{};
    if (!hiddenPanels(page, kRewardResPage, panels)) return;
    const float panelHeight = panels[0]->getContentSize().height;
    RewardShowState& s = rewardShowManagerState().get();
    s.resStart.clear();

    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        const auto [kind, amount] = shown[static_cast<size_t>(i)];
        engine::Layout* panel = panels[i];
        panel->setVisible(true);
        panel->setUserInt(kind);
        Util_SetIconInWidget(UI_GetImageView(panel, kRewardPanelIconTag),
                             CommUIFunc_GetBigIconByResType(kind, static_cast<double>(amount)),
                             CommUIFunc_GetResGradeByAmount(kind, static_cast<double>(amount)));
        if (engine::Text* label = UI_GetText(panel, kRewardPanelAmountTag)) {
            label->setString(GetFormatNumberString(static_cast<double>(amount), true));
        }
    }
    placePanels(page, panels, n);
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 at = panels[i]->getPosition();
        s.resStart[shown[static_cast<size_t>(i)].first] = {at.x, at.y + panelHeight};
    }

    auto flights = [shown] {
        const RewardShowState& now = rewardShowManagerState().get();
        for (const auto& [kind, amount] : shown) {
            auto it = now.resStart.find(kind);
            RewardShowManager_FlyResToSelfPos(
                kind, it == now.resStart.end() ? std::nullopt : std::optional(it->second), amount);
        }
    };
    growPanels(panels, n, criticalDelay,
               engine::Sequence::create({
                   engine::DelayTime::create(kHoldBeforeFlight),
                   engine::CallFunc::create(std::move(flights)),
                   engine::DelayTime::create(kResCloseAfterFlight),
                   engine::CallFunc::create([callback = std::move(callback)] {
                       closeAndCallBack(kRewardResPage, callback);
                   }),
               }));
    fitBackground(page, resources.size(), panelHeight);
    showBadge(page, critical);
}

// ---------------------------------------------------------------------------------------------
// Item pop-up

void RewardShowManager_ShowItemReward(const std::vector<RewardItem>& items,
                                      std::optional<int> critical, std::nullptr_t,
                                      RewardCallback callback) {
    if (items.empty()) return;
    const double criticalDelay = critical ? kCriticalDelay : 0.0;

    engine::Widget* page = reopen(kRewardItemPage);
    if (!page) return;
    Panels panels{};
    if (!hiddenPanels(page, kRewardItemPage, panels)) return;
    const float panelHeight = panels[0]->getContentSize().height;
    RewardShowState& s = rewardShowManagerState().get();
    s.itemStart.clear();

    const int n = std::min(static_cast<int>(items.size()), kMaxPanels);
    std::vector<RewardItem> shown(items.begin(), items.begin() + n);
    for (int i = 0; i < n; ++i) {
        engine::Layout* panel = panels[i];
        panel->setVisible(true);
        const RewardItem& item = shown[static_cast<size_t>(i)];
        // An item the table lacks keeps its panel as laid out.
        const qorex::CDataRow* row = Util_GetItemRow(item.ID);
        if (!row) continue;
        panel->setUserInt(item.ID);
        Util_SetIcon(UI_GetImageView(panel, kRewardPanelIconTag), row);
        if (engine::Text* amount = UI_GetText(panel, kRewardPanelAmountTag)) {
            amount->setString("x" + GetFormatNumberString(static_cast<double>(item.Amount)));
        }
        // An item with no caption on its icon (a card) shows no empty label there.
        if (engine::Text* label = UI_GetText(panel, kRewardPanelLabelTag)) {
            label->setString(row->GetChar("STR_Pic"));
            label->setVisible(!label->getString().empty());
        }
    }
    placePanels(page, panels, n);
    // Taken at the panels' places, before they shrink to nothing; a later entry of the same
    // item wins.
    for (int i = 0; i < n; ++i) {
        const RewardItem& item = shown[static_cast<size_t>(i)];
        if (!Util_GetItemRow(item.ID)) continue;
        engine::Node* icon = UI_GetImageView(panels[i], kRewardPanelIconTag);
        s.itemStart[item.ID] = icon ? icon->getWorldPosition() : panels[i]->getWorldPosition();
    }

    growPanels(
        panels, n, criticalDelay,
        engine::Sequence::create({
            engine::DelayTime::create(kHoldBeforeFlight),
            engine::CallFunc::create([shown = std::move(shown), callback = std::move(callback)] {
                const RewardShowState& now = rewardShowManagerState().get();
                for (const RewardItem& item : shown) {
                    auto it = now.itemStart.find(item.ID);
                    if (it != now.itemStart.end()) {
                        RewardShowManager_FlyItemToBagPos(item.ID, it->second);
                    }
                }
                closeAndCallBack(kRewardItemPage, callback);
            }),
        }));
    fitBackground(page, items.size(), panelHeight);
    showBadge(page, critical);
}

void RewardShowManager_ShowItemReward(
    const google::protobuf::RepeatedPtrField<protocol::ProItemInfo>& items,
    std::optional<int> critical, std::nullptr_t reserved, RewardCallback callback) {
    std::vector<RewardItem> list;
    list.reserve(static_cast<size_t>(items.size()));
    for (const protocol::ProItemInfo& item : items) list.push_back({item.id(), item.amount()});
    RewardShowManager_ShowItemReward(list, critical, reserved, std::move(callback));
}

// ---------------------------------------------------------------------------------------------
// Flights

void RewardShowManager_FlyResToSelfPos(int resType, std::optional<engine::Vec2> start, int64_t) {
    if (!start) return;
    const std::string icon = CommUIFunc_GetSmallIconByResType(resType);
    const engine::Vec2 target = CommUIFunc_GetMainMenuResScreenPositionByResType(resType);
    for (int k = 0; k < kResIconsPerKind; ++k) {
        engine::Layout* node = FlyObjCacheSystem_GetUnusedFromCache();
        // The pool is spent: this kind's remaining icons are not shown.
        if (!node) break;
        prepareFlyNode(node, kResIconStartScale, *start);
        if (engine::Button* button = UI_GetButton(node, kFlyObjIconButtonTag)) {
            button->loadTextureNormal(icon, engine::TextureResType::Plist);
        }
        node->runAction(engine::Sequence::create({
            engine::DelayTime::create(kResIconStagger * k),
            engine::Spawn::create({
                engine::RotateBy::create(kResFlight, kResIconTurn),
                engine::EaseAction::create(engine::MoveTo::create(kResFlight, target),
                                           engine::Easing::SineIn),
                engine::ScaleTo::create(kResFlight, kResIconEndScale),
            }),
            engine::CallFuncN::create(landed),
        }));
        node->setVisible(true);
    }
}

void RewardShowManager_FlyItemToBagPos(int itemId, engine::Vec2 start) {
    const qorex::CDataRow* row = Util_GetItemRow(itemId);
    if (!row) return;
    engine::Layout* node = FlyObjCacheSystem_GetUnusedFromCache();
    if (!node) return;
    prepareFlyNode(node, kItemIconStartScale, start);
    Util_SetIcon(UI_GetButton(node, kFlyObjIconButtonTag), row);
    const engine::Vec2 bag = byname::MainMenuBar_GetBagPos().value_or(engine::Vec2{});
    const engine::BezierConfig curve{
        start,
        {start.x + std::abs(bag.x - start.x) / 2, start.y + kItemCurveLift},
        bag,
    };
    node->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::BezierTo::create(kItemFlight, curve),
            engine::ScaleTo::create(kItemFlight, kItemIconEndScale),
        }),
        engine::CallFuncN::create(landed),
    }));
    node->setVisible(true);
}
