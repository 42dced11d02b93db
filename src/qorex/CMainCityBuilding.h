// The native city building actor: the building's id, type, slot, level and show state, its
// position, scale and touch shape on the city map, the bubble layer above it with the three
// bubble states, its progress-bar layer, its effects (building look, ghost look, construction,
// finish, the particle slot for idle and working particles, the burn particle, the light) and
// its use state. Nothing is drawn headless: the actor keeps what it was last asked to show.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"
#include "qorex/CBaseActor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ParticleSystem;
}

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
    CMainCityBuilding(int64_t id, int type, int posId, int showState);
    ~CMainCityBuilding() override;

    // The building's server id (also the id of its build progress), its type and its slot.
    int64_t GetUniID() const { return id_; }
    void SetUniID(int64_t id);
    int GetBuildType() const { return type_; }
    int GetBuildPosId() const { return posId_; }
    int GetBuildShowState() const { return showState_; }
    // A ghost whose building has been started becomes that building.
    void SetBuildShowState(int showState) { showState_ = showState; }
    // Level and status come from the account's record of the building id, as the record stands
    // now; an actor without record (a ghost) has the level set here (0 at start) and status 0.
    int GetBuildLevel() const;
    void SetBuildLevel(int level) { level_ = level; }
    int GetBuildingStatus() const;

    // The actor's node in the map scene; AddActorInMap puts it on its map layer.
    engine::Node* GetNode() const { return node_.get(); }
    const engine::NodePtr& GetNodePtr() const { return node_; }

    // Where the building stands, in city-map coordinates, and how it is drawn.
    engine::Vec2 GetPosition() const { return node_->getPosition(); }
    void SetPosition(engine::Vec2 position) { node_->setPosition(position); }
    void SetScaleX(float s) { node_->setScaleX(s); }
    void SetScaleY(float s) { node_->setScaleY(s); }
    void SetVisible(bool on) { node_->setVisible(on); }
    bool IsVisible() const { return node_->isVisible(); }
    // The map layer the actor is drawn on (enMapZorder_City, 6, until set).
    void SetZOrder(int layer);
    int GetZOrder() const { return layer_; }

    // The shape that takes the building's touches.
    void SetMainCityBuildingTouchWidget(engine::Vec2 position, engine::Vec2 anchor,
                                        engine::Size size);
    struct TouchShape {
        engine::Vec2 position, anchor;
        engine::Size size;
    };
    const std::optional<TouchShape>& GetTouchShape() const { return touch_; }

    // The bubble layer: the actor keeps the layer it is handed (nothing until then) for as long
    // as the actor lives, or until another replaces it.
    void SetTopFloatLayer(engine::NodePtr layer);
    engine::Node* GetTopFloatLayerNode() const { return topFloat_.get(); }
    // Puts the bubble layer beside the actor's node once that stands in the map.
    void AttachTopFloatToMap();

    // Bubble states, each on or off. A kind that is no single bubble kind changes nothing and
    // reads as off.
    void SetTopFloatState(int kind, bool on);
    bool GetTopFloatState(int kind) const;

    // The progress-bar layer, kept once handed (the scene shows it among its unscaled nodes).
    void SetProgressLayer(engine::NodePtr layer) { progress_ = std::move(layer); }
    engine::Node* GetProgressLayer() const { return progress_.get(); }

    // The building's look at a scale; nothing before the first call.
    void CreateBuildingEffect(float scale) { buildingEffect_ = scale; }
    std::optional<float> GetBuildingEffectScale() const { return buildingEffect_; }
    // The ghost look of a slot that can be built (with its value), and its end.
    void SetBuildingCanBuiltEffect(int value) { canBuilt_ = value; }
    void FinishBuildingCanBuiltEffect() { canBuilt_.reset(); }
    std::optional<int> GetCanBuiltEffect() const { return canBuilt_; }
    // The construction look while a build or upgrade runs.
    void PlayInBuildingEffect() { inBuilding_ = true; }
    void StopInBuildingEffect() { inBuilding_ = false; }
    bool IsInBuildingEffectPlaying() const { return inBuilding_; }
    // The finish effect plays once for each time the finish flag was set; the flag is used up.
    void SetBuildingFinishFlag(bool on) { finishFlag_ = on; }
    bool GetBuildingFinishFlag() const { return finishFlag_; }
    void PlayBuildingFinishEffect();
    int GetFinishEffectCount() const { return finishPlays_; }

    // The one particle slot of the idle and working particles: playing a file replaces the one
    // that plays (the same file goes on playing).
    void PlayEmptyParticle(const std::string& file);
    void StopEmptyParticle();
    const std::string& GetEmptyParticleFile() const { return emptyFile_; }
    // The wall's burn particle.
    void PlayBurnParticle(const std::string& file);
    void StopBurnParticle();
    bool IsBurnParticlePlaying() const { return burn_ != nullptr; }
    // The light of the reduced build.
    void SetBuildingLightDisplay(bool on) { light_ = on; }
    bool GetBuildingLightDisplay() const { return light_; }

  private:
    static bool singleKind(int kind);

    int64_t id_;
    int type_;
    int posId_;
    int showState_;
    int level_ = 0;
    int layer_ = 6;
    engine::NodePtr node_;
    std::optional<TouchShape> touch_;
    engine::NodePtr topFloat_;
    engine::NodePtr progress_;
    int topFloatStates_ = 0;
    std::optional<float> buildingEffect_;
    std::optional<int> canBuilt_;
    bool inBuilding_ = false;
    bool finishFlag_ = false;
    int finishPlays_ = 0;
    std::string emptyFile_;
    std::shared_ptr<engine::ParticleSystem> empty_;
    std::shared_ptr<engine::ParticleSystem> burn_;
    bool light_ = false;
};

}  // namespace qorex
