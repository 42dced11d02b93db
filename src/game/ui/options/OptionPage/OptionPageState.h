// The state of the module `ui/OptionPage`, one struct replaced whole at each load, and the small
// helpers its files share.
#pragma once

#include "engine/Timeline.h"
#include "engine/Widget.h"
#include "script/ModuleState.h"

#include <memory>

namespace game::optionpage {

struct State {
    // One slider animation per switch of the settings sub-page, made at each of its openings.
    std::shared_ptr<engine::Timeline> musicSlider;
    std::shared_ptr<engine::Timeline> soundEffSlider;
    std::shared_ptr<engine::Timeline> vipSlider;
};

script::ModuleState<State>& optionPageState();

}  // namespace game::optionpage
