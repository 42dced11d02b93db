// Blocked users of the module `Norvath/KZChat`: the list the player page shows and the unblock.
#include "game/Norvath/KZChat.h"

#include "qorex/CChatManager.h"
#include "qorex/Cjson.h"
#include "script/Log.h"

#include <algorithm>

// Blocked users are kept as JSON strings in one shared list; unblocking removes the first entry
// whose "jid" matches and then passes that same string to the chat manager.
std::vector<std::string>& g_blacklist() {
    static auto* list = new std::vector<std::string>();
    return *list;
}

void OnRemoveBlockUser(std::string_view jid) {
    std::vector<std::string>& list = g_blacklist();
    const auto it = std::find_if(list.begin(), list.end(), [jid](const std::string& entry) {
        const auto json = qorex::Cjson::Create(entry);
        return json && json->GetValueStr("jid") == jid;
    });
    if (it == list.end()) {
        script::log().info("blacklist: no entry for that address, nothing to unblock");
        return;
    }
    // Copied first, because `erase` invalidates the iterator and the manager needs the entry's
    // text afterwards.
    const std::string entry = *it;
    list.erase(it);
    qorex::CChatManager::GetInstance()->UnblockUser(entry);
}
