// The command table as data, for log lines and tools, and the constant module `Enum/Cmd`.
#include "game/Enum/Cmd.h"

#include "script/Module.h"

#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace {

constexpr CmdInfo kCommands[] = {
#define POLIS_COMMAND_ROW(name, number) {#name, number},
    POLIS_COMMAND_TABLE(POLIS_COMMAND_ROW)
#undef POLIS_COMMAND_ROW
};

// A number stands for one command only: the server tells commands apart by number alone.
constexpr bool numbersAreDistinctAndPositive() {
    constexpr std::size_t n = std::size(kCommands);
    for (std::size_t i = 0; i < n; ++i) {
        if (kCommands[i].number <= 0) return false;
        for (std::size_t j = i + 1; j < n; ++j)
            if (kCommands[i].number == kCommands[j].number) return false;
    }
    return true;
}
static_assert(numbersAreDistinctAndPositive(), "two commands share a number, or one is not > 0");

// Both lookups are built on first use and never change.
struct Index {
    std::unordered_map<int, const char*> byNumber;
    std::unordered_map<std::string_view, int> byName;
};

const Index& index() {
    static const Index built = [] {
        Index idx;
        idx.byNumber.reserve(std::size(kCommands));
        idx.byName.reserve(std::size(kCommands));
        for (const CmdInfo& cmd : kCommands) {
            idx.byNumber.emplace(cmd.number, cmd.name);
            idx.byName.emplace(cmd.name, cmd.number);
        }
        return idx;
    }();
    return built;
}

// A constant module: nothing to set up when it loads.
script::ModuleRegistrar cmdModule({"Enum/Cmd", {}, nullptr, nullptr});

}  // namespace

std::span<const CmdInfo> CmdTable() {
    return kCommands;
}

const char* CmdName(int number) {
    const auto& byNumber = index().byNumber;
    auto it = byNumber.find(number);
    return it == byNumber.end() ? "" : it->second;
}

int CmdNumber(std::string_view name) {
    const auto& byName = index().byName;
    auto it = byName.find(name);
    return it == byName.end() ? 0 : it->second;
}
