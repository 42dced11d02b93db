// The module `hyperlink/hyperlinkCmd`: link parameter texts to commands.
#include "game/hyperlink/hyperlinkCmd.h"

#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CGameLogic.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using Command = void (*)(const std::string& param);

// Cut at every "#", keeping empty fields: fields count by position.
std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t mark = text.find('#', start);
        if (mark == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, mark - start));
        start = mark + 1;
    }
}

// A tile coordinate: a whole number from 0 to the side of the map the login set (512 or 1024),
// never beyond the largest map. A field that is no number reads as 0.
std::optional<int> tileCoordinate(std::string_view field, int side) {
    const double value = ToNumber(field);
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    if (value < 0 || value >= std::min(side, kHyperlinkMaxWildMapSize)) return std::nullopt;
    return static_cast<int>(value);
}

// "1#<any>#<x>#<y>[#...]": fields 3 and 4 are the tile; field 2 and later fields are not read.
void Hyperlinkcmd_JumpToWorldMap(const std::string& param) {
    if (param.empty()) return;
    const std::vector<std::string_view> f = fields(param);
    if (f.size() < 4) return;
    const std::optional<int> x = tileCoordinate(f[2], g_WildMapWidth());
    const std::optional<int> y = tileCoordinate(f[3], g_WildMapHeight());
    if (!x || !y) {
        script::log().warn("link to a tile off the map ignored");
        return;
    }
    CommUIFunc_JumpToWorldMap(*x, *y);
}

const std::unordered_map<int64_t, Command>& commands() {
    static const std::unordered_map<int64_t, Command> table = {
        {kHyperlinkCmdJumpToWorldMap, Hyperlinkcmd_JumpToWorldMap},
    };
    return table;
}

void loadHyperlinkCmd() {
    script::Registry::instance().define(byname::Hyperlinkcmd_Callback, Hyperlinkcmd_Callback);
}

script::ModuleRegistrar hyperlinkCmdModule(
    {"hyperlink/hyperlinkCmd", {}, loadHyperlinkCmd, nullptr});

}  // namespace

void Hyperlinkcmd_Callback(const std::string& param) {
    if (param.empty()) return;
    const std::string_view first = std::string_view(param).substr(0, param.find('#'));
    const double number = ToNumber(first);
    const int64_t command = GetIntPartOfNumber(number);
    if (static_cast<double>(command) != number) return;  // 1.5 names no command
    auto it = commands().find(command);
    if (it != commands().end()) it->second(param);
}
