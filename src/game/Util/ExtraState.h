// The few values that the icon, platform and switch helpers keep: the icon template and the VIP
// badge switch. They belong to the Util module and start afresh whenever it loads again.
#pragma once

#include <memory>
#include <optional>

namespace engine {
class Widget;
}

namespace game::util {

struct ExtraState {
    std::shared_ptr<engine::Widget> iconTemplate;  // fetched once, kept for the module's life
    std::optional<bool> vipDisplayEnable;          // unset until the login sets it
};

// The state of the Util module's current load.
ExtraState& extraState();
// Back to initial values; the Util module's load calls it.
void resetExtraState();

}  // namespace game::util
