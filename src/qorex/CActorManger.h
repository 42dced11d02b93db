// The native actor manager: makes the actors of the current scene, finds them by key, and removes
// the ones marked enUseState_NeedRemove at the end of the frame.
#pragma once

#include "qorex/CMainCityBuilding.h"
#include "qorex/CMainCityTouchArea.h"
#include "qorex/CWildMapBuilding.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorex {

class CArmy;
class CTeam;
class CFightUserData;

class CActorManger {
  public:
    static CActorManger* GetInstance();

    // A new city building actor of the current scene. Several may share an id (ghosts of empty
    // slots) or a type; the lookups give the first one made.
    CMainCityBuilding* CreateMainCityBuilding(int64_t id, int type, int posId, int showState);
    CMainCityBuilding* FindMainCityBuildingById(int64_t id) const;
    CMainCityBuilding* FindMainCityBuildingByType(int type) const;
    CMainCityBuilding* FindMainCityBuildingByPos(int posId) const;
    int GetMainCityBuildingCount() const { return static_cast<int>(buildings_.size()); }

    // City parts (CActorMangerCity.cpp). The actors in the order made; nothing outside.
    int GetMainCityBuildingLen() const { return GetMainCityBuildingCount(); }
    CMainCityBuilding* GetMainCityBuildingByIndex(int index) const;
    // Puts the actor's node (and its bubble layer) on its map layer of the current scene;
    // nothing without a scene. `sort` re-sorts the drawing order at once.
    void AddActorInMap(CMainCityBuilding* actor, bool sort);
    // An actor's id changed: the lookups follow it.
    void ReindexMainCityBuildings();
    // A touch area of the city, by id; the one made before with that id is replaced.
    CMainCityTouchArea* CreateMainCityTouchArea(int id);
    CMainCityTouchArea* FindMainCityTouchArea(int id) const;
    int GetMainCityTouchAreaCount() const { return static_cast<int>(touchAreas_.size()); }

    // An actor was marked enUseState_NeedRemove: the marked actors go once this frame's engine
    // step runs (the next frame's, when marked during it), so that the code that marked one may
    // still use it until then.
    void RequestRemoval();
    // Removes every marked actor now; a later actor of the same key takes over its lookups.
    void RemoveMarkedActors();

    // Every actor of the current scene goes (leaving a scene, logging out).
    void Reset();

    // World-map actors (CActorManger_World.cpp): one building and one land per tile, found by
    // tile or sequence id through hash indexes. A removal calls WildMap_ReleaseBuildingActor
    // with the tile before the actor goes.
    CWildMapBuilding* AddWildMapBuilding(WildTileRecord record);
    CWildMapBuilding* FindWildMapBuildingByTilePos(int x, int y) const;
    CWildMapBuilding* FindWildMapLandingByTilePos(int x, int y) const;
    CWildMapBuilding* GetWildMapBuildingBySequnceId(int sequenceId) const;
    void RemoveWildMapBuildingByTilePos(int x, int y);
    void RemoveWildMapLandingByTilePos(int x, int y);
    // The royal city's actor (tile 511, 511) while it is on the map, else nullptr.
    CWildMapBuilding* GetWildRoyalBuilding() const;
    // The city actor of a player on the world map, else nullptr (a walk over the map's actors:
    // for rare notices only).
    CWildMapBuilding* FindWildCityBuildingByUserId(int64_t userId) const;
    // Takes the occupied land at the tile off the map unless its occupier's alliance is
    // `allianceId`; nothing where no land lies.
    void RemoveWildMapLandByTilePosExceptByAllianceId(int x, int y, int allianceId);
    int GetWildMapBuildingCount() const;
    // Every world-map land and building, and every army, in no fixed order (pictures of the map).
    void ForEachWildMapActor(const std::function<void(const CWildMapBuilding&)>& visit) const;
    void ForEachArmy(const std::function<void(const CArmy&)>& visit) const;
    void ClearWildMapActors();
    // The store keeps the world map within a few screens of the camera. Tiles are indexed by
    // block of kWildBlockTiles a side; when the camera's centre tile enters another block, every
    // block more than kWildKeptBlocks blocks away goes, its actors removed as any removal is
    // (monsters kept for a march and the stand-ins of running fights stay). The view request
    // of the camera's move asks for them again when it comes back.
    static constexpr int kWildBlockTiles = 16;
    static constexpr int kWildKeptBlocks = 2;
    void SetWildMapKeptCentre(int x, int y);
    // Whether a stand-in monster of a running fight stands at the tile (CActorMangerArmies.cpp).
    bool IsFightStandInAt(int x, int y) const;
    // Fight marks of tiles: -1 when no fight runs on the tile, else the fight's id.
    int GetTileInFightingData(int x, int y) const;
    void SetTileInFightingData(int x, int y, int fightId);
    // Army actors of the world map by unique id (CActorMangerArmies.cpp); a new army replaces
    // one of the same id.
    CArmy* CreateArmy(int uniId);
    // An army for a march record (its ArmyID, owner and troop groups) with its fight result. Its
    // "MarchSpeed" is that of the slowest soldier kind the record carries (the soldier table's
    // INT_Speed), so that a return it makes itself is timed as its march was.
    CArmy* CreateArmyByData(const CFightUserData* record, bool withTeams, int fightResult,
                            bool visible);
    CArmy* FindArmyByUniID(int uniId) const;
    // The team of a scripted battle's army by (army uid, team uid), or nullptr.
    CTeam* FindTeamByUID(int armyUid, int teamUid) const;
    // The army found under `to` from now on (one already there is replaced, as CreateArmy does).
    void ReKeyArmy(CArmy* army, int to);
    int GetArmyCount() const;
    // The unique ids of the armies on the map, in no order.
    std::vector<int> GetArmyIds() const;
    // Moves every army along its walk to `nowMs` of server time (once a frame).
    void UpdateArmies(int64_t nowMs);
    // Drops the armies the layer marked enUseState_NeedRemove.
    void RemoveMarkedArmies();
    void RemoveArmy(int uniId);
    // Every army goes (a logout: the next login's marches start from none).
    void ClearArmies();
    // Fights of the armies: the army whose fight data fights at a tile (indexed when it takes
    // the fight), or nullptr.
    void IndexFightArmy(const CArmy* army);
    CArmy* GetArmyByFightTilePos(int x, int y) const;
    // A fight mark that goes by itself once the server time reaches `untilMs` (UpdateArmies),
    // unless a later fight marked the tile again; and its removal.
    void AddTileToFightMap(int x, int y, int data, int64_t untilMs);
    void RemoveTileInFightMap(int x, int y);
    // A stand-in monster of that configuration at an empty tile, gone again once the server time
    // reaches `untilMs` (its fight's end); nullptr when the tile holds an object.
    CWildMapBuilding* CreateFakeWildRebelBuilding(
        int cfgId, int x, int y, int64_t untilMs = std::numeric_limits<int64_t>::max());

  private:
    template <class Key>
    static CMainCityBuilding* find(const std::unordered_map<Key, CMainCityBuilding*>& index,
                                   Key key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : it->second;
    }

    std::vector<std::unique_ptr<CMainCityBuilding>> buildings_;
    std::unordered_map<int, std::unique_ptr<CMainCityTouchArea>> touchAreas_;
    std::unordered_map<int64_t, CMainCityBuilding*> byId_;
    std::unordered_map<int, CMainCityBuilding*> byType_;
    std::unordered_map<int, CMainCityBuilding*> byPos_;
    int64_t removalSchedule_ = 0;  // the engine schedule of the pending removal, 0 for none
    struct WildActors;
    std::unique_ptr<WildActors> wild_;
    WildActors& wild() const;
    // Takes the tile out of its block once neither a building nor a land stands on it.
    void unindex(int x, int y);

  public:
    CActorManger();
    ~CActorManger();
};

}  // namespace qorex
