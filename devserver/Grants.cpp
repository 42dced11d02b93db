// The development server's grants: rewards paid once per claim.
#include "devserver/Grants.h"

#include "devserver/Items.h"
#include "devserver/Resources.h"
#include "devserver/World.h"

#include <map>
#include <set>

namespace devserver {
namespace {

struct GrantsState {
    std::map<int64_t, std::set<std::string>> paid;  // by user: the keys of the claims paid
};

}  // namespace

bool granted(Context& ctx, const std::string& key) {
    // Looked up with find(), so that asking adds no entry for the user.
    const auto& paid = ctx.world().areaState<GrantsState>().paid;
    const auto it = paid.find(ctx.session().userId);
    return it != paid.end() && it->second.count(key) > 0;
}

bool grant(Context& ctx, const std::string& key, const Reward& reward) {
    const int64_t userId = ctx.session().userId;
    if (userId == 0 || !ctx.world().player(userId)) return false;
    // Tests and records the key in one step, before anything is paid. The user check stands above
    // it so that a call without a player does not use up the claim. A reward with nothing to pay
    // still records its key and returns true.
    if (!ctx.world().areaState<GrantsState>().paid[userId].insert(key).second) return false;
    bool resources = false;
    for (const auto& [type, amount] : reward.resources) {
        if (amount <= 0) continue;
        addResource(ctx, type, amount);
        resources = true;
    }
    if (resources) sendResources(ctx);
    giveItems(ctx, reward.items);
    return true;
}

}  // namespace devserver
