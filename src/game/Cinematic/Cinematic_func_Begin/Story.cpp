// The opening's story commands: story pages with their timeline, speech in the two dialog boxes,
// the wait for the player's tap, timed waits on the native timers, the end of the opening and
// its skip control.
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_func_Begin/Module.h"
#include "game/Cinematic/Cinematic_func_Begin/State.h"
#include "game/Cinematic/Script_Begin.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/enumdata.h"
#include "game/TimerManager/TimerManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"

#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using cinematic_begin::beginState;

// Runs the opening's story steps, mostly as pairs of a step that starts something and a step that
// is polled until it is over. The two halves meet in BeginState: a story page leaves its timeline
// there, a dialog clears the tap flag that its button sets, and a timed wait keeps its state by id
// until the native timer reports back. A step that returns false is not finished and is tried
// again. The player name put into the dialogs comes from the naming steps through the same state.
constexpr const char* kIntitleDialogKey = "LC_TUT_guide_2_3";

// Texts of the story pages: tag and text key, by story layout.
struct StoryText {
    const char* csd;
    std::vector<std::pair<int, const char*>> texts;
};
const std::vector<StoryText>& storyTexts() {
    static const std::vector<StoryText> table = {
        {"Beginmap_gobattle",
         {{234, "LC_TUT_guide_Cinematic_1_1"},
          {22, "LC_TUT_guide_Cinematic_1_2"},
          {23, "LC_TUT_guide_Cinematic_1_3"},
          {24, "LC_TUT_guide_Cinematic_1_4"}}},
        {"Beginmap_persiaFall",
         {{298, "LC_TUT_guide_Cinematic_2_1"}, {277, "LC_TUT_guide_Cinematic_2_2"}}},
        {"Beginmap_back",
         {{100, "LC_TUT_guide_Cinematic_3_1"},
          {99, "LC_TUT_guide_Cinematic_3_2"},
          {98, "LC_TUT_guide_Cinematic_3_3"},
          {300, "LC_TUT_guide_Cinematic_3_4"}}},
    };
    return table;
}

constexpr int kGoBattleScroll = 90, kGoBattleLightHolder = 102, kGoBattleLight = 188;
constexpr int kThermopylaePanel = 6, kThermopylaeText = 5;

// The Thermopylae text lies inside a panel and is looked up there, so it has no entry in the
// table. A layout found in neither place keeps the texts it was made with.
void setStoryText(engine::Widget* page, const std::string& csd) {
    if (csd == "Beginmap_Thermopylae") {
        if (engine::Layout* panel = UI_GetLayout(page, kThermopylaePanel))
            UI_SetTextByTag(panel, kThermopylaeText, GetGameTextChar("LC_TUT_Thermopylae"));
        return;
    }
    for (const StoryText& story : storyTexts()) {
        if (csd != story.csd) continue;
        for (const auto& [tag, key] : story.texts) UI_SetTextByTag(page, tag, GetGameTextChar(key));
    }
}

void addStoryLight(engine::Widget* page) {
    engine::ScrollView* scroll = UI_GetScrollView(page, kGoBattleScroll);
    engine::Node* holder = scroll ? UI_GetNode(scroll, kGoBattleLightHolder) : nullptr;
    qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance();
    // The tag marks a light already added, so running the step again on the same page does not
    // stack a second one.
    if (!holder || !particles || holder->getChildByTag(kGoBattleLight)) return;
    std::shared_ptr<engine::ParticleSystem> light =
        particles->CreateParticleEffect(kStoryLightParticle, true);
    if (!light) return;
    light->setPosition(0, 0);
    holder->addChild(light, -1, kGoBattleLight);
    light->resetSystem();
}

bool showStoryAnim(const CinematicStep& step) {
    const std::string csd = step.textField("storyCsd").value_or("");
    engine::Widget* page =
        UI_CreatePageLayerByFileName("UI/" + csd, EUIOpenAction_None, enZorderUI);
    if (!page) return false;
    engine::Timeline* timeline = game::util::pageTimeline(page);
    if (!timeline) return false;
    setStoryText(page, csd);
    if (csd == "Beginmap_gobattle") addStoryLight(page);
    // Played once without looping; a looping timeline would never stop and the wait for its end
    // would not finish.
    timeline->gotoFrameAndPlay(0, false);
    beginState()->timeline = timeline;
    // The page owns the timeline, so the plain pointer is good only while the page lives. The weak
    // reference lets the wait test that first without keeping a closed page alive.
    beginState()->timelinePage = page->weak_from_this();
    return true;
}

// Every "%1" of `text` replaced by `name`, inserted as it stands (a name holding "%1" stays so).
std::string withPlayerName(const std::string& text, bool isPlayer) {
    const std::optional<std::string>& name = beginState()->playerName;
    if (!isPlayer || !name) return text;
    std::string out;
    size_t from = 0;
    // The search goes on in the source text after each placeholder, never in the output. For "Hi
    // %1, %1!" and the name Nova it finds 3 and 7, then the tail from 9 is added: "Hi Nova,
    // Nova!".
    for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", from)) {
        out.append(text, from, at - from).append(*name);
        from = at + 2;
    }
    return out.append(text, from, std::string::npos);
}

// The order of lines is the order they are filled in, and their number is how many the box holds
// before it starts afresh: three in the upper box, two in the lower.
struct BoxTags {
    int box, portrait, name, bluePlate, redPlate;
    std::vector<std::pair<int, int>> lines;  // panel, text
};
const BoxTags kUpBox{EUIBeginDialog_UpBox, 61, 63, 62, 215, {{212, 67}, {213, 68}, {214, 69}}};
const BoxTags kDownBox{EUIBeginDialog_DownBox, 71, 73, 216, 72, {{220, 75}, {217, 219}}};

// Adds one line of speech to a box. The uid and count belong to the caller's box, so the upper and
// the lower one keep separate conversations.
void fillBox(engine::Widget* page, const BoxTags& tags, int& uid, int& count,
             const CinematicStep& step) {
    engine::Layout* box = UI_GetLayout(page, tags.box);
    if (!box) return;
    box->setVisible(true);
    const int speaker = static_cast<int>(step.intField("uid").value_or(0));
    // A new speaker, a full box or the step's clear field starts the box afresh. In the lower box
    // a third line from the same speaker finds count 2 of 2, hides both lines and takes the first
    // place again. This also keeps count a valid index into lines below.
    if (speaker != uid || count >= static_cast<int>(tags.lines.size()) ||
        step.boolField("clear").value_or(false)) {
        for (const auto& [panel, text] : tags.lines) UI_SetVisibleByTag(box, panel, false);
        uid = speaker;
        count = 0;
    }
    // A step without a header leaves the portrait as it was.
    if (auto header = step.textField("header")) {
        if (engine::ImageView* portrait = UI_GetImageView(box, tags.portrait)) {
            portrait->loadTexture(*header, engine::TextureResType::Plist);
            // Set on both branches, so a mirrored portrait does not stay mirrored for the next
            // speaker.
            portrait->setScaleX(step.boolField("IsFilpX").value_or(false) ? -1.0f : 1.0f);
        }
    }
    const bool isPlayer = step.boolField("IsPlayer").value_or(false);
    const std::string name =
        withPlayerName(GetGameTextChar(step.textField("name").value_or("")), isPlayer);
    // Before the naming steps the player's name is not known: the plate is left out rather than
    // show the placeholder its text holds.
    const bool plate = !(isPlayer && !beginState()->playerName && name.find("%1") != name.npos);
    UI_SetTextByTag(box, tags.name, plate ? name : std::string());
    UI_SetVisibleByTag(box, tags.name, plate);
    const bool enemy = step.boolField("IsEnemy").value_or(false);
    // At most one plate shows: red for an enemy, blue for the others, neither when the name is
    // left out.
    UI_SetVisibleByTag(box, tags.redPlate, plate && enemy);
    UI_SetVisibleByTag(box, tags.bluePlate, plate && !enemy);
    const std::string line = GetGameTextChar(step.textField("textStrIndex").value_or(""));
    // Leaves before a place is used up, so a step may change only the speaker's portrait and name.
    if (line.empty()) return;
    const auto& [panel, text] = tags.lines[static_cast<size_t>(count)];
    UI_SetVisibleByTag(box, panel, true);
    ++count;
    UI_SetTextByTag(box, text, withPlayerName(line, isPlayer));
}

// initDialog: the page made, both boxes empty and hidden, the advance button bound.
engine::Widget* openDialogPage() {
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kBeginDialogPage, EUIOpenAction_Enlarge, enZorderUI);
    if (!page) return nullptr;
    cinematic_begin::BeginState& s = *beginState();
    // The counts describe lines on the page, and a page just made has none from this conversation.
    s.upUid = s.upNum = s.downUid = s.downNum = 0;
    engine::Node* advance = UI_GetNode(page, EUIBeginDialog_Advance);
    if (!advance) return nullptr;
    UI_OnRelease(advance, [] { beginState()->dialogSkip = true; });
    UI_SetVisibleByTag(page, EUIBeginDialog_UpBox, false);
    UI_SetVisibleByTag(page, EUIBeginDialog_DownBox, false);
    return page;
}

bool showDialog(const CinematicStep& step) {
    cinematic_begin::BeginState& s = *beginState();
    // This line is left out when the flag is above 0. Setting dialogSkip stands in for the tap, so
    // a following WaitingDialogSkip step passes at once.
    if (qorex::CQXUtils::GetIntitleFlag() > 0 &&
        step.textField("textStrIndex").value_or("") == kIntitleDialogKey) {
        s.dialogSkip = true;
        return true;
    }
    engine::Widget* page = UI_GetPageLayerByName(kBeginDialogPage);
    if (!page) page = openDialogPage();
    if (!page) return false;
    // A step without a position gets -1 and fills neither box.
    const int64_t pos = step.intField("pos").value_or(-1);
    if (pos == 0) fillBox(page, kUpBox, s.upUid, s.upNum, step);
    if (pos == 1) fillBox(page, kDownBox, s.downUid, s.downNum, step);
    // Cleared after the line is up, so a tap on an earlier line does not skip this one.
    beginState()->dialogSkip = false;
    return true;
}

// Polled until it returns true. The first call starts the timer, later calls find TIME_WAITING and
// return false, and Cinematic_TimeOver changes the state that lets the wait pass. A step without a
// time does not wait at all.
bool waitingTime(const CinematicStep& step) {
    const std::optional<double> seconds = step.numberField("time");
    if (!seconds) return true;
    // Only 16 bits are free for the wait in the timer's id, so ids that differ only in higher bits
    // share one wait: 65537 becomes 1.
    const int id = static_cast<int>(step.intField("id").value_or(0)) & 0xFFFF;
    auto& states = beginState()->timeState;
    // An id met before keeps its state; only a new one starts at TIME_NONE.
    int& now = states.try_emplace(id, TIME_NONE).first->second;
    if (now == TIME_NONE) {
        // The timer kind goes above bit 15 and the wait id below it. Were the kind 3 and the wait
        // 5, the id would be 196608 + 5 = 196613, and its low 16 bits give 5 back in
        // Cinematic_TimeOver.
        const int64_t timerId =
            qorex::CQXUtils::BitLeft(g_TimerManager_Cinematic, 16) + static_cast<int64_t>(id);
        TimerManager_AddTimer(timerId,
                              GetCurrServerTime() + static_cast<int64_t>(*seconds * 1000.0),
                              byname::Cinematic_TimeOver);
        now = TIME_WAITING;
    }
    if (now == TIME_OVER) {
        // Put back so that a later step with the same id starts a new timer instead of passing at
        // once.
        now = TIME_NONE;
        return true;
    }
    return false;
}

// Returns true on every path: a control that cannot be shown does not hold up the opening.
bool showSkipButton(const CinematicStep&) {
    if (UI_GetPageLayerByName(kBeginSkipPage)) return true;
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kBeginSkipPage, EUIOpenAction_None, enZorderMsgBox);
    if (!page) return true;
    engine::ImageView* image = UI_GetImageView(page, EUIBeginSkip_Image);
    if (!image) return true;
    image->setVisible(true);
    image->setTouchEnabled(true);
    image->setLocalZOrder(3);
    // The tap only sets the flag; the runner acts on it when it next reads it.
    UI_OnRelease(image, [] { beginState()->skipOpening = true; });
    if (engine::Timeline* timeline = game::util::pageTimeline(page))
        timeline->gotoFrameAndPlay(0, true);
    return true;
}

}  // namespace

bool Cinematic_func_Begin_IsSkipCinematic() {
    return beginState()->skipOpening;
}

void Cinematic_func_Begin_SetIsSkipCinematic(std::optional<bool> value) {
    beginState()->skipOpening = value.value_or(false);
}

// The mask takes off the timer kind and leaves the key waitingTime uses. An id without an entry
// gets one.
void Cinematic_TimeOver(int64_t timeId) {
    const int id = static_cast<int>(qorex::CQXUtils::BitAnd(timeId, 0xFFFF));
    beginState()->timeState[id] = TIME_OVER;
}

// Uses find so that asking about an unknown id does not create an entry for it.
std::optional<int> Cinematic_func_Begin_GetTimeState(int waitId) {
    const auto& states = beginState()->timeState;
    auto it = states.find(waitId);
    return it == states.end() ? std::nullopt : std::optional<int>(it->second);
}

// Counts the lines in the box now, not all those spoken: it goes back to 1 when a full box takes
// its next line.
int Cinematic_func_Begin_GetUpDialogNum() {
    return beginState()->upNum;
}

int Cinematic_func_Begin_GetDownDialogNum() {
    return beginState()->downNum;
}

const std::optional<std::string>& Cinematic_func_Begin_GetPlayerName() {
    return beginState()->playerName;
}

void Cinematic_func_Begin_AddStoryCommands() {
    CinematicFunctionList& table = Cinematic_Function_List();
    table[Cinematic_CMD_ShowStoryAnim] = showStoryAnim;
    table[Cinematic_CMD_IsActionTimelineEnd] = [](const CinematicStep&) {
        const cinematic_begin::BeginState& s = *beginState();
        // Holds the wait until a story step has started a timeline.
        if (!s.timeline) return false;
        // A page closed since took its timeline with it: that one plays no more.
        return s.timelinePage.expired() || !s.timeline->isPlaying();
    };
    table[Cinematic_CMD_ShowDialog] = showDialog;
    // Only reads the flag; the next dialog step is what clears it.
    table[Cinematic_CMD_WaitingDialogSkip] = [](const CinematicStep&) {
        return beginState()->dialogSkip;
    };
    table[Cinematic_CMD_EnterLoading] = [](const CinematicStep&) {
        End_Begin_Scripts();
        return true;
    };
    table[Cinematic_CMD_WaitingTime] = waitingTime;
    table[Cinematic_CMD_ShowSkipButton] = showSkipButton;
}
