// Pictures.
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

// Built on the first call and shared from then on, so a size registered once serves each later
// load.
SpriteFrames& SpriteFrames::instance() {
    static SpriteFrames frames;
    return frames;
}

void SpriteFrames::addSheet(std::string plistFile) {
    // A sheet is listed once however often it is added, so a single removeSheet drops it.
    if (!hasSheet(plistFile)) sheets_.push_back(std::move(plistFile));
}

void SpriteFrames::removeSheet(std::string_view plistFile) {
    auto it = std::find(sheets_.begin(), sheets_.end(), plistFile);
    if (it != sheets_.end()) sheets_.erase(it);
}

bool SpriteFrames::hasSheet(std::string_view plistFile) const {
    return std::find(sheets_.begin(), sheets_.end(), plistFile) != sheets_.end();
}

void SpriteFrames::addFrame(std::string name, Size size) {
    // Adding a name again replaces its size; sprites that already loaded it keep the size they
    // took then.
    sizes_[std::move(name)] = size;
}

std::optional<Size> SpriteFrames::sizeOf(std::string_view name) const {
    auto it = sizes_.find(std::string(name));
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

void SpriteFrames::clear() {
    sheets_.clear();
    sizes_.clear();
}

std::shared_ptr<Sprite> Sprite::create(std::string file, TextureResType type) {
    auto s = std::make_shared<Sprite>();
    s->setAnchorPoint({0.5f, 0.5f});
    if (!file.empty()) s->load(std::move(file), type);
    return s;
}

void Sprite::setTexture(std::string file) {
    load(std::move(file), TextureResType::Local);
}

void Sprite::setSpriteFrame(std::string frameName) {
    load(std::move(frameName), TextureResType::Plist);
}

void Sprite::load(std::string name, TextureResType type) {
    texture_ = std::move(name);
    resType_ = type;
    // The size is looked up only at this moment. For a name with no registered size the sprite
    // keeps its previous content size, even though the texture name has changed.
    if (auto size = SpriteFrames::instance().sizeOf(texture_)) setContentSize(*size);
}

}  // namespace engine
