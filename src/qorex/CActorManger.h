// The native actor manager: makes the actors of the current scene and finds them by key. So far
// the city building actors.
#pragma once

#include "qorex/CMainCityBuilding.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qorex {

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

    // Every actor of the current scene goes (leaving a scene, logging out).
    void Reset();

  private:
    template <class Key>
    static CMainCityBuilding* find(const std::unordered_map<Key, CMainCityBuilding*>& index,
                                   Key key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : it->second;
    }

    std::vector<std::unique_ptr<CMainCityBuilding>> buildings_;
    std::unordered_map<int64_t, CMainCityBuilding*> byId_;
    std::unordered_map<int, CMainCityBuilding*> byType_;
    std::unordered_map<int, CMainCityBuilding*> byPos_;
};

}  // namespace qorex
