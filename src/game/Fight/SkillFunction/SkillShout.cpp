// The shout bubble of a released skill: above defenders and monsters, below attackers; it scales
// in with an overshoot, then its name image shakes. It belongs to the module `Fight/SkillFunction`.
#include "engine/Action.h"
#include "engine/ImageView.h"
#include "engine/Shake.h"
#include "engine/Tweens.h"
#include "engine/Widget.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/SkillFunction/SkillFunction.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CTeam.h"

namespace {
constexpr double kScaleInSeconds = 0.3;
constexpr float kScaleInOvershoot = 1.2f;
// The name's shake: 1.2 s, 7 and 2 points across and up, 3.5 swings a second.
constexpr double kShakeSeconds = 1.2;
constexpr float kShakeX = 7, kShakeY = 2;
constexpr double kShakeFrequency = 3.5;

bool defends(const qorex::CArmy* army) {
    return army && army->GetMission() == enMissionType_Defend;
}

// The end of the bubble's scale-in: the container at its size, the name image shaken.
void EventScaleCallback(engine::Node* container) {
    if (!container) return;
    container->setScale(1.0f);
    if (engine::ImageView* name = UI_GetImageView(container, EUISkillSpeak_Name)) {
        name->runAction(engine::Shake::create(kShakeSeconds, kShakeX, kShakeY, kShakeFrequency));
    }
}
}  // namespace

bool SkillFunction_ShoutsUp(const qorex::CBaseActor& actor) {
    switch (actor.GetType()) {
        case enActorType_Monster:
            return true;
        case enActorType_Team: {
            const auto* team = dynamic_cast<const qorex::CTeam*>(&actor);
            return team && defends(team->GetParentArmy());
        }
        case enActorType_Army:
            return defends(dynamic_cast<const qorex::CArmy*>(&actor));
        default:
            return false;
    }
}

void SkillFuction_ShowSkillInfoPage(qorex::CSkillTipHolder* holder, qorex::CBaseActor* actor,
                                    int skillId) {
    if (!holder || !actor) return;
    std::shared_ptr<engine::Widget> bubble = UI_CreatePageLayer(
        SkillFunction_ShoutsUp(*actor) ? kSkillSpeakUpPage : kSkillSpeakDownPage);
    if (!bubble) return;
    engine::Widget* shown = bubble.get();
    holder->SetLayer(std::move(bubble));

    engine::Node* container = UI_GetNode(shown, EUISkillSpeak_Container);
    if (!container) return;
    container->setScale(0);
    container->setPosition({0, 0});
    // A skill without a row keeps the layout's empty images: the bubble still pops.
    if (const qorex::CDataRow* row =
            qorex::CDataManager::GetInstance()->GetGameData(DataFileSkill, skillId)) {
        if (engine::ImageView* face = UI_GetImageView(container, EUISkillSpeak_Face)) {
            face->ignoreContentAdaptWithSize(true);
            face->loadTexture(row->GetChar("IconResID"), engine::TextureResType::Plist);
        }
        if (engine::ImageView* name = UI_GetImageView(container, EUISkillSpeak_Name)) {
            name->loadTexture(row->GetChar("NameResID"), engine::TextureResType::Plist);
        }
    }
    container->runAction(engine::Sequence::create(
        {engine::EaseAction::create(engine::ScaleTo::create(kScaleInSeconds, kScaleInOvershoot),
                                    engine::Easing::BackOut),
         engine::CallFuncN::create(EventScaleCallback)}));
}
