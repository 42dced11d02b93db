// The module `Rezerur/Rezerur_Job`: the royal titles, as far as the world map asks.
#include "game/Rezerur/Rezerur_Job.h"

#include "script/Log.h"
#include "script/Module.h"

namespace {
script::ModuleRegistrar registrar({"Rezerur/Rezerur_Job", {}, [] {}, nullptr});
}  // namespace

bool Rezerur_Job_CheckCanEmploy(int64_t) {
    return false;  // no title list is known
}

void Rezerur_Job_OpenForEmploy(int64_t targetUserId) {
    script::log().info("royal title page asked for user {}; not built yet", targetUserId);
}

std::string Rezerur_Job_GetJobIconByUserID(int64_t) {
    return "";
}
