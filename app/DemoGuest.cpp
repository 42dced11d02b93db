// The demo guest's naming, god choice and advisor texts, and the report on the running guide.
#include "DemoGuest.h"

#include "ServerAbsence.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/options/Rename/Rename.h"
#include "qorex/PlayerTouch.h"
#include "script/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace demo {
namespace {

// The carousel's middle, where a touch takes the god standing there.
constexpr float kCarouselMiddleX = 320, kCarouselMiddleY = 568;
// The advisor's button that pages its text on.
constexpr int kTipBoxNext = 11;
// Frames the confirm box, or a name that came with its page, stands before the guest takes it.
constexpr int kReadFrames = 15;
// Frames a control stays out of the guest's reach before the log says so (a page's opening
// movement keeps one out of reach for a moment).
constexpr int kOutOfReachFrames = 90;

struct DemoGuestState {
    std::optional<std::string> firstShownName;
    bool named = false, chose = false, confirmed = false;
    int boxFrames = 0, nameFrames = 0;
    const engine::Node* outOfReach = nullptr;  // the control last found out of reach
    int outOfReachFrames = 0;
};

DemoGuestState& demoGuestState() {
    static DemoGuestState s;
    return s;
}

// Counts the frames `w` stays out of reach and says so once; false.
bool outOfReach(const engine::Node* w, const std::string& why) {
    DemoGuestState& s = demoGuestState();
    if (s.outOfReach != w) s.outOfReachFrames = 0;
    s.outOfReach = w;
    if (++s.outOfReachFrames == kOutOfReachFrames)
        script::log().warn("polis: the guest cannot press {}: {}", qorex::DescribeWidget(w), why);
    return false;
}

engine::Widget* widgetOf(engine::Widget* page, int tag) {
    return page ? dynamic_cast<engine::Widget*>(engine::findByTag(page, tag)) : nullptr;
}

// The page proposes a name from the server; the guest takes it once it is shown.
void takeTheProposedName(DemoGuestState& s) {
    engine::Widget* page = UI_GetPageLayerByName(kRenamePage);
    auto* edit = dynamic_cast<engine::EditBox*>(widgetOf(page, EUIRename_Edit));
    if (!edit) return;
    if (!s.firstShownName) s.firstShownName = edit->getText();
    if (edit->getText().empty() ||
        (edit->getText() == *s.firstShownName && ++s.nameFrames < kReadFrames))
        return;
    engine::Widget* confirm = widgetOf(page, EUIRename_Confirm);
    const std::string name = edit->getText();
    if (confirm && press(confirm)) {
        script::log().info("polis: the guest takes the name {}", name);
        s.named = true;
    }
}

void takeTheMiddleGod(DemoGuestState& s) {
    if (Cinematic_func_Begin_IsSliding()) return;
    engine::Widget* mask = widgetOf(UI_GetPageLayerByName(kSelectGodPage), EUISelectGod_TouchMask);
    if (!mask) return;
    const std::string why = qorex::TapAsPlayer(mask, {kCarouselMiddleX, kCarouselMiddleY});
    if (!why.empty()) {
        outOfReach(mask, why);
        return;
    }
    s.chose = true;
}

void confirmTheGod(DemoGuestState& s) {
    engine::Widget* box = UI_GetPageLayerByName(std::string(kMessageBoxPage));
    if (!box || ++s.boxFrames < kReadFrames) return;
    engine::Widget* confirm =
        widgetOf(widgetOf(box, EUIMessageBox_TwoPanel), EUIMessageBox_RightButton);
    const int god = Cinematic_func_Begin_GetSelectedGodID();
    if (!confirm || !press(confirm)) return;
    script::log().info("polis: the guest chooses god {}", god);
    s.confirmed = true;
}

// What a control shows a player as its name: a button's title, else the first text shown on it
// (the ring menu's buttons carry theirs in a text below the icon).
std::string labelOf(const engine::Node* control) {
    if (auto* button = dynamic_cast<const engine::Button*>(control);
        button && !button->getTitleText().empty())
        return button->getTitleText();
    std::vector<const engine::Node*> level{control};
    while (!level.empty()) {
        std::vector<const engine::Node*> next;
        for (const engine::Node* node : level) {
            for (const engine::NodePtr& child : node->getChildren()) {
                if (!child->isVisible()) continue;
                if (auto* text = dynamic_cast<const engine::Text*>(child.get());
                    text && !text->getString().empty())
                    return text->getString();
                next.push_back(child.get());
            }
        }
        level = std::move(next);
    }
    return {};
}

}  // namespace

bool press(engine::Node* w) {
    const std::string why = qorex::PressAsPlayer(w);
    if (!why.empty()) return outOfReach(w, why);
    demoGuestState().outOfReach = nullptr;
    return true;
}

void guestPlays() {
    DemoGuestState& s = demoGuestState();
    if (!s.named && UI_GetPageLayerByName(kRenamePage)) takeTheProposedName(s);
    if (!s.chose && UI_GetPageLayerByName(kSelectGodPage)) takeTheMiddleGod(s);
    if (s.chose && !s.confirmed) confirmTheGod(s);
    if (engine::Widget* next = widgetOf(UI_GetPageLayerByName(kGuideTipBoxPage), kTipBoxNext))
        press(next);
    answerTheServerGone();
}

void startAgain() {
    demoGuestState() = DemoGuestState{};
}

void reportTheGuide() {
    const int guide = Cinematic_Guide_GetCurrRunGuideID();
    if (guide == 0 || !Cinematic_GetRunningScript()) {
        script::log().info("polis: no guide runs");
        return;
    }
    engine::Node* ring =
        engine::findByTag(engine::Director::instance().getRunningScene(), kGuideFocusMarkTag);
    engine::Node* control = ring ? ring->getParent() : nullptr;
    if (!control) {
        script::log().info("polis: guide {} waits at step {} with no ring up", guide,
                           Cinematic_GetStepIndex());
        return;
    }
    const std::string label = labelOf(control);
    const std::string page = qorex::PageOf(control);
    script::log().info("polis: guide {} waits at step {} with its ring on control {}{}{}", guide,
                       Cinematic_GetStepIndex(), control->getTag(),
                       label.empty() ? "" : " \"" + label + "\"",
                       page.empty() ? "" : " on page " + page);
}

}  // namespace demo
