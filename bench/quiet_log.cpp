// Benchmarks print their table, not the layer's logs: the log shows warnings and errors only,
// unless POLIS_LOG_LEVEL asks for another level.
#include "script/Log.h"

#include <cstdlib>

namespace {

[[maybe_unused]] const bool kQuietLog = [] {
    if (std::getenv("POLIS_LOG_LEVEL") == nullptr) script::log().set_level(spdlog::level::warn);
    return true;
}();

}  // namespace
