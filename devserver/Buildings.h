// The player's buildings as the development server keeps them: one store per user shared by every
// area that builds, upgrades, speeds up or frees, so a building built by one request is the one
// the next request upgrades. One build or upgrade runs at a time, as the client expects.
#pragma once

#include "CProto.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace devserver {

constexpr int kBuildingNormal = 0;
constexpr int kBuildingBuild = 1;
constexpr int kBuildingUpgrade = 2;
constexpr int kProgBuild = 1;
// The time before its end from which a build finishes for free (the client's BASE_FREE_TIME).
constexpr int64_t kFreeTimeMs = 5 * 60 * 1000;

struct Building {
    int id = 0, type = 0, status = kBuildingNormal, level = 0, pos = 0;
    int64_t cdTime = 0;  // server ms of the building's last harvest (the trading post's)
};
// The running build or upgrade; `round` tells its scheduled completion from a later one's.
struct RunningBuild {
    int id = 0;
    int64_t start = 0, end = 0;
    int round = 0;
};
struct UserBuildings {
    std::vector<Building> buildings;
    std::optional<RunningBuild> running;
    int rounds = 0;
};

// The session user's buildings, seeded from the world's player on first use.
UserBuildings& buildingsOf(Context& ctx);
// Any user's buildings (the one a march heads for, say), seeded the same way.
UserBuildings& buildingsOfUser(World& world, int64_t user);
Building* buildingById(UserBuildings& u, int id);

protocol::BuildingInfo buildingInfo(const Building& b);
// The running build as the client's progress notice carries it (empty when none runs).
protocol::BuildProgNtfInfo buildProgress(const UserBuildings& u);

// Starts a timed build or upgrade of `b` now, tells the client, and finishes it at its end.
void startBuild(Context& ctx, UserBuildings& u, Building& b, int64_t seconds);
// Moves the running build's end earlier by `ms`; past now it finishes at once.
void shortenBuild(Context& ctx, UserBuildings& u, int64_t ms);
// The running build ends now: the building stands a level higher, the client is told.
void finishBuild(Context& ctx, UserBuildings& u);

// One integer column of a sample data table under assets/data, by its first one or two columns
// (the second key is 0 for a one-key table). Read once per call site; empty with a log line when
// the file or column is missing.
std::map<std::pair<int, int>, int64_t> sampleTableColumn(const char* file, const char* column,
                                                         bool twoKeys);
// The building type the city layout (assets/maps/MainCityLayout.json) gives slot `pos`, or 0 for
// a slot the layout lacks. A building stands only on a slot of its own type.
int citySlotType(int pos);
// Build time in seconds of `type` at `level` from the sample CityBuildingData, or -1.
int64_t buildSeconds(int type, int level);

// What raising `type` to `level` asks, from the sample CityBuildingData: its build time before
// the player's factor, the buildings (type, level) that must stand, and its resources and items.
struct LevelNeeds {
    int64_t seconds = 0;  // before the player's build-time factor
    std::vector<std::pair<int, int>> buildings;
    Price price;
};
// Nullptr for a level the table lacks (past the top level).
const LevelNeeds* levelNeeds(int type, int level);
// Whether every building the level asks for stands at its level or higher.
bool prerequisitesMet(const UserBuildings& u, const LevelNeeds& needs);
// The level of the user's highest building of `type` (0 when none stands).
int buildingLevelOf(const UserBuildings& u, int type);

}  // namespace devserver
