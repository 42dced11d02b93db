// Particles as a recorder: a particle system is a node that remembers its effect file and
// whether it is emitting; the recorder lists every system made so tests can read them back.
#pragma once

#include "engine/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ParticleSystem : public Node {
  public:
    static std::shared_ptr<ParticleSystem> create(std::string file);
    explicit ParticleSystem(std::string file = "") : file_(std::move(file)) {}
    const char* kindName() const override { return "ParticleSystem"; }

    const std::string& getFile() const { return file_; }
    bool isActive() const { return active_; }
    void stopSystem() { active_ = false; }
    void resetSystem() { active_ = true; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

  protected:
    NodePtr cloneSelf() const override;

  private:
    std::string file_;
    bool active_ = true;
    bool autoRemove_ = false;
};

class ParticleRecorder {
  public:
    static ParticleRecorder& instance();

    // Every system made since the last clear, in order; released ones give nullptr.
    const std::vector<std::weak_ptr<ParticleSystem>>& systems() const { return systems_; }
    // Systems of `file` that still exist and emit.
    size_t activeCount(std::string_view file) const;
    size_t createdCount(std::string_view file) const;
    void clear() {
        systems_.clear();
        files_.clear();
    }

  private:
    friend class ParticleSystem;
    void add(const std::shared_ptr<ParticleSystem>& system);

    std::vector<std::weak_ptr<ParticleSystem>> systems_;
    std::vector<std::string> files_;
};

}  // namespace engine
