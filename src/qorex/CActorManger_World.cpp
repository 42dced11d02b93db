// The world-map side of the native actor manager: the buildings and lands of the world map, one
// of each per tile, with hash indexes by tile and by sequence id.
#include "qorex/CActorManger.h"
#include "qorex/CMapManager.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <cstdlib>
#include <optional>
#include <unordered_set>
#include <vector>

namespace qorex {

struct CActorManger::WildActors {
    std::unordered_map<int64_t, std::unique_ptr<CWildMapBuilding>> buildings;  // by tile key
    std::unordered_map<int64_t, std::unique_ptr<CWildMapBuilding>> lands;      // by tile key
    std::unordered_map<int, CWildMapBuilding*> bySequence;
    std::unordered_map<int64_t, int> fights;  // tile key -> fight id
    // Block key -> the keys of the tiles of the block holding a building or a land.
    std::unordered_map<int64_t, std::unordered_set<int64_t>> blocks;
    std::optional<std::pair<int, int>> keptBlock;  // the camera's block, once it stands
    int nextSequence = 1;
};

namespace {
// Both coordinates whole in one key, so no pair of coordinates (off the map included, as a
// hostile notice may give) overflows or stands for another tile.
int64_t keyOf(int x, int y) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(y)) << 32 |
                                static_cast<uint32_t>(x));
}

int blockOf(int tile) {
    // Floor division, so that a hostile negative tile lands in a block of its own.
    return tile >= 0 ? tile / CActorManger::kWildBlockTiles
                     : -((-tile - 1) / CActorManger::kWildBlockTiles) - 1;
}

int64_t blockKeyOf(int x, int y) {
    return keyOf(blockOf(x), blockOf(y));
}

std::pair<int, int> tileOfKey(int64_t key) {
    const auto bits = static_cast<uint64_t>(key);
    return {static_cast<int32_t>(static_cast<uint32_t>(bits)),
            static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}

// The layer forgets a selection on the tile before its actor goes.
void release(int x, int y) {
    if (auto failure = FailureOf([&] { byname::WildMap_ReleaseBuildingActor(x, y); })) {
        script::log().error("WildMap_ReleaseBuildingActor failed: {}", *failure);
    }
}
}  // namespace

CActorManger::CActorManger() : wild_(std::make_unique<WildActors>()) {}
CActorManger::~CActorManger() = default;

CActorManger::WildActors& CActorManger::wild() const {
    return *wild_;
}

CWildMapBuilding* CActorManger::AddWildMapBuilding(WildTileRecord record) {
    const int x = record.tileX, y = record.tileY;
    const bool land = record.actorType == enActorType_WildLandBuilding;
    auto& index = land ? wild().lands : wild().buildings;
    const int64_t key = keyOf(x, y);
    if (auto it = index.find(key); it != index.end()) {
        if (it->second->GetType() == record.actorType) {
            it->second->Update(std::move(record));
            return it->second.get();
        }
        // Another kind now stands there: the old actor goes first.
        land ? RemoveWildMapLandingByTilePos(x, y) : RemoveWildMapBuildingByTilePos(x, y);
    }
    const engine::Vec2 position = CMapManager::GetInstance()->GetMapPosByTilePos(
        {static_cast<float>(x), static_cast<float>(y)});
    const int sequence = wild().nextSequence++;
    auto actor = std::make_unique<CWildMapBuilding>(sequence, std::move(record), position);
    CWildMapBuilding* raw = actor.get();
    index.emplace(key, std::move(actor));
    wild().bySequence.emplace(sequence, raw);
    wild().blocks[blockKeyOf(x, y)].insert(key);
    return raw;
}

CWildMapBuilding* CActorManger::FindWildMapBuildingByTilePos(int x, int y) const {
    auto it = wild().buildings.find(keyOf(x, y));
    return it == wild().buildings.end() ? nullptr : it->second.get();
}

CWildMapBuilding* CActorManger::FindWildMapLandingByTilePos(int x, int y) const {
    auto it = wild().lands.find(keyOf(x, y));
    return it == wild().lands.end() ? nullptr : it->second.get();
}

CWildMapBuilding* CActorManger::GetWildMapBuildingBySequnceId(int sequenceId) const {
    auto it = wild().bySequence.find(sequenceId);
    return it == wild().bySequence.end() ? nullptr : it->second;
}

void CActorManger::RemoveWildMapBuildingByTilePos(int x, int y) {
    auto it = wild().buildings.find(keyOf(x, y));
    if (it == wild().buildings.end()) return;
    release(x, y);
    // The release may have changed the map; look again.
    it = wild().buildings.find(keyOf(x, y));
    if (it == wild().buildings.end()) return;
    wild().bySequence.erase(it->second->GetWildMapBuildingSequnceId());
    if (engine::Node* node = it->second->GetWidget(); node && node->getParent()) {
        node->removeFromParent(true);
    }
    wild().buildings.erase(it);
    unindex(x, y);
}

CWildMapBuilding* CActorManger::GetWildRoyalBuilding() const {
    CWildMapBuilding* actor = FindWildMapBuildingByTilePos(511, 511);
    return actor && actor->GetType() == enActorType_WildRoyalBuilding ? actor : nullptr;
}

CWildMapBuilding* CActorManger::FindWildCityBuildingByUserId(int64_t userId) const {
    if (userId <= 0) return nullptr;
    for (const auto& [key, actor] : wild().buildings) {
        if (actor->GetType() == enActorType_WildCityBuilding && actor->GetOwnderUserId() == userId)
            return actor.get();
    }
    return nullptr;
}

void CActorManger::RemoveWildMapLandByTilePosExceptByAllianceId(int x, int y, int allianceId) {
    const CWildMapBuilding* land = FindWildMapLandingByTilePos(x, y);
    if (!land || (allianceId > 0 && land->GetLandTroopAlliance() == allianceId)) return;
    RemoveWildMapLandingByTilePos(x, y);
}

void CActorManger::RemoveWildMapLandingByTilePos(int x, int y) {
    auto it = wild().lands.find(keyOf(x, y));
    if (it == wild().lands.end()) return;
    // A selection on the tile is the building's while one stands there.
    if (!FindWildMapBuildingByTilePos(x, y)) {
        release(x, y);
        it = wild().lands.find(keyOf(x, y));
        if (it == wild().lands.end()) return;
    }
    wild().bySequence.erase(it->second->GetWildMapBuildingSequnceId());
    if (engine::Node* node = it->second->GetWidget(); node && node->getParent()) {
        node->removeFromParent(true);
    }
    wild().lands.erase(it);
    unindex(x, y);
}

int CActorManger::GetWildMapBuildingCount() const {
    return static_cast<int>(wild().buildings.size() + wild().lands.size());
}

void CActorManger::ForEachWildMapActor(
    const std::function<void(const CWildMapBuilding&)>& visit) const {
    for (const auto& [key, actor] : wild().lands) visit(*actor);
    for (const auto& [key, actor] : wild().buildings) visit(*actor);
}

void CActorManger::unindex(int x, int y) {
    const int64_t key = keyOf(x, y);
    if (wild().buildings.count(key) || wild().lands.count(key)) return;
    auto block = wild().blocks.find(blockKeyOf(x, y));
    if (block == wild().blocks.end()) return;
    block->second.erase(key);
    if (block->second.empty()) wild().blocks.erase(block);
}

void CActorManger::SetWildMapKeptCentre(int x, int y) {
    const std::pair<int, int> block{blockOf(x), blockOf(y)};
    if (wild().keptBlock == block) return;
    const bool first = !wild().keptBlock;
    wild().keptBlock = block;
    // The camera's first stand on a map keeps what came before it (notices decoded as the scene
    // was built); its later moves sort the store.
    if (first) return;
    // The blocks held stay few (the kept area and what protected actors hold), so a walk over
    // them costs little, and it runs only when the camera crosses into another block.
    std::vector<int64_t> far;
    for (const auto& [blockKey, tiles] : wild().blocks) {
        const auto [bx, by] = tileOfKey(blockKey);
        if (std::abs(static_cast<int64_t>(bx) - block.first) > kWildKeptBlocks ||
            std::abs(static_cast<int64_t>(by) - block.second) > kWildKeptBlocks) {
            far.insert(far.end(), tiles.begin(), tiles.end());
        }
    }
    for (const int64_t key : far) {
        const auto [tx, ty] = tileOfKey(key);
        const CWildMapBuilding* building = FindWildMapBuildingByTilePos(tx, ty);
        if (building && (building->IsWillNotRemove() || IsFightStandInAt(tx, ty))) continue;
        // The land first: while the building stands, the land's removal releases nothing.
        RemoveWildMapLandingByTilePos(tx, ty);
        RemoveWildMapBuildingByTilePos(tx, ty);
    }
}

void CActorManger::ClearWildMapActors() {
    if (!wild_) return;
    const int next = wild().nextSequence;  // sequence ids are never reused within a run
    *wild_ = WildActors{};
    wild().nextSequence = next;
}

int CActorManger::GetTileInFightingData(int x, int y) const {
    auto it = wild().fights.find(keyOf(x, y));
    return it == wild().fights.end() ? -1 : it->second;
}

void CActorManger::SetTileInFightingData(int x, int y, int fightId) {
    if (fightId < 0) {
        wild().fights.erase(keyOf(x, y));
    } else {
        wild().fights[keyOf(x, y)] = fightId;
    }
}

}  // namespace qorex
