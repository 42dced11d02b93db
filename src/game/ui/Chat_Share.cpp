// The module `ui/Chat_Share`: position shares, as far as the world map asks.
#include "game/ui/Chat_Share.h"

#include "game/ChatHelper.h"

#include "game/UISystem/TipsManager.h"
#include "game/Util.h"
#include "script/Module.h"
#include "script/ModuleState.h"

namespace {

// Keeps position shares, a private-chat count and the last private peer in one module state, which
// the registrar's callbacks reset and drop. A public share is recorded first and then handed to
// Chat_Helper_SharePublic, while a request for the private-chat picker is only recorded.
struct ShareState {
    std::vector<ChatShareRecord> records;
    int privateChats = 0;
    int64_t lastPeer = 0;
};

script::ModuleState<ShareState>& state() {
    static auto* s = new script::ModuleState<ShareState>();
    return *s;
}

script::ModuleRegistrar registrar(
    {"ui/Chat_Share", {}, [] { state().reset(); }, [] { state().drop(); }});

constexpr int kSharePosMessage = 6;

}  // namespace

void Chat_Helper_ShareMapInfo2PublicChannel(int channelTag, const std::string& link,
                                            const std::string& message) {
    state()->records.push_back({channelTag, link, message, kSharePosMessage});
    Chat_Helper_SharePublic(channelTag, link, message, kSharePosMessage);
}

void Chat_Share_OpenWindow(const std::string& link, const std::string& message, int shareType) {
    state()->records.push_back({0, link, message, shareType});
}

// The reference points into the live state: a later share may reallocate the vector, so copy any
// record that must outlast it.
const std::vector<ChatShareRecord>& Chat_Share_GetRecords() {
    return state()->records;
}

int Chat_Share_PrivateChatCount() {
    return state()->privateChats;
}

void Chat_Share_SetPrivateChatCount(int count) {
    state()->privateChats = count;
}

void Chat_Private_OpenWindow2(int64_t userId, const std::string& name, int) {
    // A rejected call leaves the earlier peer in place. The unnamed third argument has no effect
    // here.
    if (userId == 0 || name.empty()) return;
    state()->lastPeer = userId;
}

int64_t Chat_Private_GetLastPeer() {
    return state()->lastPeer;
}
