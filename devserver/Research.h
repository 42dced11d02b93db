// What other areas of the development server ask of the research area: the speed-ups of the
// running research, which come with the speed-up requests every progress kind shares, and the
// player's research levels.
#pragma once

#include "devserver/Area.h"

#include <cstdint>
#include <optional>

namespace devserver {

// Speeds up the session user's running research (progress kind 4) whose id is `researchId` by
// `ms`; a negative `ms` finishes it now (the caller has charged for it). Answers `ack` (a
// body-less answer; none when 0) first. False, answering nothing, when no such research runs.
bool speedUpResearchProgress(Context& ctx, int progType, int researchId, int64_t ms, int ack);
// The session user's level of research `researchId` (0: not researched).
int researchLevelOf(Context& ctx, int researchId);
// The end (server ms) of the session user's running research with that id.
std::optional<int64_t> researchProgressEnd(Context& ctx, int progType, int researchId);

}  // namespace devserver
