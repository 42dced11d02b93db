// The native city building actor: the building's id, type, slot, level and show state, its
// position on the city map, the bubble layer above it with the three bubble states, and its use
// state.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"
#include "qorex/CBaseActor.h"

#include <cstdint>
#include <memory>

namespace qorex {

// Show state of a city building actor: a real building, or the ghost of one that can be built.
enum enMainCityBuildingShowState {
    enMainCityBuildingNormal = 0,
    enMainCityBuildingCanBuild = 1,
};

// Kinds of the bubble above a building; distinct bits, since each is set on and off by itself.
enum enMainCityTopFloatState {
    enMainCityTopFloatFunction = 1,
    enMainCityTopFloatFinish = 2,
    enMainCityTopFloatAllianceHelp = 4,
};

class CMainCityBuilding : public CBaseActor {
  public:
    CMainCityBuilding(int64_t id, int type, int posId, int showState)
        : id_(id), type_(type), posId_(posId), showState_(showState) {}

    // The building's server id (also the id of its build progress), its type and its slot.
    int64_t GetUniID() const { return id_; }
    int GetBuildType() const { return type_; }
    int GetBuildPosId() const { return posId_; }
    int GetBuildShowState() const { return showState_; }
    int GetBuildLevel() const { return level_; }
    void SetBuildLevel(int level) { level_ = level; }

    // Where the building stands, in city-map coordinates.
    engine::Vec2 GetPosition() const { return position_; }
    void SetPosition(engine::Vec2 position) { position_ = position; }

    // The bubble layer: the actor keeps the layer it is handed (nothing until then) for as long
    // as the actor lives, or until another replaces it.
    void SetTopFloatLayer(engine::NodePtr layer) { topFloat_ = std::move(layer); }
    engine::Node* GetTopFloatLayerNode() const { return topFloat_.get(); }

    // Bubble states, each on or off. A kind that is no single bubble kind changes nothing and
    // reads as off.
    void SetTopFloatState(int kind, bool on);
    bool GetTopFloatState(int kind) const;

  private:
    static bool singleKind(int kind);

    int64_t id_;
    int type_;
    int posId_;
    int showState_;
    int level_ = 0;
    engine::Vec2 position_;
    engine::NodePtr topFloat_;
    int topFloatStates_ = 0;
};

}  // namespace qorex
