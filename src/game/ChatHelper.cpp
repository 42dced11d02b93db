// The module `ChatHelper`: avatar texts to picture requests of the native head-icon cache, and the
// cache's answers about a user's picture.
#include "game/ChatHelper.h"

#include "game/Enum/enumdata.h"
#include "game/Util.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/FileNames.h"
#include "script/Log.h"
#include "script/Module.h"

#include <string>
#include <vector>

namespace {

// Cut at every "|", keeping empty parts (unlike StringSplite): the positions of the parts count.
std::vector<std::string_view> parts(std::string_view text) {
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

// The picture's own name: the user id goes in front of it, so it is held shorter than the
// cache's own limit.
constexpr size_t kMaxPictureNameLength = 64;

// A name the cache can keep a file under without leaving its folder.
bool plainFilePart(std::string_view name) {
    return qorex::IsPlainFileName(name, kMaxPictureNameLength);
}

// An http or https address without blanks or control characters.
bool webAddress(std::string_view address) {
    const bool scheme = address.starts_with("https://") || address.starts_with("http://");
    if (!scheme || address.size() > 2048) return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

script::ModuleRegistrar registrar({"ChatHelper", {}, [] {}, nullptr});

}  // namespace

std::string Chat_Helper_GetFormattedIconUrl(std::string_view avatar) {
    const std::vector<std::string_view> p = parts(avatar);
    if (p.size() < 3 || p[0] != "facebook") return "";
    std::string url(p[1]);
    url += "|";
    url += p[2];
    return url;
}

std::optional<HeadIconRequest> Chat_Helper_MakeIconRequest(int64_t userId,
                                                           std::string_view picture) {
    const std::vector<std::string_view> p = parts(picture);
    if (p.size() < 2) return std::nullopt;
    if (!webAddress(p.front()) || !plainFilePart(p.back())) {
        script::log().warn(
            "head icon of user {} refused: its picture text is not a plain address and name",
            userId);
        return std::nullopt;
    }
    HeadIconRequest request;
    request.address = std::string(p.front());
    request.fileName = std::to_string(userId) + "_" + std::string(p.back());
    return request;
}

void Chat_Helper_GetIcon(int64_t userId, std::string_view picture) {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    if (!cache) return;
    const std::optional<HeadIconRequest> request = Chat_Helper_MakeIconRequest(userId, picture);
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
