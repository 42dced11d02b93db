// The engine's caches of loaded pictures and skeletal animations.
#include "engine/ResourceCache.h"

namespace engine {

NameCache& TextureCache() {
    static NameCache cache;
    return cache;
}

NameCache& ArmatureDataCache() {
    static NameCache cache;
    return cache;
}

}  // namespace engine
