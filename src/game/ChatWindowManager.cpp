// The module `ChatWindowManager`: the chat windows by channel tag and the strip's mark expiries.
#include "game/ChatWindowManager.h"

#include "script/Clock.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <array>

namespace {

struct State {
    std::array<ChatWindowInfo, 4> windows;
    int64_t rallyExpiredSec = 0;
};

script::ModuleState<State>& state() {
    static auto* s = new script::ModuleState<State>();
    return *s;
}

script::ModuleRegistrar registrar({"ChatWindowManager", {}, [] { state().reset(); }, nullptr});

}  // namespace

ChatWindowInfo* ChatWindowManager_GetChatWindowInfo(int channelTag) {
    if (channelTag < 1 || channelTag > 4) return nullptr;
    return &state()->windows[static_cast<size_t>(channelTag - 1)];
}

void ChatWindowManager_SetChatWindowJid(int channelTag, std::string_view jid) {
    if (ChatWindowInfo* info = ChatWindowManager_GetChatWindowInfo(channelTag)) info->jid = jid;
}

int64_t ChatWindowManager_GetRallyFlagExpirdSec() {
    return state()->rallyExpiredSec;
}

void ChatWindowManager_SetRallyFlagExpirdSec(int64_t seconds) {
    state()->rallyExpiredSec = seconds == 0 ? 0 : ChatWindowManager_NowSec() + seconds;
}

int64_t ChatWindowManager_NowSec() {
    return script::clock().nowMs() / 1000;
}
