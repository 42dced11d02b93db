// The module `UISystem/TipsManager`: the marquee queue and its page, the shutdown notice
// handler, and the toast tips.
#include "game/UISystem/TipsManager.h"

#include "CProto.pb.h"
#include "engine/Action.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "qorex/CGameLogic.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>
#include <string>

namespace {

struct TipsManagerState {
    // Texts waiting for the marquee, oldest first. Lost when the module loads afresh at logout.
    std::deque<std::string> runHorseLightList;
};

script::ModuleState<TipsManagerState>& tipsManagerState() {
    static auto* s = new script::ModuleState<TipsManagerState>();
    return *s;
}

// The marquee shows only where the player looks at the city or the map; elsewhere (loading,
// login, the opening battle) its texts keep waiting.
bool marqueeMayShow() {
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic) return false;
    const int current = logic->GetCurrentStateType();
    return current == qorex::enGameState_MainCity || current == qorex::enGameState_WildMap;
}

// The end step of a tip: the tip leaves its container, and the page goes with the last tip.
void endTip(engine::Node* tip) {
    engine::Node* container = tip->getParent();
    tip->removeFromParent();
    if (container && container->getChildrenCount() == 0) UI_ClosePageLayerByName(kTipsPage);
}

void loadTipsManager() {
    tipsManagerState().reset();
    script::Registry::instance().define(byname::ShutDownNtf, ShutDownNtf);
    if (qorex::ClientSinkCallbackMgr* callbacks = qorex::ClientSinkCallbackMgr::GetInstance()) {
        callbacks->RegisterScriptFunc(SHUT_DOWN_NTF, byname::ShutDownNtf);
    }
}

script::ModuleRegistrar tipsManagerModule({"UISystem/TipsManager", {}, loadTipsManager, [] {
                                               tipsManagerState().drop();
                                           }});

}  // namespace

// ---------------------------------------------------------------------------------------------
// Marquee

void RunHorseLigth_Add(std::string_view text) {
    std::deque<std::string>& list = tipsManagerState()->runHorseLightList;
    if (static_cast<int>(list.size()) >= m_runHorseLightMaxLen) return;
    list.emplace_back(text);
}

void RunHorseLigth_Update() {
    std::deque<std::string>& list = tipsManagerState()->runHorseLightList;
    if (list.empty()) return;
    // One text scrolls at a time.
    if (UI_HasPageLayer(kRunHorseLightPage)) return;
    if (!marqueeMayShow()) return;
    // Taken off first: a text whose page cannot be made is gone all the same, and does not
    // block the ones behind it.
    const std::string text = std::move(list.front());
    list.pop_front();
    RunHorseLigth_Show(text);
}

void RunHorseLigth_Show(std::string_view text) {
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kRunHorseLightPage, EUIOpenAction_None, enZorderMsgBox);
    if (!page) {
        script::log().warn("marquee page {} could not be created", kRunHorseLightPage);
        return;
    }
    // Touches reach the city or the map below the line.
    if (auto* background =
            dynamic_cast<engine::Widget*>(UI_GetNodeByName(page, kRunHorseLightBackground))) {
        background->setTouchEnabled(false);
    }
    engine::Text* label = UI_GetText(page, kRunHorseLightLabelTag);
    if (!label) {
        script::log().warn("marquee page {} has no label {}", kRunHorseLightPage,
                           kRunHorseLightLabelTag);
        UI_ClosePageLayerByName(kRunHorseLightPage);
        return;
    }
    label->setString(std::string(text));
    const double distance = label->getContentSize().width + kRunHorseLightExtraDistance;
    label->runAction(engine::Sequence::create({
        engine::MoveBy::create(distance / kRunHorseLightSpeed,
                               {static_cast<float>(-distance), 0.0f}),
        engine::CallFunc::create([] { UI_ClosePageLayerByName(kRunHorseLightPage); }),
    }));
}

const std::deque<std::string>& g_runHorseLight_List() {
    return tipsManagerState()->runHorseLightList;
}

// ---------------------------------------------------------------------------------------------
// Shutdown notice

void ShutDownNtf(const std::string& body) {
    protocol::ShutDownMessage notice;
    if (!game::proto::Parse(notice, body)) {
        script::log().warn("{}: body is no ShutDownMessage, dropped", byname::ShutDownNtf.name());
        return;
    }
    const std::string localised = GetGameTextChar(notice.message());
    RunHorseLigth_Add(localised.empty() ? notice.message() : localised);
}

// ---------------------------------------------------------------------------------------------
// Tips

namespace {

// A tip wraps within its background, which grows to the lines, so a long one reads whole.
void fitTip(engine::Layout& tip, engine::Text& label, std::string_view text) {
    constexpr float kMargin = 12;  // above and below the lines, as the one-line tip shows
    const float width = label.getContentSize().width;
    label.setTextHorizontalAlignment(engine::TextHAlignment::Center);
    label.setString(std::string(text));
    const float lines = label.getVirtualRendererSize().height;
    engine::Size back = tip.getContentSize();
    back.height = std::max(back.height, lines + 2 * kMargin);
    tip.setContentSize(back);
    // The label spans the background, its lines in the middle.
    label.setTextVerticalAlignment(engine::TextVAlignment::Center);
    label.setContentSize({width, back.height});
    label.setPosition(back.width / 2, back.height / 2);
}

}  // namespace

void TipsManager_ShowTips(std::optional<std::string_view> text, double seconds) {
    if (!text) return;
    if (UI_HasPageLayer(kTipsPage)) UI_ClosePageLayerByName(kTipsPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kTipsPage, EUIOpenAction_None, enZorderUI);
    if (!page) {
        script::log().warn("tips page {} could not be created", kTipsPage);
        return;
    }
    engine::Layout* container = UI_GetLayout(page, kTipsContainerTag);
    std::shared_ptr<engine::Layout> tip = UI_GetCloneLayout(UI_GetLayout(page, kTipsTemplateTag));
    if (!container || !tip) {
        script::log().warn("tips page {} lacks its container or template", kTipsPage);
        UI_ClosePageLayerByName(kTipsPage);
        return;
    }
    const engine::Size area = container->getContentSize();
    tip->setPosition(area.width / 2, area.height / 2);
    tip->setScale(0, 1);
    if (engine::Text* label = UI_GetText(tip.get(), kTipsLabelTag)) fitTip(*tip, *label, *text);
    tip->runAction(engine::Sequence::create({
        engine::EaseAction::create(engine::ScaleTo::create(kTipsGrowSeconds, 1.0f),
                                   engine::Easing::BackOut),
        engine::DelayTime::create(seconds),
        engine::CallFuncN::create(endTip),
    }));
    container->removeAllChildren();
    container->addChild(tip);
}
