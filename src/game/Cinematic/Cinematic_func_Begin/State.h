// The state of the module `Cinematic/Cinematic_func_Begin`, shared by its files: one struct,
// replaced whole when the module loads.
#pragma once

#include "engine/Particles.h"
#include "engine/Timeline.h"
#include "script/ModuleState.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace cinematic_begin {

struct BeginState {
    // g_currentPlayingActionTimeLine: the timeline a story step started last.
    engine::Timeline* timeline = nullptr;
    std::weak_ptr<engine::Node> timelinePage;  // the page that owns it
    bool dialogSkip = false;
    int upUid = 0, upNum = 0, downUid = 0, downNum = 0;
    std::optional<std::string> playerName;
    std::unordered_map<int, int> timeState;
    bool skipOpening = false;
    std::string inputName;
    bool sliding = false;
    bool selectSuc = false;
    // The carousel's light, held from the carousel's opening until the accepted choice.
    std::shared_ptr<engine::ParticleSystem> selectLight;
    // The god-choice begun report goes once per carousel page the step opens.
    bool selectGodBegunReported = false;
};

script::ModuleState<BeginState>& beginState();

// g_selectGodData: where each god's card stands and how deep it is drawn, for the whole process.
inline constexpr int kDirLeft = 1, kDirRight = 2, kDirMid = 3;
struct GodCard {
    int dir = 0;
    int zOrder = 1;
};
struct SelectGodData {
    GodCard cards[4];  // by god id 1 to 3
};
SelectGodData& selectGodData();
void resetSelectGodData();

}  // namespace cinematic_begin
