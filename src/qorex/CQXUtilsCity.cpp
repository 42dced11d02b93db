// The native utilities over the current map scene that the city's pages use: level signs, the
// control panel, zoom, screen size, camera offsets and the sound stop.
#include "engine/Audio.h"
#include "engine/Director.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/CoreReset.h"

namespace qorex {
namespace {

std::optional<CQXUtils::CameraOffsetMove>& lastOffsetMove() {
    static std::optional<CQXUtils::CameraOffsetMove> move;
    return move;
}

CGameMapLevel* scene() {
    return CGameLogic::GetInstance()->GetCurGameMapLevel();
}

}  // namespace

engine::Node* CQXUtils::GetBuildLvNode(int posId) {
    CGameMapLevel* level = scene();
    return level ? level->GetBuildLvNode(posId) : nullptr;
}

engine::Widget* CQXUtils::GetCurrentControlPanel() {
    CGameMapLevel* level = scene();
    return level ? level->GetMapActorPanel() : nullptr;
}

float CQXUtils::GetCurrentLevelScale() {
    CGameMapLevel* level = scene();
    return level ? level->GetCameraScale() : 1.0f;
}

float CQXUtils::GetScreenWidth() {
    return engine::Director::instance().getVisibleSize().width;
}

float CQXUtils::GetScreenHeight() {
    return engine::Director::instance().getVisibleSize().height;
}

void CQXUtils::MoveCameraByOffset(float dx, float dy, double seconds, bool flag,
                                  std::string_view callback) {
    if (!scene()) return;
    lastOffsetMove() = CameraOffsetMove{dx, dy, seconds, flag, std::string(callback)};
}

std::optional<CQXUtils::CameraOffsetMove> CQXUtils::GetLastCameraOffsetMove() {
    return lastOffsetMove();
}

CoreResetRegistrar cityUtilsReset([] { lastOffsetMove().reset(); });

}  // namespace qorex
