// The state that the files of the module `SceneMap/worldmap` share: the selection of the last
// tap, the teleport kind and item, the share page's values, the forced relocation's tile and
// the ids the name cache has asked for. One struct, replaced whole when the module loads. Also the
// player's home tile as the files read it from the menu bar.
#pragma once

#include "engine/Types.h"
#include "game/names/MainMenuBar_Names.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace engine {
class Node;
}
namespace qorex {
class CWildMapBuilding;
}

struct WorldMapState {
    // Selection (the last tap).
    bool m_isClickEmpty = false;
    int m_currSelMapBuildingSequnceId = -1;
    int m_currSelBuildingPosX = 0, m_currSelBuildingPosY = 0;
    int m_currCordX = 0, m_currCordY = 0;
    // Teleport.
    int _teleport_type = 0;
    int _currentCanUseItemId = 0;
    int _currentCanUseItemAmount = 0;
    // Share page: what it shares, fixed when it opens.
    int shareServerId = 0, shareX = 0, shareY = 0;
    // Rally-time page: source tile and rally type, fixed when it opens.
    int rallySrcX = 0, rallySrcY = 0, rallyType = 0;
    // Forced relocation.
    int forceRelocateX = 0, forceRelocateY = 0;
    // Name cache: ids asked for and not answered yet, so an id the server never returns is not
    // asked again and again.
    std::unordered_set<int64_t> askedUsers;
    std::unordered_set<int64_t> askedAlliances;
    // Sizes of page parts as their page opened, so that a page filled again while open starts
    // from them instead of growing or shrinking once more (a node that went is forgotten).
    struct KeptSize {
        std::weak_ptr<engine::Node> node;
        engine::Size size;
    };
    std::unordered_map<const engine::Node*, KeptSize> pageBaseSizes;
    // Where each part of the ring menu stands when no bloom moves it, so that a tap during the
    // bloom does not take a part's passing place for its own.
    struct KeptPlace {
        std::weak_ptr<engine::Node> node;
        engine::Vec2 place;
    };
    std::unordered_map<const engine::Node*, KeptPlace> menuHomes;
};

WorldMapState& worldmap_State();

// The player's home tile as the menu bar keeps it (0, 0 without the bar).
inline int worldmap_HomePosX() {
    return byname::MainMenuBar_GetHomePosX().value_or(0);
}
inline int worldmap_HomePosY() {
    return byname::MainMenuBar_GetHomePosY().value_or(0);
}
