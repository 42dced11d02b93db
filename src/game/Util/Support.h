// The customer-support wrapper as the layer names it: the core's own (qorex::HelpshiftBridge).
#pragma once

#include "qorex/HelpshiftBridge.h"

namespace game::util {
using qorex::HelpshiftBridge;
}  // namespace game::util
