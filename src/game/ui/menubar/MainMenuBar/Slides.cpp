// The slides of the bar's edge panels off the screen and back, each a tagged move so that a
// repeated call sees the move still running, and the reset that puts every panel back.
#include "engine/Director.h"
#include "engine/Tweens.h"
#include "game/Util/Util.h"
#include "game/ui/menubar/MainMenuBar/MainMenuBar.h"
#include "game/ui/menubar/MainMenuBar/MenuBarState.h"

using mainmenubar::bar;
using mainmenubar::layoutPosition;
using mainmenubar::screenSize;

namespace {

// Move tags, by panel and direction.
constexpr int kTopUp = 80, kTopBack = 85;
constexpr int kRightOut = 83, kRightBack = 88;
constexpr int kLeftOut = 84, kLeftBack = 89;
// An action is looked up by tag on its own node, so the same number may serve two panels: 80 is
// both the top panel's way up and the bottom panel's way down. The two tags of one panel must
// differ, or its directions could not be told apart.
constexpr int kBottomDown = 80, kBottomBack = 82;
constexpr int kChatDown = 81, kChatBack = 83;

bool running(const engine::Node* node, int tag) {
    const engine::Action* a = node->getActionByTag(tag);
    // An action that has finished but is still attached to the node counts as not running.
    return a && !a->isDone();
}

void move(engine::Node* node, engine::Vec2 to, int tag) {
    auto m = engine::MoveTo::create(kMainMenuBarSlideSeconds, to);
    // The tag is what running() searches for; without it a repeated call would start a second move
    // beside the first.
    m->setTag(tag);
    node->runAction(m);
}

}  // namespace

void MainMenuBar_CloseMenuBarAction(bool isOut) {
    // Both functions get the same direction, and each decides for itself whether its panels need
    // to move.
    MainMenuBar_RunTopPanelAction(isOut);
    MainMenuBar_RunBottomPanelAction(isOut);
}

void MainMenuBar_RunTopPanelAction(bool isUp) {
    engine::Widget* page = bar();
    if (!page || !page->isVisible()) return;
    engine::Node* top = UI_GetNode(page, EUIMainMenuBar_TopPanel);
    engine::Node* right = UI_GetNode(page, EUIMainMenuBar_RightPanel);
    engine::Node* left = UI_GetNode(page, EUIMainMenuBar_LeftPanel);
    // The three panels slide as a group, so a missing one stops the whole slide.
    if (!top || !right || !left) return;
    const engine::Size screen = screenSize();
    const float y = top->getPositionY();
    if (isUp) {
        if (running(top, kTopUp) || running(right, kRightOut) || running(left, kLeftOut)) return;
        // The top panel's height stands for all three. On a screen 1136 high, a top panel of 200
        // rests at 936 and is off the screen at 1136; at that height or above there is nothing
        // left to do.
        if (y > screen.height || Is_Equal(y, screen.height)) return;
        move(top, {top->getPositionX(), screen.height}, kTopUp);
        move(right, {screen.width, right->getPositionY()}, kRightOut);
        // The side panels keep their height and move sideways: the right one to the screen's right
        // edge, the left one to minus its own width.
        move(left, {-left->getContentSize().width, left->getPositionY()}, kLeftOut);
        return;
    }
    if (running(top, kTopBack) || running(right, kRightBack) || running(left, kLeftBack)) return;
    const float shown = screen.height - top->getContentSize().height;
    // The way back mirrors this: at the resting height or below, the panels count as already
    // shown. With the numbers above, 936 returns here and 1136 slides back.
    if (y < shown || Is_Equal(y, shown)) return;
    move(top, layoutPosition(top), kTopBack);
    move(right, layoutPosition(right), kRightBack);
    move(left, layoutPosition(left), kLeftBack);
}

void MainMenuBar_RunBottomPanelAction(bool isDown) {
    engine::Widget* page = bar();
    if (!page || !page->isVisible()) return;
    engine::Node* bottom = UI_GetNode(page, EUIMainMenuBar_BottomPanel);
    engine::Node* chat = UI_GetNode(page, EUIMainMenuBar_ChatStrip);
    if (!bottom || !chat) return;
    const float y = bottom->getPositionY();
    // The bottom panel is hidden once it lies its full height below the screen's lower edge: a
    // panel 150 high goes to -150.
    const float hidden = -bottom->getContentSize().height;
    if (isDown) {
        if (running(bottom, kBottomDown) || running(chat, kChatDown)) return;
        if (y < hidden || Is_Equal(y, hidden)) return;
        const engine::Vec2 to{bottom->getPositionX(), hidden};
        move(bottom, to, kBottomDown);
        move(chat, to, kChatDown);
        return;
    }
    if (running(bottom, kBottomBack) || running(chat, kChatBack)) return;
    // The panel's place on screen is height 0, so at 0 or more it counts as back already.
    if (y > 0 || Is_Equal(y, 0)) return;
    const engine::Vec2 to = layoutPosition(bottom);
    move(bottom, to, kBottomBack);
    move(chat, to, kChatBack);
}

void MainMenuBar_ResetMenuBarAction() {
    engine::Widget* page = bar();
    if (!page) return;
    for (int tag : {EUIMainMenuBar_TopPanel, EUIMainMenuBar_RightPanel, EUIMainMenuBar_LeftPanel,
                    EUIMainMenuBar_BottomPanel, EUIMainMenuBar_ChatStrip}) {
        engine::Node* panel = UI_GetNode(page, tag);
        if (!panel) continue;
        // The moves must be stopped before the position is set, or a running one would carry the
        // panel away again on the next frame. Unlike the slides, the reset also works while the
        // page is hidden.
        panel->stopAllActions();
        panel->setPosition(layoutPosition(panel));
    }
}
