// Small shared effects: the completion banner, the breathing scale, the camera focus on a city
// building, clearing particles, marking an actor for removal and putting a widget back.
#include "game/Util/Util.h"

#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/PageTimeline.h"
#include "game/names/BuildingFuncMenu_Names.h"
#include "game/names/Cinematic_func_guide_Names.h"
#include "game/names/Cinematic_main_Names.h"

#include "engine/Action.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Timeline.h"
#include "engine/Tweens.h"
#include "engine/Widget.h"
#include "qorex/CBaseActor.h"
#include "qorex/CGameLogic.h"
#include "qorex/CParticleManager.h"
#include "qorex/CUIManger.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"

#include <vector>

namespace {

constexpr std::string_view kCompletePage = "UI/Building_complete";
constexpr int kCompleteTouchLayoutTag = 537;
constexpr int kCompleteTextTag = 2;
constexpr int kCompleteIconTag = 3;

}  // namespace

void Util_BuildingComplete(std::string_view text, std::string_view icon) {
    // A banner still playing gives way to the new one, so that one close always ends it.
    UI_ClosePageLayerByName(kCompletePage);
    engine::Node* page = UI_CreatePageLayerByFileName(kCompletePage);
    if (!page) return;
    if (auto* layout = dynamic_cast<engine::Widget*>(UI_GetNode(page, kCompleteTouchLayoutTag))) {
        layout->setTouchEnabled(false);
    }
    if (engine::Text* label = UI_GetText(page, kCompleteTextTag))
        label->setString(std::string(text));
    if (engine::ImageView* image = UI_GetImageView(page, kCompleteIconTag)) {
        image->loadTexture(std::string(icon), engine::TextureResType::Plist);
    }
    engine::Timeline* timeline = game::util::pageTimeline(page);
    if (!timeline) return;
    // The banner closes itself once at its last frame. It closes only its own page, so that a
    // banner opened since is not taken down by an earlier one's end.
    std::weak_ptr<engine::Node> self = page->weak_from_this();
    const bool tracked = !self.expired();
    timeline->setLastFrameCallFunc([self, tracked] {
        if (tracked) {
            std::shared_ptr<engine::Node> own = self.lock();
            if (!own || UI_GetPageLayerByName(kCompletePage) != own.get()) return;
        }
        UI_ClosePageLayerByName(kCompletePage);
    });
    timeline->gotoFrameAndPlay(0, false);
}

void Util_EaseBounceOut(engine::Node* node) {
    if (!node) return;
    auto grow = engine::ScaleTo::create(0.3, 1.25f);
    auto settle =
        engine::EaseAction::create(engine::ScaleTo::create(0.6, 1.0f), engine::Easing::BounceOut);
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({grow, settle, engine::DelayTime::create(2.0)})));
}

void Util_ResetUtilsPos(engine::Node* widget) {
    // The layout reader noted where the layout put the widget; clones carry the note along.
    if (widget && widget->hasLayoutPosition()) widget->setPosition(widget->getLayoutPosition());
}

void Util_FocusMCBuildMenu(int buildingType, int buttonKind) {
    const qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    if (!logic || logic->GetCurrentStateType() != qorex::enGameState_MainCity) return;
    byname::BuildingFunc_Menu_SetNeedFocusMenuType(buttonKind);
    // Moving the camera and opening the menu is the tutorial's own command, run here directly.
    qorex::Cjson step;
    step.SetValueInt("BuildingType", buildingType);
    byname::Cinematic_CallCommand(Cinematic_CMD_FocusCityBuilding, step);
}

void ClearAllParticles() {
    script::log().info("ClearAllParticles");
    if (qorex::CParticleManager* particles = qorex::CParticleManager::GetInstance())
        particles->ClearAllParticles();
}

void Util_SetUseState(qorex::CBaseActor* actor, int state) {
    if (actor) actor->SetUseState(state);
}
