// The particle recorder.
#include "engine/Particles.h"

#include <algorithm>

namespace engine {

// Registers particle systems with one shared recorder as they are created or cloned, so they can
// be counted by file. The recorder keeps weak references for counting live systems and a separate
// list of names that outlasts them.
std::shared_ptr<ParticleSystem> ParticleSystem::create(std::string file) {
    auto system = std::make_shared<ParticleSystem>(std::move(file));
    system->setAnchorPoint({0.5f, 0.5f});
    ParticleRecorder::instance().add(system);
    return system;
}

NodePtr ParticleSystem::cloneSelf() const {
    auto copy = std::make_shared<ParticleSystem>(*this);
    // A clone bypasses create, so it has to register itself to be counted.
    ParticleRecorder::instance().add(copy);
    return copy;
}

ParticleRecorder& ParticleRecorder::instance() {
    static ParticleRecorder recorder;
    return recorder;
}

void ParticleRecorder::add(const std::shared_ptr<ParticleSystem>& system) {
    systems_.push_back(system);
    files_.push_back(system->getFile());
}

size_t ParticleRecorder::activeCount(std::string_view file) const {
    size_t n = 0;
    // Systems already destroyed fail to lock and are skipped.
    for (const auto& weak : systems_)
        if (auto s = weak.lock(); s && s->isActive() && s->getFile() == file) ++n;
    return n;
}

size_t ParticleRecorder::createdCount(std::string_view file) const {
    return static_cast<size_t>(std::count(files_.begin(), files_.end(), file));
}

}  // namespace engine
