// The players of the test world who show their platform account's picture as their own.
#include "tests/support/PlatformPicture.h"

#include "devserver/Server.h"
#include "devserver/World.h"
#include "engine/ImageView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"

#include <nlohmann/json.hpp>

namespace polis::test {

// Gives test players a platform account's picture and tells whether the client holds and shows it.
// One host, shared by the whole process, serves the bytes, while the world's platform document and
// the player's record point at it. The path served, the address and the "{id}" pattern must keep
// the same shape, or the picture is not found.
PictureHost& PlatformPictureHost() {
    static PictureHost host;
    return host;
}

std::string PlatformPicture::address() const {
    return PlatformPictureHost().origin() + "/" + account + "/picture";
}

std::string PlatformPicture::avatar() const {
    return address() + "|17";
}

void PlatformPictureShow(devserver::Server& s, int64_t userId, const PlatformPicture& picture) {
    s.run([&] {
        PlatformPictureHost().serve("/" + picture.account + "/picture", picture.bytes);
        s.world().doc("platform")["pictureAddress"] =
            PlatformPictureHost().origin() + "/{id}/picture";
        // `userId` must name a player the world holds.
        nlohmann::json& player = *s.world().player(userId);
        player["BoundAccount"] = "facebook:" + picture.account;
        player["Avatar"] = "facebook|" + picture.avatar();
    });
}

void PlatformPictureShowKleons(devserver::Server& s) {
    static const PlatformPicture picture{"fb-2001", "the bytes of Kleon's picture"};
    PlatformPictureShow(s, kKleon, picture);
}

bool PlatformPictureReady(int64_t userId) {
    return Chat_Helper_GetIconTextureReady(userId);
}

namespace {

bool showsFile(const engine::Node* node, const std::string& file) {
    // A hidden node ends the search of its branch, so an image under a hidden parent does not
    // count as shown.
    if (!node || !node->isVisible()) return false;
    if (const auto* image = dynamic_cast<const engine::ImageView*>(node);
        image && image->getTextureFile() == file)
        return true;
    for (const auto& child : node->getChildren())
        if (showsFile(child.get(), file)) return true;
    return false;
}

}  // namespace

bool PlatformPictureShown(std::string_view page, int64_t userId) {
    const std::string file = Chat_Helper_GetIconTexture(userId);
    // An empty name is refused first, since it would match an image view whose own file name is
    // empty.
    return !file.empty() && showsFile(PageProbe::page(page), file);
}

}  // namespace polis::test
