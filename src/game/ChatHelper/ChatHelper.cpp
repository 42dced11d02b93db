// The module `ChatHelper`: its named entry points, and the head pictures of other players
// through the native head-icon cache.
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatHelper/Translate.h"

#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "game/ChatWindowManager.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/names/Chat_Window_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CHttpClient.h"
#include "qorex/LocalFiles.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Turns picture texts received from other players into downloads of the native head-icon cache,
// and puts finished pictures into the open chat lists. A text is cut at its bars, its address and
// stamp are checked, and only then does the cache get an address and a file name. The cache has to
// be given its folder by the set-up function, which is published by name when the module loads.
// Fetching is asynchronous: callers ask for the status or texture later, and the refresh function
// updates the bubbles already on screen.
constexpr int kIconCacheLimit = 50;
constexpr size_t kMaxStampDigits = 20;
constexpr size_t kMaxAddressLength = 2048;

// Cut at every "|", keeping empty parts: the positions of the parts count.
std::vector<std::string_view> parts(std::string_view text) {
    // "a||b" gives "a", "" and "b", and an empty text gives one empty part, so the result always
    // has a front and a back. The parts are views into the caller's text and must not outlive it.
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        if (bar == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

// Accepts 1 to 20 digits and never converts them, so no value can overflow. As the stamp ends up
// in a file name, this also keeps slashes and dots out of it.
bool decimalStamp(std::string_view stamp) {
    if (stamp.empty() || stamp.size() > kMaxStampDigits) return false;
    for (char c : stamp)
        if (c < '0' || c > '9') return false;
    return true;
}

// An address the HTTP client may fetch (https, or http to a loopback host), without blanks or
// control characters.
bool pictureAddress(std::string_view address) {
    if (address.size() > kMaxAddressLength || !qorex::CHttpClient::IsAllowedUrl(address))
        return false;
    for (char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the blank test
        // below; the cast lets them through.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

void loadChatHelper() {
    auto& r = script::Registry::instance();
    r.define(byname::Chat_Helper_DoLogOut, [] { Chat_Helper_DoLogOut(); });
    r.define(byname::Chat_Helper_CreateIconFileNameMap, Chat_Helper_CreateIconFileNameMap);
    r.define(byname::Chat_Helper_ReconnectWhileGSDisConnect,
             [] { Chat_Helper_ReconnectWhileGSDisConnect(); });
    r.define(byname::OnRefreshChatList, [](int64_t user) { OnRefreshChatList(user); });
    // The translation functions register their own names as part of this module's load.
    Chat_Helper_LoadTranslationHooks();
}

script::ModuleRegistrar chatHelperModule({"ChatHelper", {}, loadChatHelper, nullptr});

}  // namespace

std::string Chat_Helper_GetFormattedIconUrl(std::string_view avatar) {
    const std::vector<std::string_view> p = parts(avatar);
    // "facebook|A|17" gives "A|17", the form the icon request reads. Parts after the third are
    // dropped.
    if (p.size() < 3 || p[0] != "facebook") return "";
    std::string url(p[1]);
    url += "|";
    url += p[2];
    return url;
}

std::optional<HeadIconRequest> Chat_Helper_MakeIconRequest(int64_t userId,
                                                           std::string_view picture) {
    const std::vector<std::string_view> p = parts(picture);
    // With a single part, the front and the back would be the same piece.
    if (p.size() < 2) return std::nullopt;
    // Only the first and last parts are used; pieces between them are ignored.
    if (!pictureAddress(p.front()) || !decimalStamp(p.back())) {
        script::log().warn(
            "head icon of user {} refused: its picture text is not an https address and a stamp",
            userId);
        return std::nullopt;
    }
    HeadIconRequest request;
    request.address = std::string(p.front());
    // User 42 with stamp 17 gets "42_17". The id keeps apart users who share a stamp, and a
    // changed stamp leads to a new file name.
    request.fileName = std::to_string(userId) + "_" + std::string(p.back());
    return request;
}

void Chat_Helper_CreateIconFileNameMap() {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    if (!cache) return;
    const std::string folder = qorex::GetWritablePath() + "/icon/";
    // With an error code the call reports a failure to create the folder without throwing; the
    // set-up then carries on.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The folder must be known before the file map is created from it.
    cache->SetWriteablePath(folder);
    cache->CreateFileNameMap();
    cache->SetCacheLimit(kIconCacheLimit);
}

void Chat_Helper_GetIcon(int64_t userId, std::string_view picture) {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    if (!cache) return;
    const std::optional<HeadIconRequest> request = Chat_Helper_MakeIconRequest(userId, picture);
    // The call only starts the load, so the picture may not be there on return.
    if (request) cache->AsyncLoadHeadIcon(userId, request->address, request->fileName);
}

bool Chat_Helper_GetIconTextureReady(int64_t userId) {
    const qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    return cache && cache->GetHeadIconStatus(userId) == ICON_TEXTURE_READY;
}

std::string Chat_Helper_GetIconTexture(int64_t userId) {
    const qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    return cache ? cache->LoadIconTexture(userId) : "";
}

void OnRefreshChatList(int64_t userId) {
    // The player's own pictures are not refreshed here.
    if (userId == qorex::CAccountData::GetInstance()->GetPlayerUserID()) return;
    for (int tag = CHANNEL_TAG_WORLD; tag <= CHANNEL_TAG_PARLIAMENT; ++tag) {
        ChatWindowHandler h;
        // Tabs without a window handler have nothing on screen to update.
        if (!ChatWindowManager_GetChatWindowHandler(tag, h)) continue;
        auto* list =
            dynamic_cast<engine::ListView*>(UI_GetNode(h.ptrUINode, kChatWindowMessageList));
        // An unbound tab has an empty address, which gives no channel, so the test below skips it.
        const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(h.ptrInfo->jid);
        if (!list || !channel) continue;
        // A bubble's tag is its message's local id; the channel's messages are looked up by
        // it once per refresh, not searched per bubble.
        std::unordered_map<int, const qorex::CChatMessage*> byLocalId;
        // Asks for as many messages as the channel holds, so every bubble's message can be found.
        // If a local id occurs twice, emplace keeps the first.
        for (const qorex::CChatMessage* m :
             channel->GetTailMessageFromCache(channel->GetMessageCount()))
            byLocalId.emplace(m->GetSubParam()->GetInt("local_id"), m);
        for (const auto& item : list->getItems()) {
            const auto found = byLocalId.find(item->getTag());
            const qorex::CChatMessage* message = found == byLocalId.end() ? nullptr : found->second;
            // List items that match no message of the channel are passed over, as are other
            // senders' bubbles.
            if (!message || message->GetSubParam()->GetInt64("sender_id") != userId) continue;
            // The bubble node has a different tag in red envelope items than in other messages;
            // the head picture is child 1 of either. Both numbers must match the item layouts.
            const int bubble =
                message->GetSubParam()->GetInt("BodyType") == RED_BAG_CHAT_NTF ? 95 : 121;
            // A missing node or one of another type gives null here, and that bubble is left as it
            // is.
            if (auto* head =
                    dynamic_cast<engine::ImageView*>(UI_GetNode(UI_GetNode(item.get(), bubble), 1)))
                head->loadTexture(Chat_Helper_GetIconTexture(userId),
                                  engine::TextureResType::Local);
        }
    }
}
