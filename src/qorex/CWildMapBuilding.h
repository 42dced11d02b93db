// The native world-map actor: one object of a world-map tile (a resource tile, fort, player city,
// alliance building, temple, monster, land or the royal city). The map decoding fills its record
// from the server's tile notices; the layer reads it through the getters below and hangs its
// overlays on it. An actor is found by tile or by sequence id through the actor manager.
#pragma once

#include "engine/Node.h"
#include "engine/Types.h"
#include "qorex/CBaseActor.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorex {

// Actor kinds; the layer's enActorType_ constants mirror these values.
enum enActorType {
    enActorType_Army = 1,
    enActorType_Team = 2,
    enActorType_Monster = 3,
    enActorType_MainCityBuild = 4,
    enActorType_WildAllianceBuilding = 5,
    enActorType_WildCityBuilding = 6,
    enActorType_WildFortBuilding = 7,
    enActorType_WildGroupWarrior = 8,
    enActorType_WildLandBuilding = 9,
    enActorType_WildResBuilding = 10,
    enActorType_WildRoyalBuilding = 11,
    enActorType_WildSingleWarrior = 12,
    enActorType_WildTempleBuilding = 13,
};

// What the server says of one tile's object. Which fields a kind uses is listed in
// docs/worldmap.md; the others stay 0 or empty.
struct WildTileRecord {
    int actorType = 0;
    int tileType = 0;  // the server's tile kind (TILE_ constants of the layer)
    int tileX = 0, tileY = 0;
    int level = 0;
    int64_t owner = 0;  // city, temple, land owner
    int alliance = 0;
    int god = 0;
    std::string ownerName;
    std::string abbr;  // owner's alliance abbreviation
    int64_t power = 0;
    int nation = 0;  // flag number
    int icon = 0;    // head icon number
    // Resource amount and capacity; a monster's current and full hit points.
    int amount = 0;
    int capacity = 0;
    // A running period: resource conversion or occupation, land and fort conversion, temple owner
    // change (milliseconds of server time, 0 for none).
    int64_t beginTime = 0;
    int64_t endTime = 0;
    int64_t nextOpenTime = 0;  // temple protection end
    int freeTime = 0;          // temple protection length in seconds
    int state = 0;             // a monster's rebel status; 1 on a resource tile held by monsters
    // The second party: gatherer, encamped troop, fort garrison or temple occupier.
    int64_t helper = 0;
    int helperAlliance = 0;
    int helperGod = 0;
    int64_t helperPower = 0;
    std::vector<int> myHeroes;  // the player's own captains stationed there
    int cfgId = 0;              // monster configuration id
    int wall = 0, wallMax = 0;  // city wall endurance
    bool armyDead = false;
};

class CWildMapBuilding : public CBaseActor {
  public:
    CWildMapBuilding(int sequenceId, WildTileRecord record, engine::Vec2 mapPosition);

    int GetType() const { return r_.actorType; }
    int GetWildMapBuildingSequnceId() const { return seq_; }
    const WildTileRecord& Record() const { return r_; }
    // Replaces the record with a newer notice of the same tile; the overlays stay.
    void Update(WildTileRecord record);

    // The display node, at the tile's map position; its children are the overlays.
    engine::Node* GetWidget() const { return widget_.get(); }
    engine::NodePtr GetWidgetPtr() const { return widget_; }
    engine::Vec2 GetPosition() const { return widget_->getPosition(); }
    int GetTilePosX() const { return r_.tileX; }
    int GetTilePosY() const { return r_.tileY; }
    engine::Vec2 GetTilePos() const {
        return {static_cast<float>(r_.tileX), static_cast<float>(r_.tileY)};
    }

    int64_t GetOwnderUserId() const { return r_.owner; }
    int GetAllianceId() const { return r_.alliance; }
    int GetGod() const { return r_.god; }

    // City.
    const std::string& GetCityOwnerName() const { return r_.ownerName; }
    const std::string& GetCityAllianceNameAbbr() const { return r_.abbr; }
    int64_t GetCityOwnerPower() const { return r_.power; }
    int GetCityLevel() const { return r_.level; }
    int GetCityIcon() const { return r_.icon; }
    int GetCityNation() const { return r_.nation; }
    int GetCityHeroCount() const { return static_cast<int>(r_.myHeroes.size()); }
    int GetCityHeroIDByIndex(int i) const { return heroAt(i); }
    int GetMaxWallEndure() const { return r_.wallMax; }
    int GetCurrentWallEndure() const { return r_.wall; }
    // The wall bar wants drawing after a change of endurance, until SyncWallEndure.
    bool IsNeedRefreshEndureBar() const { return wallDirty_; }
    void SyncWallEndure() { wallDirty_ = false; }
    void PlayFireParicle() { burning_ = true; }
    void EndFireParicle() { burning_ = false; }
    bool IsBurning() const { return burning_; }

    // Temple.
    const std::string& GetTempleOwnerName() const { return r_.ownerName; }
    const std::string& GetTempleAllianceNameAbbr() const { return r_.abbr; }
    int GetTempleOwnerNationLanguage() const { return r_.nation; }
    int64_t GetTempleChgOwnBeginTime() const { return isTemple() ? r_.beginTime : 0; }
    int64_t GetTempleChgOwnEndTime() const { return isTemple() ? r_.endTime : 0; }
    int64_t GetTempleNextOpenTime() const { return r_.nextOpenTime; }
    int GetTempleFreeTime() const { return r_.freeTime; }
    int64_t GetTempleOccupyingUID() const { return r_.helper; }
    int GetTempleOccupyingAllianceID() const { return r_.helperAlliance; }
    int GetTempleHeroCount() const { return static_cast<int>(r_.myHeroes.size()); }
    int GetTempleHeroIDByIndex(int i) const { return heroAt(i); }

    // Resource tile.
    int GetResTileType() const { return r_.tileType; }
    int GetResLevel() const { return r_.level; }
    int GetResCnt() const { return r_.amount; }
    void SetResCnt(int amount) { r_.amount = amount; }
    int GetResMaxCnt() const { return r_.capacity; }
    int64_t GetResOwner() const { return r_.helper; }
    int GetResOwnerAllianceID() const { return r_.helperAlliance; }
    int GetResOwnerGod() const { return r_.helperGod; }
    int GetResMyHeroID() const { return r_.myHeroes.empty() ? 0 : r_.myHeroes.front(); }
    bool GetInRebelState() const { return isRes() && r_.state != 0; }
    int64_t GetResChgOwnerStartTime() const { return r_.beginTime; }
    int64_t GetResChgOwnerEndTime() const { return r_.endTime; }
    int64_t GetResLandBeginTime() const { return r_.beginTime; }
    int64_t GetResLandEndTime() const { return r_.endTime; }

    // Land.
    int64_t GetLandTroopOwner() const { return r_.helper; }
    int GetLandTroopAlliance() const { return r_.helperAlliance; }
    int GetLandTroopGod() const { return r_.helperGod; }
    int64_t GetLandTroopOwnerPower() const { return r_.helperPower; }
    int64_t GetLandRelandTime() const { return r_.beginTime; }
    int64_t GetLandEndTime() const { return r_.endTime; }

    // Fort.
    int64_t GetFortGarrisonUserID() const { return r_.helper; }
    int GetFortGarrisonAllianceID() const { return r_.helperAlliance; }
    int GetFortGarrisonGod() const { return r_.helperGod; }
    int64_t GetFortGarrisonPower() const { return r_.helperPower; }
    int64_t GetFortLandTime() const { return r_.beginTime; }
    int64_t GetFortEndTime() const { return r_.endTime; }

    // Monster.
    bool IsArmyAllDie() const { return r_.armyDead; }
    // A monster one of the player's own marches heads for: a notice that finds its tile empty
    // leaves it standing (the march still arrives at it) until this is set back to false.
    void SetWillNotRemove(bool keep) { willNotRemove_ = keep; }
    bool IsWillNotRemove() const { return willNotRemove_; }
    int GetRebelStat() const { return r_.state; }
    int GetRebelCurHP() const { return r_.amount; }
    int GetRebelMaxHP() const { return r_.capacity; }
    int GetRebelCfgID() const { return r_.cfgId; }

    // The overlay above the actor and a city's buff layer: the actor shows the node it is handed
    // (as a child of its display node) and drops the one before.
    engine::Node* GetCommShowLayer() const { return overlay_.get(); }
    void SetCommShowLayer(engine::NodePtr node) { attach(overlay_, std::move(node)); }
    engine::Node* GetBuffDisplayLayer() const { return buffs_.get(); }
    void SetBuffDisplayLayer(engine::NodePtr node) { attach(buffs_, std::move(node)); }

    // The royal city: the banner node shown over it, and its god-penalty charge (prepare) and
    // focus effects, by particle file (empty while stopped).
    engine::Node* GetRezerurTitleUILayer() const { return title_.get(); }
    void SetRezerurTitleUILayer(engine::NodePtr node) { attach(title_, std::move(node)); }
    void PlayGodPenaltyPrepareEffect(std::string file) { prepare_ = std::move(file); }
    void StopGodPenaltyPrepareEffect() { prepare_.clear(); }
    void PlayGodPenaltyEffect(std::string file) { focus_ = std::move(file); }
    void StopGodPenaltyEffect() { focus_.clear(); }
    const std::string& GetGodPenaltyPrepareEffect() const { return prepare_; }
    const std::string& GetGodPenaltyEffect() const { return focus_; }

    // Resource animations the core plays for the tile.
    void SetDisplayAnimString(std::string normal, std::string small) {
        anims_[0] = std::move(normal);
        anims_[1] = std::move(small);
    }
    void SetDisplayMonsterAnimString(std::string monster, std::string cloud, std::string small) {
        anims_[2] = std::move(monster);
        anims_[3] = std::move(cloud);
        anims_[4] = std::move(small);
    }
    const std::string& GetDisplayAnim(int i) const { return anims_[i]; }

    // Particles played on the actor (headless: recorded by file name, loop flag and map layer).
    struct Particle {
        std::string file;
        bool loop = false;
        int layer = 0;
    };
    void PlayParicleByName(std::string file, bool loop, int layer) {
        particles_.push_back({std::move(file), loop, layer});
    }
    const std::vector<Particle>& GetParticles() const { return particles_; }

    // What fights do to the object (the armies' engagement callbacks): a city under attack, the
    // loot particles of a siege, a monster beaten (its rebel state left, redrawn once), a
    // stand-in monster told its fight is over, and a single monster fighting back at an army
    // (kept for comparison only, never followed).
    void SetFight(bool on) { fight_ = on; }
    bool IsFight() const { return fight_; }
    void PlayLootParicle() { loot_ = true; }
    void EndLootParicle() { loot_ = false; }
    bool IsPlayingLoot() const { return loot_; }
    void SetRebelOver() { rebelOver_ = true; }
    bool IsRebelOver() const { return rebelOver_; }
    void SetInRebelState(bool on) { r_.state = on ? 1 : 0; }
    void SetWildBuildingDisplay() { ++redraws_; }
    int GetDisplayCount() const { return redraws_; }
    void CallBackFightOver(bool over) { fightOver_ = over; }
    bool IsFightOver() const { return fightOver_; }
    void SetCurTarget(const CBaseActor* target) { target_ = target; }
    const CBaseActor* GetCurTarget() const { return target_; }
    void SetCurrentAction(int action) { action_ = action; }
    int GetCurrentAction() const { return action_; }

  private:
    bool fight_ = false, loot_ = false, rebelOver_ = false, fightOver_ = false;
    int redraws_ = 0, action_ = 0;
    const CBaseActor* target_ = nullptr;

    bool isTemple() const { return r_.actorType == enActorType_WildTempleBuilding; }
    bool isRes() const { return r_.actorType == enActorType_WildResBuilding; }
    int heroAt(int i) const {
        return i >= 0 && i < static_cast<int>(r_.myHeroes.size()) ? r_.myHeroes[i] : 0;
    }
    void attach(engine::NodePtr& slot, engine::NodePtr node);

    int seq_;
    WildTileRecord r_;
    engine::NodePtr widget_;
    engine::NodePtr overlay_;
    engine::NodePtr buffs_;
    engine::NodePtr title_;
    std::string prepare_, focus_;
    bool wallDirty_ = true;
    bool burning_ = false;
    bool willNotRemove_ = false;
    std::string anims_[5];
    std::vector<Particle> particles_;
};

}  // namespace qorex
