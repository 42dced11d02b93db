// The native utilities over the current map scene that the city uses: the level signs.
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"

namespace qorex {

engine::Node* CQXUtils::GetBuildLvNode(int posId) {
    CGameMapLevel* level = CGameLogic::GetInstance()->GetCurGameMapLevel();
    return level ? level->GetBuildLvNode(posId) : nullptr;
}

}  // namespace qorex
