// The engine's caches of loaded pictures and skeletal animations. Nothing is drawn headless, so
// each cache only knows what is held, by file name; adding twice holds once, removing what is not
// held does nothing.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace engine {

class NameCache {
  public:
    void add(std::string_view file) { held_.emplace(file); }
    void remove(std::string_view file) {
        auto it = held_.find(file);
        if (it != held_.end()) held_.erase(it);
    }
    bool has(std::string_view file) const { return held_.find(file) != held_.end(); }
    size_t size() const { return held_.size(); }
    void clear() { held_.clear(); }

  private:
    std::set<std::string, std::less<>> held_;
};

// Images loaded as textures (outside sprite sheets).
NameCache& TextureCache();
// Skeletal animations, by their description file.
NameCache& ArmatureDataCache();

}  // namespace engine
