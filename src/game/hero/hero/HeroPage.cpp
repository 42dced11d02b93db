// The captains page "UI/Soldier_Herolist": a carousel of the owned captains (the one in the
// middle is chosen), its name and advance level, the advance button with the senate level it
// needs, the troops it leads now and after advancing, and the items the advance costs.
#include "game/hero/hero/HeroPage.h"

#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Tweens.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/UIConstants.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Runs the captains page as a carousel over g_heroList(), where card i stands for captain i and
// the chosen index decides what the rest of the page shows. Opening the page sorts the list,
// builds the cards and their path, connects the buttons and ends in Hero_Refresh. A swipe moves
// the cards one point along the path; when the slide ends, the card on the middle point becomes
// the choice and the page is refreshed. A card's user int holds its current point, from which its
// depth, its next step and the choice are worked out.
constexpr float kMaxScale = 2.2f;    // m_SliderMaxSacle
constexpr float kReduceRate = 1.3f;  // m_SliderReduceRate
constexpr double kSlideSeconds = 0.4;
constexpr int kBaseZOrder = 0;
// A move of exactly 20 either way is still no swipe.
constexpr float kSwipeThreshold = 20;
// slideEnd subtracts this base from a card's tag to get the captain's index back.
constexpr int kCardTagBase = 10000;
constexpr int kCostPanels[] = {kHeroCostLeft, kHeroCostMiddle, kHeroCostRight};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kRed{255, 0, 0, 255};

struct PageState {
    int curSelectIndex = 1;          // m_curSelectIndex, from 1
    int cards = 0;                   // m_tableSliderUI: cards 1..n tagged 10000 + i
    // The middle is point n, and n - 1 points on either side let both the first and the last card
    // reach it.
    std::vector<engine::Vec2> path;  // m_tablePathPos, 2n - 1 points
};

script::ModuleState<PageState>& pageState() {
    static auto* s = new script::ModuleState<PageState>();
    return *s;
}

// Looked up on each use rather than stored, so no pointer is kept to a page that has been closed;
// callers test for nullptr.
engine::Widget* heroListPage() {
    return UI_GetPageLayerByName(kHeroListPage);
}

engine::Node* body() {
    engine::Widget* p = heroListPage();
    return p ? UI_GetNode(p, kHeroBody) : nullptr;
}

engine::ImageView* card(int i) {
    engine::Node* b = body();
    return b ? UI_GetImageView(b, kCardTagBase + i) : nullptr;
}

// The row depends on the advance level as well as the id, so a captain's icon and cost can change
// with an advance.
const qorex::CDataRow* heroRow(int id, int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileHero, id, level) : nullptr;
}
const qorex::CDataRow* advanceRow(int level) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileHeroAdvance, level) : nullptr;
}

int middlePoint() {
    return pageState()->cards;  // m = n
}

// The scale falls with the distance from the middle: 2.2 in the middle, 2.2 / 1.3 = about 1.69 one
// point away, 2.2 / 2.6 = about 0.85 two away. Distance 0 is a case of its own because it would
// divide by zero.
float scaleAt(int point) {
    const int d = std::abs(middlePoint() - point);
    return d == 0 ? kMaxScale : kMaxScale / (static_cast<float>(d) * kReduceRate);
}
// The nearer to the middle, the higher the card lies: with 3 cards, points 1 to 5 get the orders
// 1, 2, 3, 2, 1.
int zOrderAt(int point) {
    return kBaseZOrder + middlePoint() - std::abs(middlePoint() - point);
}

// Puts a card on a point at once, without animation. The point stored last is where the next swipe
// counts from; a point off the path leaves the card untouched.
void placeCard(engine::ImageView* c, int point) {
    const PageState& s = *pageState();
    if (!c || point < 1 || point > static_cast<int>(s.path.size())) return;
    c->setPosition(s.path[static_cast<size_t>(point - 1)]);
    c->setScale(scaleAt(point));
    c->setLocalZOrder(zOrderAt(point));
    c->setUserInt(point);
}

void buildCarousel() {
    PageState& s = *pageState();
    engine::Node* b = body();
    auto* tmpl = b ? UI_GetImageView(b, kHeroCardTemplate) : nullptr;
    engine::Node* middle = b ? UI_GetNode(b, kHeroMiddleMark) : nullptr;
    engine::Node* neighbour = b ? UI_GetNode(b, kHeroNeighbourMark) : nullptr;
    // Cleared before the checks, so a page without the template or the marks ends with no cards
    // and Hero_EventSlide ignores its swipes.
    s.cards = 0;
    s.path.clear();
    if (!tmpl || !middle || !neighbour) return;
    const auto& heroes = g_heroList();
    const int n = static_cast<int>(heroes.size());
    for (int i = 1; i <= n; ++i) {
        std::shared_ptr<engine::ImageView> c = UI_GetCloneImageView(tmpl);
        c->setTag(kCardTagBase + i);
        c->setVisible(true);
        const protocol::BaseHero& h = heroes[static_cast<size_t>(i - 1)];
        // A captain without a data row keeps the template's picture but still gets a card, so that
        // card i and captain i stay paired.
        if (const qorex::CDataRow* row = heroRow(h.id(), h.advlevel()))
            c->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
        b->addChild(c);
    }
    tmpl->setVisible(false);
    // Must be set before placeCard runs: scaleAt and zOrderAt take the middle point from it.
    s.cards = n;
    const float d = neighbour->getPositionX() - middle->getPositionX();
    // The gap between the two marks is the step, and point n falls on the middle mark: with 3
    // captains, points 1 to 5 lie at -2d, -d, 0, d and 2d from it.
    for (int j = 1; j <= 2 * n - 1; ++j)
        s.path.push_back(
            {middle->getPositionX() + static_cast<float>(j - n) * d, middle->getPositionY()});
    // Card 1 starts on point n, the middle, which matches the chosen index 1 that Hero_OpenPage
    // sets; card n starts on the last point, 2n - 1.
    for (int i = 1; i <= n; ++i) placeCard(card(i), i + n - 1);
}

// Runs once per swipe, from the last card's action. It shows the swipe button again, takes the
// card now on the middle point as the choice and refreshes the page for it.
void slideEnd() {
    engine::Widget* p = heroListPage();
    if (!p) return;
    UI_SetVisibleByTag(p, kHeroSwipe, true);
    for (int i = 1; i <= pageState()->cards; ++i) {
        if (engine::ImageView* c = card(i); c && c->getUserInt() == middlePoint()) {
            pageState()->curSelectIndex = c->getTag() - kCardTagBase;
            break;
        }
    }
    Hero_Refresh();
}

// Called halfway through a slide; the user ints already hold the target points by then, so the
// cards are stacked for where they will stop.
void setZOrders() {
    for (int i = 1; i <= pageState()->cards; ++i)
        if (engine::ImageView* c = card(i)) c->setLocalZOrder(zOrderAt(c->getUserInt()));
}

// Acts only when the touch ends, comparing its start and end. The direction is settled and both
// ends of the path are tested before the first card is changed, so a refused swipe leaves the
// carousel as it was.
void Hero_EventSlide(engine::Widget* sender, engine::TouchEventType type) {
    const int n = pageState()->cards;
    if (type != engine::TouchEventType::Ended || !sender || n == 0 || !card(1) || !card(n)) return;
    const float moved = sender->getTouchEndPosition().x - sender->getTouchBeganPosition().x;
    int delta = 0;
    if (moved > kSwipeThreshold) {
        // Card n on the last point means card 1 is in the middle: one more step would put card n
        // on point 2n, off the path.
        if (card(n)->getUserInt() == 2 * n - 1) return;
        delta = 1;
    } else if (-moved > kSwipeThreshold) {
        // Card 1 on point 1 means card n is in the middle: one more step would give point 0.
        if (card(1)->getUserInt() == 1) return;
        delta = -1;
    } else {
        return;
    }
    const PageState& s = *pageState();
    for (int i = 1; i <= n; ++i) {
        engine::ImageView* c = card(i);
        if (!c) continue;
        const int point = c->getUserInt() + delta;
        // The target is stored at once while the picture follows over 0.4 seconds, so setZOrders
        // and slideEnd both read the new points.
        c->setUserInt(point);
        // All cards shift together, so the two end tests above keep each point within 1 to 2n - 1,
        // the range this index needs.
        engine::ActionPtr move = engine::Spawn::create(
            {engine::MoveTo::create(kSlideSeconds, s.path[static_cast<size_t>(point - 1)]),
             engine::ScaleTo::create(kSlideSeconds, scaleAt(point))});
        // Only the last card carries the callbacks, so each runs once per swipe: the restacking
        // after 0.2 seconds, slideEnd once this card's own move and scaling are done.
        if (i == n) {
            move = engine::Spawn::create(
                {engine::Sequence::create({move, engine::CallFunc::create(slideEnd)}),
                 engine::Sequence::create({engine::DelayTime::create(kSlideSeconds / 2),
                                           engine::CallFunc::create(setZOrders)})});
        }
        c->runAction(move);
    }
    // Hidden until slideEnd shows it again, so that no second swipe starts while the cards are
    // still on their way.
    UI_SetVisibleByTag(heroListPage(), kHeroSwipe, false);
}

void playLevelUp(engine::Widget* p) {
    engine::Node* holder = UI_GetNode(UI_GetNode(p, kHeroBody), kHeroLevelUpHolder);
    if (holder) {
        holder->setLocalZOrder(1);
        // Removes the effect of an earlier advance, so that effects do not pile up in the holder.
        holder->removeAllChildren();
        if (qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance()) {
            if (auto effect = particles->CreateParticleEffect("UI_captain_lvup.bin", false)) {
                holder->addChild(effect);
                qorex::PlayParticleEffect(*effect, 0);
            }
        }
    }
    if (engine::Node* level = UI_GetNode(UI_GetNode(p, kHeroNamePanel), kHeroLevel)) {
        level->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.3, 2.0f), engine::ScaleTo::create(0.3, 1.0f)}));
    }
    // With the flag cleared the effect plays once; later refreshes skip it until the flag is set
    // again.
    Hero_ClearLevelUpEffectFlag();
}

// The cost text holds entries split by ";", each an item id and an amount split by "#": "7#20;8#5"
// asks for 20 of item 7 and 5 of item 8.
void showCosts(engine::Widget* p, const std::string& cost) {
    std::vector<std::string> entries = StringSplite(cost, ";");
    if (entries.size() > 3) entries.resize(3);  // three cost panels
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A single cost stands in the middle panel; two fill the left and the middle one, three
        // fill them all.
        const int panelTag = entries.size() == 1 ? kHeroCostMiddle : kCostPanels[i];
        engine::Node* panel = UI_GetNode(p, panelTag);
        if (!panel) continue;
        // Hero_Refresh hides the three panels before calling here, so only those with a cost show.
        panel->setVisible(true);
        const std::vector<std::string> parts = StringSplite(entries[i], "#");
        const int item = parts.empty() ? 0 : static_cast<int>(ToNumber(parts[0]));
        const std::string needText = parts.size() < 2 ? "" : parts[1];
        const double need = ToNumber(needText);
        const int owned = Util_GetItemCount(item);
        const bool enough = owned >= need;
        if (auto* icon = dynamic_cast<engine::Widget*>(UI_GetNode(panel, kHeroCostIcon))) {
            Util_SetIcon(icon, data ? data->GetGameData(DataFileItem, item) : nullptr, !enough);
            // The item id travels in the icon's user int, because the release handler passes on
            // nothing but the icon.
            icon->setUserInt(item);
            UI_OnRelease(icon, [icon] { Util_ShowItemInfo(icon); });
        }
        if (engine::Text* t = UI_GetText(panel, kHeroCostText)) {
            t->setString(std::to_string(owned) + "/" + needText);
            t->setTextColor(enough ? kWhite : kRed);
        }
    }
}

}  // namespace

void Hero_OpenPage() {
    // A level-up still flagged from before must not play its effect when the page opens.
    Hero_ClearLevelUpEffectFlag();
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    if (!particles || g_heroList().empty()) return;
    // Sorted before buildCarousel, which makes the cards in list order; sorting afterwards would
    // pair cards with other captains.
    Hero_SortHeroList();
    if (heroListPage()) UI_ClosePageLayerByName(kHeroListPage);  // one page at a time
    engine::Widget* p = UI_CreatePageLayerByFileName(kHeroListPage);
    if (!p) return;
    p->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    pageState()->curSelectIndex = 1;
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kHeroTopBar), kHeroBack),
                 [] { UI_ClosePageLayerByName(kHeroListPage); });
    if (engine::Node* holder = UI_GetNode(p, kHeroBackground)) {
        if (auto effect = particles->CreateParticleEffect("UI_BG_effect_1.bin")) {
            const engine::Size size = holder->getContentSize();
            effect->setPosition({size.width / 2, size.height / 2});
            holder->addChild(effect, -1);
            qorex::PlayParticleEffect(*effect, 0);
        }
    }
    buildCarousel();
    if (engine::Button* swipe = UI_GetButton(p, kHeroSwipe)) {
        swipe->setTouchEnabled(true);
        swipe->addTouchEventListener(Hero_EventSlide);
    }
    UI_SetTextByTag(p, kHeroTitle, GetGameTextChar("LC_HERO_Officer_Title"));
    UI_SetTextByTag(UI_GetNode(p, kHeroAdvance), kHeroAdvanceLabel,
                    GetGameTextChar("LC_COMMON_Upgrade"));
    UI_SetTextByTag(p, kHeroArmyCaption, GetGameTextChar("LC_BUILD_UI_ArmyCount"));
    // The index is read on release, not when the page opens, so the button advances the captain
    // chosen at that moment. The range test covers a list that has become shorter since.
    UI_OnRelease(UI_GetNode(p, kHeroAdvance), [] {
        const auto& heroes = g_heroList();
        const int i = pageState()->curSelectIndex;
        if (i < 1 || static_cast<size_t>(i) > heroes.size()) return;
        Hero_SendAdvance(heroes[static_cast<size_t>(i - 1)].id());
    });
    if (engine::Timeline* timeline = game::util::pageTimeline(p))
        timeline->gotoFrameAndPlay(0, true);
    Hero_Refresh();
}

// Repaints what depends on the chosen captain, and leaves the page as it is when the index lies
// outside the list or a data row is missing. The order matters: the general visibility is set
// first, and the branch for the highest level then overrides parts of it.
void Hero_Refresh() {
    engine::Widget* p = heroListPage();
    const auto& heroes = g_heroList();
    const int index = pageState()->curSelectIndex;
    if (!p || index < 1 || static_cast<size_t>(index) > heroes.size()) return;
    const protocol::BaseHero& h = heroes[static_cast<size_t>(index - 1)];
    const qorex::CDataRow* row = heroRow(h.id(), h.advlevel());
    const qorex::CDataRow* advance = advanceRow(h.advlevel());
    if (!row || !advance) return;

    engine::Node* namePanel = UI_GetNode(p, kHeroNamePanel);
    UI_SetTextByTag(namePanel, kHeroName, GetGameTextChar(row->GetChar("Name")));
    // The advance level beside the name only once the captain has advanced.
    UI_SetTextByTag(namePanel, kHeroLevel,
                    h.advlevel() > 0 ? "+" + std::to_string(h.advlevel()) : "");
    UI_SetVisibleByTag(namePanel, kHeroLevel, h.advlevel() > 0);
    if (Hero_GetLevelUpEffectFlag()) playLevelUp(p);
    // The icon belongs to the advance level, so the card's picture is loaded again in case the
    // captain has just advanced.
    if (engine::ImageView* c = card(index))
        c->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);

    // A captain advances in the city only (the server refuses one that marches): its button waits
    // for it to come home, and the captain's sync on its return refreshes the page.
    const bool can = Hero_CanUpGrade(h.id(), h.advlevel()) && h.status() == HERO_IN_CITY;
    engine::Button* button = UI_GetButton(p, kHeroAdvance);
    if (button) {
        button->setEnabled(can);
        button->setBright(can);
    }
    const int need = advance->GetInt("MinSenateLv");
    // The button and the requirement text take turns: with a need of 5, main level 4 shows the
    // text and level 5 the button.
    const bool isShort = need > Util_GetMainLevel();
    if (button) button->setVisible(!isShort);
    UI_SetVisibleByTag(p, kHeroSenateNeed, isShort);
    if (isShort)
        UI_SetTextByTag(p, kHeroSenateNeed,
                        GameTextStringReplace(GetGameTextChar("LC_HERO_Senate_require"), need, 1));
    UI_SetVisibleByTag(namePanel, kHeroCanMark, can);
    // Hidden first, so that a captain with one cost does not keep the panels of one with three.
    for (int tag : kCostPanels) UI_SetVisibleByTag(p, tag, false);
    // The same figure goes into two texts, of which the lines below show one: kHeroArmyNowCan with
    // the arrow when the captain can advance, kHeroArmyNow otherwise.
    const std::string troops = std::to_string(advance->GetInt("ArmyCnt"));
    UI_SetTextByTag(p, kHeroArmyNow, troops);
    UI_SetTextByTag(p, kHeroArmyNowCan, troops);
    UI_SetVisibleByTag(p, kHeroArmyNowCan, can);
    UI_SetVisibleByTag(p, kHeroArmyArrow, can);
    UI_SetVisibleByTag(p, kHeroArmyNow, !can);
    const qorex::CDataRow* next = advanceRow(h.advlevel() + 1);
    if (next) UI_SetTextByTag(p, kHeroArmyNext, std::to_string(next->GetInt("ArmyCnt")));
    // Hidden without a next row too: the text would still hold the last captain's figure.
    UI_SetVisibleByTag(p, kHeroArmyNext, next && can);
    UI_SetVisibleByTag(p, kHeroMaxText, false);

    const std::string cost = row->GetChar("Cost");
    if (cost.empty()) {
        // At the highest level there is no advance left to need the senate's level: its
        // requirement would stand under "Max level".
        if (button) button->setVisible(false);
        UI_SetVisibleByTag(p, kHeroSenateNeed, false);
        UI_SetVisibleByTag(p, kHeroMaxText, true);
        UI_SetTextByTag(p, kHeroMaxText, GetGameTextChar("LC_VIP_VIP_max"));
        UI_SetVisibleByTag(p, kHeroArmyNow, true);
        return;
    }
    showCosts(p, cost);
}

int Hero_GetSelectIndex() {
    return pageState()->curSelectIndex;
}

// Resets the page state before the two functions are defined by name, so that a call by name meets
// a fresh state.
void Hero_LoadPage() {
    pageState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Hero_OpenPage, Hero_OpenPage);
    r.define(byname::Hero_Refresh, Hero_Refresh);
}

// Drops only the page state; the names that Hero_LoadPage defined are not taken back here.
void Hero_DropPage() {
    pageState().drop();
}
