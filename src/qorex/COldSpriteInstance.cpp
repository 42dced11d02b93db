// Frame animations.
#include "qorex/COldSpriteInstance.h"

#include "engine/Action.h"
#include "qorex/FileNames.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>

namespace qorex {
namespace {

// PlayAnimation, StopAnimation and IsPlaying find the action by this tag, so no other action on
// the sprite may use it.
constexpr int kAnimateTag = 0x05B5;                 // the tag of a sprite's own animation action
constexpr std::streamsize kMaxFileBytes = 4 << 20;  // an animation file is small

}  // namespace

// Moves a sprite's frames on by the frame time, for ever when looping, else once.
class COldSpriteInstance::Animate : public engine::Action {
  public:
    // The animation is borrowed, not owned; the sprite's file_ keeps it alive.
    Animate(const COldSpriteAnimation* animation, bool loop) : animation_(animation), loop_(loop) {}

    void start(engine::Node* target) override {
        engine::Action::start(target);
        elapsed_ = 0;
    }
    double advance(double dt) override {
        // A finished run uses no time and gives the whole step back.
        if (done_) return dt;
        const auto count = static_cast<double>(animation_->frames.size());
        // Above 0, because read() refuses an empty frame list and a frame time not above 0; fmod
        // by 0 below would give no number.
        const double length = count * animation_->frameTime;
        elapsed_ += dt;
        double left = 0;
        if (loop_) {
            // Stays small however long it plays; a time within rounding of the end wraps.
            elapsed_ = std::fmod(elapsed_ + engine::kTimeEpsilon, length) - engine::kTimeEpsilon;
            // Just after a wrap, taking the epsilon off again can leave a value slightly under 0.
            if (elapsed_ < 0) elapsed_ = 0;
        } else if (elapsed_ + engine::kTimeEpsilon >= length) {
            // The time beyond the end is handed back. With 4 frames of 0.1 s, 0.35 s played and a
            // step of 0.1 s, 0.05 s is left. Within the epsilon of the end this can be slightly
            // negative, which the return turns into 0.
            left = elapsed_ - length;
            elapsed_ = length;
            done_ = true;
        }
        // The epsilon is there because a division may land just under a whole number: 0.3 / 0.1
        // comes out below 3 in double and would be cut to frame 2.
        int index = static_cast<int>(elapsed_ / animation_->frameTime + engine::kTimeEpsilon);
        // At the end of a single run the time equals the length, so 4 frames give index 4, which
        // is brought back to 3, the last frame.
        if (index >= static_cast<int>(count)) index = static_cast<int>(count) - 1;
        static_cast<COldSpriteInstance*>(target_)->showFrame(index);
        return left > 0 ? left : 0;
    }
    double getDuration() const override {
        // A looping animation has no end, so it reports -1 and not a length.
        return loop_ ? -1 : animation_->frameTime * static_cast<double>(animation_->frames.size());
    }
    engine::ActionPtr clone() const override {
        return std::make_shared<Animate>(animation_, loop_);
    }

  private:
    const COldSpriteAnimation* animation_;
    bool loop_;
    double elapsed_ = 0;
};

const COldSpriteAnimation* COldSpriteFile::GetAnimation(std::string_view name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : &it->second;
}

COldSpriteManager* COldSpriteManager::GetInstance() {
    static COldSpriteManager manager;
    return &manager;
}

COldSpriteManager::COldSpriteManager() {
    // Shares reset(), so the first state and the state after a reset are the same, folder
    // included.
    reset();
}

bool COldSpriteManager::AddDefaultOldSprite(std::string_view file) {
    return GetOldSprite(file) != nullptr;
}

void COldSpriteManager::DeleteDefautOldSprite(std::string_view file) {
    if (auto it = files_.find(file); it != files_.end()) files_.erase(it);
}

bool COldSpriteManager::IsLoaded(std::string_view file) const {
    return files_.find(file) != files_.end();
}

std::shared_ptr<const COldSpriteFile> COldSpriteManager::GetOldSprite(std::string_view file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second;
    std::shared_ptr<const COldSpriteFile> loaded = read(file);
    // Only a successful load is kept. A failed file is read and logged again on the next request,
    // while a loaded one is not read again until it is dropped.
    if (loaded) files_.emplace(std::string(file), loaded);
    return loaded;
}

std::shared_ptr<const COldSpriteFile> COldSpriteManager::read(std::string_view file) const {
    // Checked before the name becomes part of a path.
    if (!IsPlainFileName(file)) {
        script::log().warn("animation file name refused: not a plain name in the sprite folder");
        return nullptr;
    }
    std::ifstream in(folder_ + "/" + std::string(file), std::ios::binary);
    if (!in) {
        script::log().warn("animation file {} cannot be read", file);
        return nullptr;
    }
    std::string text;
    // Room for one byte over the limit, so that a file of exactly 4194304 bytes passes and a
    // longer one shows itself without being read whole.
    text.resize(static_cast<size_t>(kMaxFileBytes) + 1);
    in.read(text.data(), kMaxFileBytes + 1);
    // A short read is the normal case here; gcount tells how much arrived, and the text is cut to
    // that.
    text.resize(static_cast<size_t>(in.gcount()));
    if (in.gcount() > kMaxFileBytes) {
        script::log().warn("animation file {} is larger than {} bytes", file, kMaxFileBytes);
        return nullptr;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is no object and so
    // fails the check below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto animations = doc.is_object() ? doc.find("animations") : doc.end();
    if (!doc.is_object() || animations == doc.end() || !animations->is_object()) {
        script::log().warn("animation file {} holds no animations object", file);
        return nullptr;
    }
    auto out = std::make_shared<COldSpriteFile>();
    for (const auto& [name, value] : animations->items()) {
        COldSpriteAnimation animation;
        const auto frames = value.is_object() ? value.find("frames") : value.end();
        bool ok =
            value.is_object() && frames != value.end() && frames->is_array() && !frames->empty();
        if (ok) {
            for (const auto& frame : *frames) {
                if (!frame.is_string()) {
                    ok = false;
                    break;
                }
                animation.frames.push_back(frame.get<std::string>());
            }
        }
        // The frame time is optional; without it the default of 0.1 s stands.
        if (ok && value.contains("frameTime")) {
            const auto& time = value["frameTime"];
            // The type is tested first, because get<double> throws on a value such as a string.
            ok = time.is_number() && time.get<double>() > 0 && std::isfinite(time.get<double>());
            if (ok) animation.frameTime = time.get<double>();
        }
        if (!ok) {
            script::log().warn(
                "animation {} of {} skipped: it needs frames and a frame time above 0", name, file);
            // One bad animation costs only itself; the file fails only if none is left.
            continue;
        }
        out->animations_.emplace(name, std::move(animation));
    }
    if (out->animations_.empty()) {
        script::log().warn("animation file {} holds no usable animation", file);
        return nullptr;
    }
    return out;
}

void COldSpriteManager::reset() {
    files_.clear();
    folder_ = "assets/sprites";
}

std::shared_ptr<COldSpriteInstance> COldSpriteInstance::Create(std::string_view file) {
    std::shared_ptr<const COldSpriteFile> loaded =
        COldSpriteManager::GetInstance()->GetOldSprite(file);
    if (!loaded) return nullptr;
    auto sprite = std::make_shared<COldSpriteInstance>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    // The sprite holds its own share of the file, so animation_ stays valid after the manager
    // drops it.
    sprite->file_ = std::move(loaded);
    return sprite;
}

bool COldSpriteInstance::PlayAnimation(std::string_view name, bool loop) {
    const COldSpriteAnimation* animation = file_ ? file_->GetAnimation(name) : nullptr;
    if (!animation) return false;
    // The earlier run goes first; otherwise two actions would move the frames at once.
    stopActionByTag(kAnimateTag);
    animation_ = animation;
    animationName_ = std::string(name);
    loop_ = loop;
    // No index equals -1, so showFrame(0) sets the picture even if the previous animation also
    // stood on its frame 0.
    frame_ = -1;
    showFrame(0);
    auto animate = std::make_shared<Animate>(animation, loop);
    animate->setTag(kAnimateTag);
    runAction(std::move(animate));
    return true;
}

void COldSpriteInstance::StopAnimation() {
    stopActionByTag(kAnimateTag);
}

bool COldSpriteInstance::IsPlaying() const {
    const engine::Action* animate = getActionByTag(kAnimateTag);
    // Both tests matter: after StopAnimation there is no action, and one that has played out may
    // still be found but is done.
    return animate && !animate->isDone();
}

void COldSpriteInstance::showFrame(int index) {
    // Several steps can fall within one frame time, so the sprite frame is set only when the index
    // changes.
    if (!animation_ || index == frame_) return;
    frame_ = index;
    setSpriteFrame(animation_->frames[static_cast<size_t>(index)]);
}

engine::NodePtr COldSpriteInstance::cloneSelf() const {
    // The copy shares file_, so its copied animation_ pointer leads into a file it keeps alive
    // itself.
    return std::make_shared<COldSpriteInstance>(*this);
}

void COldSpriteInstance::onCloned(const engine::Node& source) {
    engine::Sprite::onCloned(source);
    const auto& original = static_cast<const COldSpriteInstance&>(source);
    // The copy holds the same file, so the name is found there. A copy of a stopped sprite just
    // keeps the copied frame and name.
    if (original.IsPlaying()) PlayAnimation(original.animationName_, original.loop_);
}

}  // namespace qorex
