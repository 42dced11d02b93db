// The module `Cinematic/Cinematic_Guide`: the guides' focus ring, lock pages and text box, the
// touch-end report of the host and the guide save awaiting its confirmation.
#include "game/Cinematic/Cinematic_Guide.h"

#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/names/Gamelogic_Names.h"
#include "game/names/MainMenuBar_Names.h"

#include "engine/Particles.h"
#include "engine/RichText.h"
#include "engine/Timeline.h"
#include "engine/TouchDispatcher.h"
#include "engine/Widget.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the guides' overlays around one stored focus rectangle. Cinematic_Guide_FocusControl
// measures a control and stores its rectangle, then has Cinematic_Guide_ShowFocus mark it with a
// ring on the control or with a page of its own. Cinematic_Guide_LockRect lays four panels around
// the same rectangle, so a focus must be stored before it is called. Taps on those panels count
// down to a forced finish, and the text box pages through a list kept in the same state. Touch
// ends arrive through an observer set at module load and are recorded there too.
constexpr int kFingerPanelTag = 13;
constexpr int kFingerUpperTag = 5;
constexpr int kFingerLowerTag = 14;
constexpr int kFocusCloseTag = 805;
constexpr int kTextPanelTag = 9;
constexpr int kTextItemTag = 99999;
constexpr const char* kTextFont = "font/myfont_nocn.ttf";
constexpr float kTextSize = 22;

// Made on first use and never deleted, so the state can be had at any point of static start-up or
// shutdown.
script::ModuleState<GuideOverlayState>& cinematicGuideState() {
    static auto* s = new script::ModuleState<GuideOverlayState>();
    return *s;
}

// The finger that points from the side of the screen's middle the focus is on.
void pointFinger(engine::Node* upper, engine::Node* lower) {
    // Both are hidden first so that exactly one is left showing. On a screen 640 high a focus
    // centred at 400 lies above 320 and shows the upper finger; at exactly 320 the lower one
    // shows, as it does with no stored focus, whose empty rectangle has its centre at 0.
    upper->setVisible(false);
    lower->setVisible(false);
    const GuideRect rect = cinematicGuideState()->focusRect.value_or(GuideRect{});
    const bool above = rect.centre().y > qorex::CQXUtils::GetScreenHeight() / 2;
    (above ? upper : lower)->setVisible(true);
}

void addRingParticle(engine::Node* fingerPanel) {
    // The tag keeps a panel to one particle however often this is called. If the effect cannot be
    // created, the ring goes without it and the callers carry on.
    if (fingerPanel->getChildByTag(kGuideRingParticleTag)) return;
    auto particle =
        qorex::CParticleManager::GetInstance()->CreateParticleEffect(kGuideRingParticle);
    if (!particle) return;
    particle->setPosition(0, 0);
    fingerPanel->addChild(particle, -1, kGuideRingParticleTag);
}

void loopRing(engine::Node* layer) {
    if (engine::Timeline* timeline = game::util::pageTimeline(layer)) {
        timeline->gotoFrameAndPlay(0, true);
    }
}

bool showAttachedRing(engine::Widget* ctrl, int focusType) {
    // A ring already on the control is left as it is, finger included, so repeating a focus does
    // not stack rings.
    if (ctrl->getChildByName(kGuideFocusRingName)) return true;
    std::shared_ptr<engine::Widget> ring = UI_CreatePageLayer(kGuideFocusPage);
    if (!ring) return false;
    ring->setTag(kGuideFocusMarkTag);
    ring->setName(kGuideFocusRingName);
    const engine::Size size = ctrl->getContentSize();
    // The ring is a child of the control, so this is in the control's own coordinates: on a
    // control of 120 by 80 it goes to (60, 40).
    ring->setPosition(size.width / 2, size.height / 2);
    engine::Widget* raw = ring.get();
    ctrl->addChild(ring, 9999);
    engine::Node* finger = UI_GetNode(raw, kFingerPanelTag);
    if (!finger) return false;
    finger->setPosition(0, 0);
    engine::Node* upper = UI_GetNode(finger, kFingerUpperTag);
    engine::Node* lower = UI_GetNode(finger, kFingerLowerTag);
    UI_SetVisibleByTag(raw, kFocusCloseTag, false);
    if (!upper || !lower) return false;
    // Type 1 leaves out the finger and does not start the timeline loop. Any other type picks the
    // finger from the stored focus rectangle, which must be up to date by now.
    if (focusType == 1) {
        upper->setVisible(false);
        lower->setVisible(false);
    } else {
        loopRing(raw);
        pointFinger(upper, lower);
    }
    addRingParticle(finger);
    return true;
}

bool showStandaloneFocus(bool closeWhenTouched, int zOrder) {
    // An open focus page is closed first, so the new one does not inherit the last focus's close
    // setting or finger.
    if (UI_HasPageLayer(kGuideFocusPage)) UI_ClosePageLayerByName(kGuideFocusPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kGuideFocusPage, EUIOpenAction_None,
                                                        zOrder < 0 ? enZorderUI : zOrder, false);
    if (!page) return false;
    engine::Node* finger = UI_GetNode(page, kFingerPanelTag);
    engine::Node* upper = finger ? UI_GetNode(finger, kFingerUpperTag) : nullptr;
    engine::Node* lower = finger ? UI_GetNode(finger, kFingerLowerTag) : nullptr;
    if (!upper || !lower) return false;
    // The close control is optional; the page still works without it. It stays hidden unless
    // closing by touch was asked for, and then it must not swallow touches, or the control beneath
    // would never get them.
    if (auto* close = dynamic_cast<engine::Widget*>(UI_GetNode(page, kFocusCloseTag))) {
        close->setVisible(false);
        close->setTouchEnabled(true);
        // Closed as the touch begins, so that the same touch reaches the control beneath.
        close->addTouchEventListener([](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Began) UI_ClosePageLayerByName(kGuideFocusPage);
        });
        if (closeWhenTouched) {
            close->setVisible(true);
            close->setSwallowTouches(false);
        }
    }
    loopRing(page);
    addRingParticle(finger);
    pointFinger(upper, lower);
    // Taken from the stored focus: {100, 200, 80, 40} puts the finger panel at (140, 220).
    finger->setPosition(cinematicGuideState()->focusRect.value_or(GuideRect{}).centre());
    return true;
}

// A wrong tap on a lock: its tip, one fewer left, and at the last the forced finish.
void wrongTap(const char* tip) {
    TipsManager_ShowTips(GetGameTextChar(tip));
    GuideOverlayState& s = *cinematicGuideState();
    // The count drops even while canUnlock is off, and stops at 0. With canUnlock on and 3 left,
    // two taps leave 2 and 1 and return; the third reaches 0 and forces the running guide to
    // finish.
    if (s.unLockClickCnt > 0) --s.unLockClickCnt;
    if (!s.canUnlock || s.unLockClickCnt > 0) return;
    Cinematic_Guide_ForcedFinish(Cinematic_Guide_GetCurrRunGuideID());
    byname::MainMenu_ShowMainMenuBar();
}

void loadCinematicGuide() {
    // Emptied before the names are defined, so no focus or touch from an earlier load is seen by
    // calls made through them.
    cinematicGuideState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Cinematic_Guide_TouchendCall, Cinematic_Guide_TouchendCall);
    r.define(byname::Cinematic_Guide_SetUnFinishGuideID, Cinematic_Guide_SetUnFinishGuideID);
    r.define(byname::Cinematic_Guide_GetUnFinishGuideID, Cinematic_Guide_GetUnFinishGuideID);
    r.define(byname::Cinematic_Guide_FocusControl, Cinematic_Guide_FocusControl);
    // The host reports every touch that ends on a control by name.
    engine::Widget::setTouchEndObserver([](engine::Widget* sender) {
        byname::Cinematic_Guide_TouchendCall(sender ? sender->getTag() : 0, sender);
    });
}

script::ModuleRegistrar cinematicGuideModule(
    {"Cinematic/Cinematic_Guide", {}, loadCinematicGuide, nullptr});

}  // namespace

GuideOverlayState& Cinematic_Guide_State() {
    return *cinematicGuideState();
}

GuideRect Cinematic_Guide_GetRealScreenRect(const engine::Node* ctrl, bool isMapLevel) {
    const float screenW = qorex::CQXUtils::GetScreenWidth();
    const float screenH = qorex::CQXUtils::GetScreenHeight();
    if (!ctrl) return {0, 0, screenW, screenH};
    const engine::Vec2 anchor = ctrl->getAnchorPoint();
    const engine::Vec2 origin = ctrl->convertToWorldSpace(anchor);
    const engine::Size size = ctrl->getContentSize();
    // Only the control's own scale enters the size: 100 wide at scale 1.5 puts the far corner 150
    // to the right of the origin.
    const engine::Vec2 far{origin.x + size.width * ctrl->getScaleX(),
                           origin.y + size.height * ctrl->getScaleY()};
    if (!isMapLevel) return {origin.x, origin.y, far.x - origin.x, far.y - origin.y};
    // A control on the map has map points: the screen shows them where the map's camera puts
    // them, at its zoom, which is also where the touch dispatcher hits it.
    const engine::Vec2 a = engine::TouchDispatcher::screenPointOf(ctrl, origin);
    const engine::Vec2 b = engine::TouchDispatcher::screenPointOf(ctrl, far);
    // The mapped corners may come in either order, so the smaller coordinates give the origin and
    // the absolute differences the size: (300, 200) and (240, 260) give {240, 200, 60, 60}.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Cinematic_Guide_FocusControl(engine::Widget* ctrl, bool isMapLevel, bool closeWhenTouch,
                                  int zOrder, bool guide, int focusType) {
    if (!ctrl) return false;
    // Stored before anything is shown, because the finger's choice and the focus page's position
    // are read from it.
    cinematicGuideState()->focusRect = Cinematic_Guide_GetRealScreenRect(ctrl, isMapLevel);
    // Guide mode ignores closeWhenTouch, and the other mode ignores focusType. The result of
    // showing is dropped, so true means that the focus was stored, not that a ring is visible.
    if (guide) {
        Cinematic_Guide_ShowFocus(false, zOrder, ctrl, focusType);
    } else {
        Cinematic_Guide_ShowFocus(closeWhenTouch, zOrder);
    }
    return true;
}

bool Cinematic_Guide_ShowFocus(bool closeWhenTouched, int zOrder, engine::Widget* focusCtrl,
                               int focusType) {
    if (focusCtrl) return showAttachedRing(focusCtrl, focusType);
    return showStandaloneFocus(closeWhenTouched, zOrder);
}

bool Cinematic_Guide_LockRect(bool allScreen) {
    GuideOverlayState& s = *cinematicGuideState();
    if (!s.focusRect) return false;
    const char* name = allScreen ? kGuideScreenLockPage : kGuideFocusLockPage;
    engine::Widget* page = UI_GetPageLayerByName(name);
    // An open lock page is reused and only its panels are moved. The tap handlers are bound on a
    // new page alone, so moving the lock does not bind them again.
    const bool fresh = page == nullptr;
    if (fresh) page = UI_CreatePageLayerByFileName(name, EUIOpenAction_None, enZorderUI, true);
    if (!page) return false;
    engine::Node* panels[4];
    for (int i = 0; i < 4; ++i) {
        panels[i] = UI_GetNode(page, i + 1);
        if (!panels[i]) return false;
    }
    if (fresh) {
        const char* tip = allScreen ? "LC_TUT_guide_Waiting_Notice" : "LC_TUT_guide_Errorc_Click";
        for (engine::Node* panel : panels) UI_OnRelease(panel, [tip] { wrongTap(tip); });
    }
    const GuideRect& r = *s.focusRect;
    const float W = qorex::CQXUtils::GetScreenWidth();
    const float H = qorex::CQXUtils::GetScreenHeight();
    // Left, right, above and below the focus, leaving just its rectangle uncovered. On a 960 by
    // 640 screen with the focus {400, 300, 100, 50} they are {0, 0, 400, 640}, {500, 0, 460, 640},
    // {400, 350, 100, 290} and {400, 0, 100, 300}.
    const GuideRect placed[4] = {
        {0, 0, r.x, H},
        {r.x + r.width, 0, W - (r.x + r.width), H},
        {r.x, r.y + r.height, r.width, H - (r.y + r.height)},
        {r.x, 0, r.width, r.y},
    };
    for (int i = 0; i < 4; ++i) {
        panels[i]->setAnchorPoint({0, 0});
        panels[i]->setPosition(placed[i].x, placed[i].y);
        // A focus that reaches past a screen edge would give a negative size: with r.x at -20 the
        // left panel's width is held at 0.
        panels[i]->setContentSize(
            {std::max(0.0f, placed[i].width), std::max(0.0f, placed[i].height)});
    }
    return true;
}

bool Cinematic_Guide_DrawTextBoxText(engine::Node* textPanel, const std::string& key, bool first) {
    if (!textPanel) return false;
    textPanel->removeAllChildren();
    auto rich = engine::RichText::create();
    const engine::Color3B colour =
        first ? engine::Color3B{255, 255, 255} : engine::Color3B{61, 47, 36};
    rich->pushBackElement(engine::RichElement::makeText(
        kTextItemTag, colour, 255, GetGameTextChar(key), kTextFont, kTextSize));
    const engine::Size panel = textPanel->getContentSize();
    // The box takes the panel's size instead of fitting its content, which gives the text a width
    // to wrap in.
    rich->ignoreContentAdaptWithSize(false);
    rich->setContentSize(panel);
    rich->setAnchorPoint({0, 0});
    rich->setTouchEnabled(true);
    if (qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance()) {
        logic->SetRichtextHyperlinkTouchCallBack(rich.get());
    }
    // The text must be laid out before its size is read below.
    rich->formatText();
    // The lines, as wrapped in the panel's width, stand in the panel's middle: the box shrinks
    // onto them so that it stays inside the panel.
    const engine::Size text = rich->getVirtualRendererSize();
    rich->setContentSize(text);
    // With the anchor at the lower-left corner, text of 200 by 40 in a panel of 300 by 100 goes to
    // (50, 30).
    rich->setPosition((panel.width - text.width) / 2, (panel.height - text.height) / 2);
    textPanel->addChild(rich);
    return true;
}

void Cinematic_Guide_TextBoxNext() {
    GuideOverlayState& s = *cinematicGuideState();
    engine::Widget* page = UI_GetPageLayerByName(kGuideTipBoxPage);
    // The page may have been closed by other means; the leftover texts are then dropped so that
    // they do not run into the next box.
    if (!page) {
        s.textBoxTexts.clear();
        s.textBoxIndex = 1;
        return;
    }
    // The index is 1-based and starts on the first text, so this function draws from the second
    // on. With three texts, calls move it to 2 and 3; the next makes it 4, past the end, and the
    // box closes.
    ++s.textBoxIndex;
    if (s.textBoxIndex <= static_cast<int>(s.textBoxTexts.size())) {
        Cinematic_Guide_DrawTextBoxText(UI_GetNode(page, kTextPanelTag),
                                        s.textBoxTexts[static_cast<size_t>(s.textBoxIndex - 1)],
                                        false);
        return;
    }
    UI_ClosePageLayerByName(kGuideTipBoxPage);
    s.textBoxTexts.clear();
    s.textBoxIndex = 1;
}

void Cinematic_Guide_TouchendCall(int tag, engine::Widget* sender) {
    GuideOverlayState& s = *cinematicGuideState();
    // The idle time restarts for every report, including those from pass-through surfaces that are
    // left out below.
    byname::Gamelogic_MainCityNoTouchTime(0);
    // A surface that lets the touch through (the full-screen touch catcher) is no control: its
    // report of the same touch must not overwrite the control's, whichever ends first.
    if (sender && !sender->isSwallowTouches()) return;
    // Only the latest touch is kept. A null sender also gets here and is recorded under the tag
    // given, with no ring to remove.
    s.isTouchendCall = true;
    s.touchedTag = tag;
    if (engine::Node* ring = sender ? sender->getChildByName(kGuideFocusRingName) : nullptr)
        ring->removeFromParent(true);
}

void Cinematic_Guide_SetUnFinishGuideID(int guideId) {
    cinematicGuideState()->unFinishGuideID = guideId;
}

int Cinematic_Guide_GetUnFinishGuideID() {
    return cinematicGuideState()->unFinishGuideID;
}
