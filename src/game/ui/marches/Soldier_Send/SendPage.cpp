// The widgets of the send-troops page "UI/Soldier_Send": its opening, one row per in-city troop
// line (cloned once per list position and kept for the login), the captain carousel and the
// refreshes of the numbers, the send button and the march time. The counts live in the page's
// model (Soldier_Send_Page); every handler changes the model first and then writes the widgets.
#include "game/ui/marches/Soldier_Send/SendPage.h"

#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/AccountData.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/hero/hero/hero.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/marches/Soldier_Send/Soldier_Send.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/AccountNotices.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"
#include "script/ModuleState.h"

#include "CProto.pb.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Tags looked up by number beside the named EUISoldierSend_ ones, so they have to match the
// layout. The kRow tags are searched inside a row and the captain tags inside the name node; the
// two markers are only read for their positions.
enum : int {
    kTitle = 212,
    kMaxLabel = 110,
    kSendLabel = 111,
    kTroopsTitle = 204,
    kLoadTitle = 205,
    kBarBack1 = 206,
    kBarBack2 = 207,
    kCentreMarker = 287,
    kSpacingMarker = 288,
    kCaptainNameText = 93,
    kCaptainLevelText = 422,
    kRowArmyIcon = 473,
    kRowStar = 124,
    kRowEditBack = 202,
};

constexpr engine::Color4B kTotalColour{0x64, 0x33, 0x34, 255};
constexpr engine::Color4B kTotalShortColour{255, 0, 0, 255};
constexpr float kTotalFontSize = 18;
constexpr float kTotalShortFontSize = 22;
constexpr double kSlideSeconds = 0.4;
// Half of kSlideSeconds: the drawing order changes while the panels are midway between their old
// and new places.
constexpr double kSlideMiddleSeconds = 0.2;
constexpr float kCentreScale = 1.2f;

// Widget state that the rows and the carousel share. The rows outlive a closed page, while path
// and panels are rebuilt by Soldier_Send_InitSlider at each opening.
struct PageState {
    // Row widgets by list position - 1, cloned once and kept until logout.
    std::vector<std::shared_ptr<engine::Layout>> rowCache;
    std::vector<engine::Vec2> path;  // index - 1
    // Kept in left-to-right order with consecutive path indexes, so front() is the leftmost
    // captain and back() the rightmost. The end checks of the slide and of the arrows rely on
    // this.
    std::vector<SoldierSendPanel> panels;
};

script::ModuleState<PageState>& sendPageState() {
    // Allocated once and never deleted, so no static destructor releases the cached widgets while
    // the program exits.
    static auto* s = new script::ModuleState<PageState>();
    return *s;
}

// Looked up again on each use instead of being stored. Handlers and delayed slide callbacks test
// the result for null before they go on.
engine::Widget* soldierSendPage() {
    return UI_GetPageLayerByName(kSoldierSendPage);
}

int panelCount() {
    return static_cast<int>(sendPageState()->panels.size());
}

engine::Node* panelNode(engine::Widget* p, size_t i) {
    // Panel nodes carry consecutive tags, so panel i of the state belongs to the tag i places
    // after EUISoldierSend_FirstPanel.
    return UI_GetNode(UI_GetNode(p, EUISoldierSend_Carousel),
                      EUISoldierSend_FirstPanel + static_cast<int>(i));
}

// ---- Rows

engine::Widget* rowWidget(size_t index) {
    const auto& cache = sendPageState()->rowCache;
    // The pointer is borrowed from the cache. An index past its end and an empty slot both give
    // null.
    return index < cache.size() ? cache[index].get() : nullptr;
}

// The row of the widget a row handler got: its parent carries the list position as tag.
int rowIndexOf(const engine::Node* sender) {
    const engine::Node* row = sender ? sender->getParent() : nullptr;
    // Tags count from 1 and model rows from 0, so tag 3 gives index 2. A missing sender or parent
    // gives -1, which the handlers reject.
    return row ? row->getTag() - 1 : -1;
}

// Writes the model's count of a row into its edit box (plain digits) and slider.
void writeRow(size_t index) {
    engine::Widget* row = rowWidget(index);
    if (!row) return;
    if (engine::EditBox* edit = UI_GetTextField(row, EUISoldierSend_RowEdit))
        edit->setText(Soldier_Send_RowText(index));
    if (engine::Slider* slider = UI_GetSlider(row, EUISoldierSend_RowSlider))
        slider->setPercent(Soldier_Send_RowCount(index));
}

void writeRows() {
    for (size_t i = 0; i < Soldier_Send_Page().rows.size(); ++i) writeRow(i);
}

void Soldier_Send_EventSendSliderChange(engine::Slider* slider) {
    const int index = rowIndexOf(slider);
    if (index < 0 || !soldierSendPage()) return;
    // The slider's top value is the line's soldier count, so its percent is a number of soldiers
    // and goes to the model unconverted. The model may settle on another count, which writeRow
    // then puts back into both the slider and the edit box.
    Soldier_Send_SetRowCount(static_cast<size_t>(index), slider->getPercent());
    writeRow(static_cast<size_t>(index));
    Soldier_Send_RefreshPage();
}

void Soldier_Send_EventEidtDeTach(engine::EditBox* edit, engine::EditBox::Event event) {
    // Only a finished entry counts. Reacting to other events would rewrite the text under the
    // player's fingers while a number is half typed.
    if (event != engine::EditBox::Event::Return) return;
    const int index = rowIndexOf(edit);
    if (index < 0 || !soldierSendPage()) return;
    Soldier_Send_SetRowText(static_cast<size_t>(index), edit->getText());
    // The box is rewritten from the model, so it shows the count that was accepted and not the
    // text as typed.
    writeRow(static_cast<size_t>(index));
    Soldier_Send_RefreshPage();
}

// The row widget of a list position (from 1), cloned from the template on its first request.
engine::Widget* Soldier_Send_GetCacheItemBuIndex(engine::Widget* p, int position) {
    if (position < 1 || !p) return nullptr;
    auto& cache = sendPageState()->rowCache;
    const size_t index = static_cast<size_t>(position - 1);
    // A cached row comes back with the listeners it got when it was cloned. Adding them here again
    // would risk running a handler more than once per change.
    if (index < cache.size() && cache[index]) return cache[index].get();
    std::shared_ptr<engine::Layout> row =
        UI_GetCloneLayout(UI_GetLayout(p, EUISoldierSend_Template));
    // A failed clone leaves the cache untouched, so a later request for the same position tries
    // again.
    if (!row) return nullptr;
    if (engine::EditBox* edit = UI_GetTextField(row.get(), EUISoldierSend_RowEdit)) {
        edit->setEventListener(Soldier_Send_EventEidtDeTach);
    }
    if (engine::Slider* slider = UI_GetSlider(row.get(), EUISoldierSend_RowSlider)) {
        slider->addEventListener(
            [](engine::Slider* s, int) { Soldier_Send_EventSendSliderChange(s); });
    }
    // Growing the cache can leave empty slots before this position, which is why lookups test the
    // pointer as well as the size.
    if (cache.size() <= index) cache.resize(index + 1);
    cache[index] = row;
    return row.get();
}

// One row for an in-city line; false when it has no widget.
bool Soldier_Send_SetSendListItemData(engine::Widget* p, engine::ListView* list, int position,
                                      int type, int64_t inCity) {
    // The row may still show another soldier type from an earlier opening, so its texts, pictures,
    // visibility and slider range are written again here.
    engine::Widget* row = Soldier_Send_GetCacheItemBuIndex(p, position);
    if (!row) return false;
    // rowIndexOf reads this tag to find the model row when the slider or edit box reports a
    // change.
    row->setTag(position);
    row->setVisible(true);
    const qorex::CDataRow* data =
        qorex::CDataManager::GetInstance()->GetGameData(DataFileWarriorData, type);
    // A type without a data row still gets a row on the page, with level 0, an empty name and an
    // empty face picture.
    const int atkType = data ? data->GetInt("INT_AtkType") : 0;
    const int level = data ? data->GetInt("INT_Level") : 0;
    std::string prefix;
    // The badge and the name prefix share this one test: a level of 3 or more, and
    // AccountData_IsHeigherSoldierOpened must agree for the type and level.
    const bool elite = level > 2 && AccountData_IsHeigherSoldierOpened(atkType, level);
    UI_SetVisibleByTag(row, EUISoldierSend_RowEliteBadge, elite);
    if (elite) prefix = GetGameTextChar("LC_COMMON_Elite") + " ";
    if (engine::ImageView* face = UI_GetImageView(row, EUISoldierSend_RowFace))
        face->loadTexture(data ? data->GetChar("Icon") : "", engine::TextureResType::Plist);
    if (engine::ImageView* icon = UI_GetImageView(row, kRowArmyIcon))
        icon->loadTexture(SoldierCamp_Train_ArmyTypeIcon(atkType), engine::TextureResType::Plist);
    if (engine::ImageView* star = UI_GetImageView(row, kRowStar)) {
        star->ignoreContentAdaptWithSize(true);
        star->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(level),
                          engine::TextureResType::Plist);
    }
    UI_SetTextByTag(row, EUISoldierSend_RowName,
                    prefix + (data ? GetGameTextChar(data->GetChar("STR_LC_N")) : ""));
    if (engine::EditBox* edit = UI_GetTextField(row, EUISoldierSend_RowEdit)) {
        edit->setInputMode(engine::EditBox::InputMode::Numeric);
        edit->setText("0");
        edit->setVisible(true);
    }
    if (engine::Slider* slider = UI_GetSlider(row, EUISoldierSend_RowSlider)) {
        // The range is the number of soldiers in the city, not 100, so one step is one soldier.
        // The cap at INT_MAX matches the one used for rowMax in sendPageOpen.
        slider->setMaxPercent(static_cast<int>(std::min<int64_t>(inCity, INT_MAX)));
        slider->setPercent(0);
        slider->setVisible(true);
    }
    UI_SetVisibleByTag(row, kRowEditBack, true);
    // The list is given the cache's shared pointer. The cache holds its own reference, so emptying
    // the list at the next opening does not destroy the row.
    if (list)
        list->pushBackCustomItem(sendPageState()->rowCache[static_cast<size_t>(position - 1)]);
    return true;
}

// ---- Carousel

void placePanel(engine::Widget* p, size_t i, int pathIndex) {
    PageState& s = *sendPageState();
    const int k = panelCount();
    // The path has 2k - 1 places for k panels. With no panels the upper limit is -1, so the call
    // returns before path is indexed.
    if (pathIndex < 1 || pathIndex > 2 * k - 1 || i >= s.panels.size()) return;
    const int d = std::abs(k - pathIndex);
    if (engine::Node* node = panelNode(p, i)) {
        node->setPosition(s.path[static_cast<size_t>(pathIndex - 1)]);
        // Place k is the centre and gets the full scale; testing d first also avoids a division by
        // zero. With three panels, places 3, 4 and 5 get scales 1.2, 0.8 and 0.4.
        node->setScale(d == 0 ? kCentreScale : kCentreScale / (1.5f * static_cast<float>(d)));
        // Panels nearer the centre are drawn over those further out: with k = 3 the orders are 3,
        // 2 and 1.
        node->setLocalZOrder(k - d);
    }
    s.panels[i].pathIndex = pathIndex;
}

void Soldier_Send_SlideMiddle() {
    engine::Widget* p = soldierSendPage();
    if (!p) return;
    const int k = panelCount();
    for (size_t i = 0; i < sendPageState()->panels.size(); ++i) {
        if (engine::Node* node = panelNode(p, i))
            node->setLocalZOrder(k - std::abs(k - sendPageState()->panels[i].pathIndex));
    }
}

// Both arrows and the swipe area back; an arrow that cannot move the carousel stays hidden.
void Soldier_Send_SlideEnd() {
    engine::Widget* p = soldierSendPage();
    if (!p) return;
    const auto& panels = sendPageState()->panels;
    const int k = panelCount();
    UI_SetVisibleByTag(p, EUISoldierSend_SwipeArea, true);
    // The left arrow slides the panels right, which is impossible once the last panel stands on
    // the last place. A single captain stands on place 1 = 2k - 1, so both arrows are hidden for
    // him.
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowLeft,
                       panels.empty() || panels.back().pathIndex != 2 * k - 1);
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowRight,
                       panels.empty() || panels.front().pathIndex != 1);
    // The panel on place k is the centred one, and its captain becomes the one who leads. This has
    // to be stored before the refreshes below, because Soldier_Send_RefreshPage shows his name and
    // level from heroId.
    for (const SoldierSendPanel& panel : panels)
        if (panel.pathIndex == k) Soldier_Send_Page().heroId = panel.heroId;
    Soldier_Send_GetMaxSendNum();
    Soldier_Send_RefreshSoldierList();
    // The rows are written after the model's list has been refreshed, so the edit boxes and
    // sliders show the counts it now holds.
    writeRows();
    Soldier_Send_RefreshPage();
}

// The controls are hidden for the length of the slide, so a second one cannot be started from them
// while the first still moves the panels. Soldier_Send_SlideEnd brings them back.
void Soldier_Send_SlideBegin(engine::Widget* p) {
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowLeft, false);
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowRight, false);
    UI_SetVisibleByTag(p, EUISoldierSend_SwipeArea, false);
}

void Soldier_Send_InitSlider(engine::Widget* p) {
    PageState& s = *sendPageState();
    s.panels.clear();
    s.path.clear();
    std::vector<protocol::BaseHero> captains = Hero_GetListByType(HERO_IN_CITY);
    // Captains past kSoldierSendMaxPanels get no panel and cannot be chosen on this page.
    const size_t k = std::min<size_t>(captains.size(), kSoldierSendMaxPanels);
    // The layout has a fixed set of panel nodes; those without a captain are hidden, and the
    // others are shown.
    for (size_t i = 0; i < kSoldierSendMaxPanels; ++i)
        if (engine::Node* node = panelNode(p, i)) node->setVisible(i < k);
    engine::Node* body = UI_GetNode(p, EUISoldierSend_Carousel);
    const engine::Node* centre = UI_GetNode(body, kCentreMarker);
    const engine::Node* spacing = UI_GetNode(body, kSpacingMarker);
    const engine::Vec2 mid = centre ? centre->getPosition() : engine::Vec2{};
    // The distance between the two markers is the gap between neighbouring places. If either is
    // missing the gap is 0 and the panels lie on one spot.
    const float step =
        centre && spacing ? std::fabs(centre->getPositionX() - spacing->getPositionX()) : 0;
    // With k panels in a row, 2k - 1 places let each of them reach the centre. For k = 3 the
    // places lie -2, -1, 0, 1 and 2 steps from the middle: the first captain is centred when the
    // panels fill 3 to 5, the last when they fill 1 to 3. For k = 0 the loop does not run.
    for (int i = 1; i <= 2 * static_cast<int>(k) - 1; ++i)
        s.path.push_back({mid.x + static_cast<float>(i - static_cast<int>(k)) * step, mid.y});
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // The panels are all added before one is placed, because placePanel takes the centre from
    // their number. Placing them while the list grows would measure from a wrong centre.
    for (size_t i = 0; i < k; ++i) s.panels.push_back({captains[i].id(), 0});
    for (size_t i = 0; i < k; ++i) {
        const protocol::BaseHero& captain = captains[i];
        const qorex::CDataRow* row =
            data->GetGameData(DataFileHero, captain.id(), captain.advlevel());
        if (auto* image = dynamic_cast<engine::ImageView*>(panelNode(p, i)); image && row)
            image->loadTexture(row->GetChar("Icon"), engine::TextureResType::Plist);
        // Panel 0 goes to place k, so the first captain starts in the centre and the others line
        // up to his right.
        placePanel(p, i, static_cast<int>(i + k));
    }
    // This agrees with the starting places; 0 stands for no captain.
    Soldier_Send_Page().heroId = k > 0 ? captains[0].id() : 0;
    const bool arrows = k >= 2;
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowLeft, arrows);
    UI_SetVisibleByTag(p, EUISoldierSend_ArrowRight, arrows);
}

// ---- Handlers

void Soldier_Send_EventBack() {
    UI_ClosePageLayerByName(kSoldierSendPage);
    Script_gc();
}

void Soldier_Send_EventMaxNum() {
    if (!soldierSendPage()) return;
    // The model decides the counts first; the rows and then the totals are written from it.
    Soldier_Send_FillMax();
    writeRows();
    Soldier_Send_RefreshPage();
}

void Soldier_Send_EventSlide(engine::Widget* area) {
    // The distance runs from the first touch to the release. A movement within the threshold in
    // either direction, such as a plain tap, does nothing.
    const float dx = area->getTouchEndPosition().x - area->getTouchBeganPosition().x;
    if (dx > kSoldierSendSwipePoints) {
        Soldier_Send_SlideProcess(true);
    } else if (dx < -kSoldierSendSwipePoints) {
        Soldier_Send_SlideProcess(false);
    }
}

void bind(engine::Widget* p) {
    UI_OnRelease(UI_GetNode(UI_GetNode(p, EUISoldierSend_Back), EUISoldierSend_BackButton),
                 Soldier_Send_EventBack);
    auto* send = UI_GetButton(p, EUISoldierSend_SendButton);
    // The button is disabled whenever nothing may be sent; a touch that still reaches it sends
    // nothing either.
    UI_OnRelease(send, [] {
        if (Soldier_Send_CanSend()) Soldier_Send_ComfirmSend();
    });
    if (send) send->setClickSound("UI_Sending_Troops.ogg");
    UI_OnRelease(UI_GetNode(p, EUISoldierSend_MaxButton), Soldier_Send_EventMaxNum);
    if (auto* area = dynamic_cast<engine::Widget*>(UI_GetNode(p, EUISoldierSend_SwipeArea))) {
        area->setTouchEnabled(true);
        area->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType t) {
            // Only a touch that ends on the area counts; its other phases do not move the
            // carousel.
            if (t == engine::TouchEventType::Ended) Soldier_Send_EventSlide(sender);
        });
    }
    // The left arrow brings the captain on the left to the centre: a right slide.
    UI_OnRelease(UI_GetNode(p, EUISoldierSend_ArrowLeft), [] { Soldier_Send_SlideProcess(true); });
    UI_OnRelease(UI_GetNode(p, EUISoldierSend_ArrowRight),
                 [] { Soldier_Send_SlideProcess(false); });
}

void setFixedTexts(engine::Widget* p) {
    UI_SetTextByTag(p, kTitle, GetGameTextChar("LC_COMMON_March"));
    // The labels of both buttons are children of the button nodes, so they are looked up there and
    // not directly in the page.
    UI_SetTextByTag(UI_GetNode(p, EUISoldierSend_MaxButton), kMaxLabel,
                    GetGameTextChar("LC_COMMON_Max"));
    UI_SetTextByTag(UI_GetNode(p, EUISoldierSend_SendButton), kSendLabel,
                    GetGameTextChar("LC_COMMON_March"));
    UI_SetTextByTag(p, kTroopsTitle, GetGameTextChar("LC_COMMON_Troops1"));
    UI_SetTextByTag(p, kLoadTitle, GetGameTextChar("LC_COMMON_Load1"));
}

void showEmptyCity(engine::Widget* p, bool empty) {
    UI_SetVisibleByTag(p, EUISoldierSend_List, !empty);
    UI_SetVisibleByTag(p, EUISoldierSend_NoTroop, empty);
    // The list and the notice are switched both ways, but the widgets below are only ever hidden.
    // With troops in the city they keep the visibility they already have.
    if (!empty) return;
    UI_SetTextByTag(p, EUISoldierSend_NoTroop, GetGameTextChar("LC_COMMON_No_Troop"));
    const int hidden[] = {EUISoldierSend_MaxButton,
                          EUISoldierSend_SendButton,
                          kTroopsTitle,
                          kLoadTitle,
                          EUISoldierSend_Total,
                          EUISoldierSend_Maximum,
                          EUISoldierSend_Load,
                          kBarBack1,
                          kBarBack2};
    for (int tag : hidden) UI_SetVisibleByTag(p, tag, false);
}

// The opening shared by the three entries; true when the page opened.
bool sendPageOpen(int srcX, int srcY, int dstX, int dstY, int marchType, int subType) {
    // Without a captain in the city the player gets a tip, and the model of an earlier opening is
    // left untouched.
    if (Hero_GetCountByType(HERO_IN_CITY) <= 0) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_Not_enough_captain"));
        return false;
    }
    if (!qorex::CDataManager::GetInstance()) return false;
    Soldier_Send_InitSoldierLoadData();
    SoldierSendPage& model = Soldier_Send_Page();
    // A full reset, so the mode, rally data, rows and counts of an earlier opening cannot leak
    // into this one. The rally entries therefore set their own fields only after this function has
    // returned true.
    model = SoldierSendPage{};
    model.srcX = srcX, model.srcY = srcY, model.dstX = dstX, model.dstY = dstY;
    model.marchType = marchType, model.subType = subType;

    engine::Widget* p = UI_CreatePageLayerByFileName(kSoldierSendPage);
    if (!p) return false;
    p->addSubFlag(EUIWidgetFlag_HideMapLevel);
    model.open = true;
    // Closing only marks the model as not open; its other values stay until the next opening
    // resets them.
    UI_SetCloseListener(p, [](const std::any&) { Soldier_Send_Page().open = false; });
    bind(p);
    setFixedTexts(p);

    auto* list = UI_GetListView(p, EUISoldierSend_List);
    // This takes the rows out of the list, while rowCache keeps them for the loop below to fill
    // again.
    if (list) list->removeAllItems();
    qorex::CAccountData* account = GetAccountData();
    const qorex::CTroopInfo* troops = account ? account->GetTroopInfo() : nullptr;
    int position = 0;
    if (troops) {
        for (const qorex::CTroopInfo::Entry& line : troops->GetCityTroops()) {
            ++position;
            if (!Soldier_Send_SetSendListItemData(p, list, position, line.armyType, line.count))
                continue;
            // The count starts at 0, and rows and rowMax grow together so that one index serves
            // both.
            model.rows.push_back({line.armyType, 0});
            model.rowMax.push_back(static_cast<int>(std::min<int64_t>(line.count, INT_MAX)));
        }
    }
    showEmptyCity(p, model.rows.empty());
    // The carousel comes before the refreshes because it chooses the first captain. The rows are
    // written after Soldier_Send_RefreshSoldierList, replacing the "0" each row was given while
    // the list was built, and the totals come last.
    Soldier_Send_InitSlider(p);
    Soldier_Send_GetMaxSendNum();
    Soldier_Send_RefreshSoldierList();
    writeRows();
    Soldier_Send_RefreshPage();
    return true;
}

}  // namespace

void Soldier_Send_OpenSendPage(int srcX, int srcY, int dstX, int dstY, int marchType, int subType) {
    sendPageOpen(srcX, srcY, dstX, dstY, marchType, subType);
}

void Soldier_Send_OpenSendPage_ReqRally(int srcX, int srcY, int dstX, int dstY, int seconds,
                                        int rallyType) {
    // The rally fields are written only after a successful opening: earlier they would be wiped by
    // the reset, and after a failed one the model must not turn into a rally.
    if (!sendPageOpen(srcX, srcY, dstX, dstY, 0, 0)) return;
    SoldierSendPage& model = Soldier_Send_Page();
    model.mode = REQ_RALLY_ATTACK_SEND_SOLDIER;
    model.prepareTime = seconds;
    model.rallyType = rallyType;
}

void Soldier_Send_OpenSendPage_JoinRally(int64_t attackerUserId) {
    // Joining passes no map positions or march type; the rally is identified by its leader's user
    // id, stored below once the page is open.
    if (!sendPageOpen(0, 0, 0, 0, 0, 0)) return;
    SoldierSendPage& model = Soldier_Send_Page();
    model.mode = JOIN_RALLY_ATTACK_SEND_SOLDIER;
    model.rallyLeader = attackerUserId;
}

void Soldier_Send_PerClear() {
    // This releases only the cache's references. From then on rowWidget finds nothing, and the
    // next opening clones its rows from the template again.
    sendPageState()->rowCache.clear();
}

// The last step after a change of counts or captain. It only reads the model and writes the
// totals, the send button, the march time and the captain, so it can be repeated without changing
// what would be sent.
void Soldier_Send_RefreshPage() {
    engine::Widget* p = soldierSendPage();
    if (!p) return;
    const SoldierSendPage& model = Soldier_Send_Page();
    const MarchTotals totals = Soldier_Send_GetCurrTotalSendTroopsNum();
    qorex::CAccountData* account = GetAccountData();
    int64_t inCity = 0;
    if (account) {
        for (const qorex::CTroopInfo::Entry& line : account->GetTroopInfo()->GetCityTroops())
            inCity += line.count;
    }
    if (engine::Text* total = UI_GetText(p, EUISoldierSend_Total)) {
        total->setString(GetFormatNumberString(static_cast<double>(totals.count), false));
        // The total stands out while more soldiers could still join. With a maximum of 500 and 300
        // in the city, 200 chosen is short, but 300 is not, because the city has no more to give.
        const bool short_ = totals.count < model.maximum && totals.count < inCity;
        total->setTextColor(short_ ? kTotalShortColour : kTotalColour);
        total->setFontSize(short_ ? kTotalShortFontSize : kTotalFontSize);
    }
    UI_SetTextByTag(p, EUISoldierSend_Maximum,
                    "/" + GetFormatNumberString(static_cast<double>(model.maximum), false));
    UI_SetTextByTag(p, EUISoldierSend_Load,
                    GetFormatNumberString(static_cast<double>(totals.load), false));
    const double seconds = Soldier_Send_CalculateMarchTime();
    engine::Node* send = UI_GetNode(p, EUISoldierSend_SendButton);
    if (auto* button = dynamic_cast<engine::Widget*>(send)) {
        // The button and the time text use the same seconds value, so a march shown as too far
        // also has its button disabled.
        const bool can = MarchRules_CanSend(totals.count, seconds);
        button->setEnabled(can);
        button->setBright(can);
    }
    // A march the server would refuse as too far says so instead of showing "-1 s".
    UI_SetTextByTag(
        send, EUISoldierSend_MarchTime,
        seconds == -1 ? GetGameTextChar("LC_COMMON_Too_Far") : GetFormatTimeString(seconds));
    // The captain's name and advance level; unchanged without his record or data row.
    const protocol::BaseHero* hero = Hero_GetHeroByID(model.heroId);
    const qorex::CDataRow* row = hero ? qorex::CDataManager::GetInstance()->GetGameData(
                                            DataFileHero, hero->id(), hero->advlevel())
                                      : nullptr;
    if (row) {
        engine::Node* name = UI_GetNode(p, EUISoldierSend_CaptainName);
        UI_SetTextByTag(name, kCaptainNameText, GetGameTextChar(row->GetChar("Name")));
        // The advance level only once the captain has advanced, as on the captains page: a
        // "+0" beside a new captain's name reads as a level he has.
        const int level = hero->advlevel();
        UI_SetTextByTag(name, kCaptainLevelText, level > 0 ? "+" + std::to_string(level) : "");
        // Visibility is set both ways, since the captain shown before may have had a level where
        // this one has none.
        UI_SetVisibleByTag(name, kCaptainLevelText, level > 0);
    }
}

void Soldier_Send_SlideProcess(bool slideRight) {
    engine::Widget* p = soldierSendPage();
    PageState& s = *sendPageState();
    const int k = panelCount();
    if (!p || k == 0) return;
    // A right slide needs a captain left of the centre. With three panels on 3, 4 and 5 the first
    // is centred and a right slide is refused; a left slide moves them to 2, 3 and 4. These checks
    // also keep the path index below within its bounds.
    if (slideRight && s.panels.back().pathIndex == 2 * k - 1) return;
    if (!slideRight && s.panels.front().pathIndex == 1) return;
    const int step = slideRight ? 1 : -1;
    for (size_t i = 0; i < s.panels.size(); ++i) {
        const int to = s.panels[i].pathIndex + step;
        // The target is stored before the animation starts, because Soldier_Send_SlideMiddle and
        // Soldier_Send_SlideEnd work from it while the nodes are still on their way or just
        // arrived.
        s.panels[i].pathIndex = to;
        engine::Node* node = panelNode(p, i);
        if (!node) continue;
        const int d = std::abs(k - to);
        const float scale = d == 0 ? kCentreScale : kCentreScale / (1.5f * static_cast<float>(d));
        // Moving and scaling run side by side, so a panel reaches its new size as it reaches its
        // place. The scale follows the same rule as placePanel and must stay equal to it.
        engine::ActionPtr move = engine::Spawn::create(
            {engine::MoveTo::create(kSlideSeconds, s.path[static_cast<size_t>(to - 1)]),
             engine::ScaleTo::create(kSlideSeconds, scale)});
        // Only the last panel carries the callbacks, so each runs once per slide and not once per
        // panel. The end callback waits for the move to finish, and the middle one runs beside it
        // after half the time.
        if (i + 1 == s.panels.size()) {
            move = engine::Spawn::create(
                {engine::Sequence::create({move, engine::CallFunc::create(Soldier_Send_SlideEnd)}),
                 engine::Sequence::create({engine::DelayTime::create(kSlideMiddleSeconds),
                                           engine::CallFunc::create(Soldier_Send_SlideMiddle)})});
        }
        node->runAction(move);
    }
    Soldier_Send_SlideBegin(p);
}

std::vector<SoldierSendPanel> Soldier_Send_GetPanels() {
    // The caller gets a copy, which later slides do not change.
    return sendPageState()->panels;
}

void Soldier_Send_LoadPage() {
    // The row cache, the path and the panels live in one holder, so they are reset together here
    // and dropped together in Soldier_Send_DropPage.
    sendPageState().reset();
}

void Soldier_Send_DropPage() {
    sendPageState().drop();
}
