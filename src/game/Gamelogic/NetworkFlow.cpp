// The bytes of packets by command, counted for the core and written to the log with every
// heartbeat. The table exists from the first packet counted.
#include "game/Gamelogic/Gamelogic.h"

#include "script/Log.h"
#include "script/ModuleState.h"

#include <cstdio>
#include <optional>
#include <unordered_map>

namespace {

// Adds up packet lengths per command and logs the sums. Printing clears nothing, so the figures
// are running totals until GameLogic_ResetNetworkFlow.
constexpr int64_t kKilobyte = 1024;
constexpr int64_t kMegabyte = 1024 * 1024;

struct FlowState {
    // Empty until a packet is counted, even one of length 0, which GameLogic_HasNetworkFlow
    // reports.
    std::optional<std::unordered_map<int, int64_t>> bytesByCommand;
};

script::ModuleState<FlowState>& networkFlowState() {
    static auto* s = new script::ModuleState<FlowState>();
    return *s;
}

std::string size(int64_t bytes) {
    char text[64];
    // Strictly greater: exactly 1048576 bytes gives "1024K", while 1572864 gives "1.5M". The cast
    // to double keeps the fraction.
    if (bytes > kMegabyte) {
        std::snprintf(text, sizeof text, "%gM", static_cast<double>(bytes) / kMegabyte);
    } else {
        std::snprintf(text, sizeof text, "%gK", static_cast<double>(bytes) / kKilobyte);
    }
    return text;
}

}  // namespace

void GameLogic_Network_Flow(int command, int64_t length) {
    auto& table = networkFlowState()->bytesByCommand;
    if (!table) table.emplace();
    (*table)[command] += length;
}

void GameLogic_Print_NetworkFlow() {
    const auto& table = networkFlowState()->bytesByCommand;
    if (!table) return;
    int64_t total = 0;
    for (const auto& [command, bytes] : *table) {
        total += bytes;
        // Commands of 1024 bytes or fewer get no line but still count, so the total can exceed the
        // sum of the lines.
        if (bytes > kKilobyte) script::log().info("cmd = {}  length = {}", command, size(bytes));
    }
    if (total > kKilobyte) {
        script::log().info("totalLength = {}", size(total));
    } else {
        // Small totals are plain bytes without a unit: 1024 prints as "1024".
        script::log().info("totalLength = {}", total);
    }
}

bool GameLogic_HasNetworkFlow() {
    return networkFlowState()->bytesByCommand.has_value();
}

void GameLogic_ResetNetworkFlow() {
    networkFlowState().reset();
}
