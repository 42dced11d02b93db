// Blocked users of the module `Norvath/KZChat`: the list the player page shows and the unblock.
#include "game/ChatHelper/ChatHelper.h"
#include "game/Norvath/KZChat/KZChat.h"
#include "script/Log.h"

std::vector<std::string>& g_blacklist() {
    static auto* list = new std::vector<std::string>();
    return *list;
}

void OnRemoveBlockUser(std::string_view jid) {
    const std::optional<std::string> entry = Chat_Helper_RemoveBlockUser(jid);
    if (!entry) {
        script::log().info("blacklist: no entry for that address, nothing to unblock");
        return;
    }
    KZ_Chat_DoUnBlockUser(*entry);
}
