// The open and close movements of pages, which the native page manager asks for by name. They
// animate the page's background child, never the page layer itself, and end with the manager's
// end action, which must run exactly once.
#include "engine/Action.h"
#include "engine/Lookup.h"
#include "engine/Tweens.h"
#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIActionParams.h"
#include "game/UISystem/UIManger/UIManger.h"

#include <utility>
#include <vector>

const std::string g_UIManager_BGLayoutName = "BGLayout";

namespace {

using engine::ActionPtr;
using engine::Easing;
using engine::Vec2;

ActionPtr eased(engine::IntervalActionPtr inner, Easing easing) {
    return engine::EaseAction::create(std::move(inner), easing);
}

// A page without a background still hands the end action its turn, on the page itself, so the
// manager's bookkeeping (the movement flag, the removal) never waits for ever.
void runEndWithoutMovement(engine::Node* page, ActionPtr endAction) {
    if (!page || !endAction) return;
    page->runAction(std::move(endAction));
}

// The movement of an open kind, with the background put in its start state at once; nullptr for a
// kind that has no movement (the page stays as laid out).
ActionPtr openMovement(engine::Node* bg, int openAction, double duration) {
    const Vec2 p = bg->getPosition();
    const engine::Size size = bg->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const Vec2 anchor = bg->getAnchorPoint();

    switch (openAction) {
        case EUIOpenAction_Enlarge: {
            const float sx = bg->getScaleX();
            const float sy = bg->getScaleY();
            const float grow = g_EUIOpenAction_Enlarge_MaxScale - 1.0f;
            bg->setScale(0);
            bg->setPosition(p.x + (0.5f - anchor.x) * w * sx, p.y + (0.5f - anchor.y) * h * sy);
            // The settling back is a movement of its own that begins when the growth ends; the
            // end action follows the growth.
            engine::Node* target = bg;
            auto settle = engine::CallFunc::create([target, p] {
                target->runAction(engine::Spawn::create(
                    {engine::MoveTo::create(g_EUIOpenAction_Enlarge_SmallTime, p),
                     engine::ScaleTo::create(g_EUIOpenAction_Enlarge_SmallTime, 1.0f)}));
            });
            return engine::Spawn::create(
                {engine::MoveTo::create(g_EUIOpenAction_Enlarge_BigTime,
                                        Vec2(p.x - w * grow / 2, p.y - h * grow / 2)),
                 engine::Sequence::create(
                     {engine::ScaleTo::create(g_EUIOpenAction_Enlarge_BigTime,
                                              g_EUIOpenAction_Enlarge_MaxScale),
                      settle})});
        }
        case EUIOpenAction_MoveIn_Left:
            bg->setPosition(p.x - w, p.y);
            return eased(engine::MoveTo::create(duration, p), Easing::BackOut);
        case EUIOpenAction_MoveIn_Right:
            bg->setPosition(p.x + w, p.y);
            return eased(engine::MoveTo::create(duration, p), Easing::BackOut);
        case EUIOpenAction_MoveIn_Top:
            bg->setPosition(p.x, p.y + h);
            return eased(engine::MoveTo::create(duration, p), Easing::BounceOut);
        case EUIOpenAction_MoveIn_Bottom:
            bg->setPosition(p.x, p.y - h);
            return eased(engine::MoveTo::create(duration, p), Easing::BackOut);
        case EUIOpenAction_FadeIn:
            bg->setOpacity(0);
            return engine::FadeIn::create(duration);
        case EUIOpenAction_Move_Right_Left:
            return engine::Sequence::create(
                {eased(engine::MoveBy::create(duration / 2, Vec2(w, 0)), Easing::ExponentialOut),
                 eased(engine::MoveBy::create(duration / 2, Vec2(-w, 0)), Easing::ExponentialOut)});
        default:
            return nullptr;
    }
}

engine::Node* backgroundOf(engine::Node* page) {
    return page ? engine::findByName(page, g_UIManager_BGLayoutName) : nullptr;
}

}  // namespace

void UI_PlayOpenAction(engine::Widget* page, int openAction, double duration, double delay,
                       std::shared_ptr<engine::Action> endAction) {
    engine::Node* bg = backgroundOf(page);
    if (!bg) {
        runEndWithoutMovement(page, std::move(endAction));
        return;
    }
    std::vector<ActionPtr> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    if (ActionPtr movement = openMovement(bg, openAction, duration)) steps.push_back(movement);
    if (endAction) steps.push_back(std::move(endAction));
    if (steps.empty()) return;
    bg->runAction(engine::Sequence::create(std::move(steps)));
}

void UI_ClosePageLayerInScript(engine::Widget* page, int closeAction, double duration,
                               std::shared_ptr<engine::Action> endAction) {
    engine::Node* bg = backgroundOf(page);
    if (!bg) {
        runEndWithoutMovement(page, std::move(endAction));
        return;
    }
    // The page layer's own figures, not the background's.
    const engine::Size size = page->getContentSize();
    const float w = size.width;
    const float h = size.height;
    const Vec2 anchor = page->getAnchorPoint();
    const double t = duration;

    auto then = [&endAction](ActionPtr movement) -> ActionPtr {
        if (!endAction) return movement;
        return engine::Sequence::create({std::move(movement), endAction});
    };

    ActionPtr action;
    switch (closeAction) {
        case EUICloseAction_Lessen:
            action = engine::Spawn::create(
                {eased(
                     engine::MoveBy::create(t, Vec2((0.5f - anchor.x) * w, (0.5f - anchor.y) * h)),
                     Easing::BackIn),
                 then(eased(engine::ScaleTo::create(t, 0.001f), Easing::BackIn))});
            break;
        case EUICloseAction_MoveOut_Left:
            action = then(eased(engine::MoveBy::create(t, Vec2(-w, 0)), Easing::ExponentialIn));
            break;
        case EUICloseAction_MoveOut_Right:
            action = then(eased(engine::MoveTo::create(t, Vec2(w, 0)), Easing::ExponentialIn));
            break;
        case EUICloseAction_MoveOut_Top:
            action = then(eased(engine::MoveTo::create(t, Vec2(0, h)), Easing::ExponentialIn));
            break;
        case EUICloseAction_MoveOut_Bottom:
            action = then(eased(engine::MoveTo::create(t, Vec2(0, -h)), Easing::ExponentialIn));
            break;
        case EUICloseAction_FadeOut:
            action = then(engine::FadeOut::create(t));
            break;
        default:
            // A kind without a movement: the page goes as it stands.
            action = endAction;
            break;
    }
    if (action) bg->runAction(std::move(action));
}
