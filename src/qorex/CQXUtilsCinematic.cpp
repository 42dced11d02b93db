// The native helpers the tutorial's scripts use: the camera moved to a point and shaken, whether
// the client names the player itself, and whether an actor still acts.
#include "qorex/CArmy.h"
#include "qorex/CQXUtils.h"
#include "qorex/CoreReset.h"

namespace qorex {

namespace {
struct CinematicFacts {
    std::optional<float> shake;
    int intitleFlag = 0;
};
CinematicFacts& facts() {
    static CinematicFacts f;
    return f;
}
CoreResetRegistrar resetFacts([] { facts() = CinematicFacts{}; });
}  // namespace

void CQXUtils::FocusDestinationToPosition(engine::Vec2 mapPoint, engine::Vec2, double seconds,
                                          bool) {
    FocusDestinationToScreenCenter(mapPoint, 0, seconds, "");
}

bool CQXUtils::IsCameraMoveEnd() {
    return !GetCameraMove().has_value();
}

void CQXUtils::SetCameraShake(float, float amplitude) {
    facts().shake = amplitude;
}

void CQXUtils::StopCameraShake() {
    facts().shake.reset();
}

std::optional<float> CQXUtils::GetCameraShake() {
    return facts().shake;
}

int CQXUtils::GetIntitleFlag() {
    return facts().intitleFlag;
}

void CQXUtils::SetIntitleFlag(int flag) {
    facts().intitleFlag = flag;
}

bool CQXUtils::IsActorNotActived(const CBaseActor* actor) {
    if (!actor || actor->GetUseState() != enUseState_Normal) return true;
    const auto* army = dynamic_cast<const CArmy*>(actor);
    return army && army->IsArmyDead();
}

}  // namespace qorex
