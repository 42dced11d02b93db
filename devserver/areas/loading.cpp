// The loading area of the development server: the city's GOBACK_CITY_REQ, which tells the
// server that the player has come back to the city from the world map. It expects no answer;
// the server keeps where each player is, so tests can read it.
#include "devserver/Area.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <unordered_map>

namespace devserver {

// Per user: how often the client said it went back to the city.
struct LoadingAreaState {
    std::unordered_map<int64_t, int> backToCity;
};

namespace {

void onGoBackCity(Context& ctx, const std::string&) {
    const int64_t userId = ctx.session().userId;
    if (userId == 0) {
        script::log().info("devserver: GOBACK_CITY_REQ before a login ignored");
        return;
    }
    ++ctx.world().areaState<LoadingAreaState>().backToCity[userId];
}

AreaRegistrar loadingArea("loading", {{GOBACK_CITY_REQ, onGoBackCity}});

}  // namespace
}  // namespace devserver
