// Frame animations: the manager of the loaded animation files (".bsprite", docs/core.md) and the
// animated sprite that plays one animation of a file. Frames are sprite-sheet frame names; the
// engine's frame time moves them on, so a sprite plays as the frames run.
#pragma once

#include "engine/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

// One animation of a file: its frames in order and the seconds each is shown.
struct COldSpriteAnimation {
    std::vector<std::string> frames;
    double frameTime = 0.1;
};

// A loaded animation file: its animations by name.
class COldSpriteFile {
  public:
    const COldSpriteAnimation* GetAnimation(std::string_view name) const;
    int GetAnimationCount() const { return static_cast<int>(animations_.size()); }

  private:
    friend class COldSpriteManager;
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
    };
    std::unordered_map<std::string, COldSpriteAnimation, Hash, std::equal_to<>> animations_;
};

class COldSpriteManager {
  public:
    static COldSpriteManager* GetInstance();

    // Where animation files are read from ("assets/sprites" below the working folder at start).
    void SetSpritePath(std::string folder) { folder_ = std::move(folder); }
    const std::string& GetSpritePath() const { return folder_; }

    // Loads a file (a plain file name inside the folder) ahead of use; true when it is loaded.
    // A file that cannot be read or holds no animation is logged and not loaded.
    bool AddDefaultOldSprite(std::string_view file);
    // Drops a loaded file; sprites made from it keep playing what they hold.
    void DeleteDefautOldSprite(std::string_view file);
    bool IsLoaded(std::string_view file) const;
    // The loaded file, loaded first when it is not; nothing when it cannot be.
    std::shared_ptr<const COldSpriteFile> GetOldSprite(std::string_view file);

    void reset();

  private:
    COldSpriteManager();
    std::shared_ptr<const COldSpriteFile> read(std::string_view file) const;

    std::string folder_;
    std::unordered_map<std::string, std::shared_ptr<const COldSpriteFile>, COldSpriteFile::Hash,
                       std::equal_to<>>
        files_;
};

class COldSpriteInstance : public engine::Sprite {
  public:
    // A sprite of the file, showing nothing until an animation is played; nothing when the file
    // cannot be loaded.
    static std::shared_ptr<COldSpriteInstance> Create(std::string_view file);
    COldSpriteInstance() = default;
    const char* kindName() const override { return "COldSpriteInstance"; }

    // Shows the animation from its first frame and plays it, over and over with `loop`, else
    // once, stopping on its last frame. False, and no change, for a name the file lacks.
    bool PlayAnimation(std::string_view name, bool loop);
    // Stops on the frame shown.
    void StopAnimation();
    const std::string& GetAnimationName() const { return animationName_; }
    bool IsPlaying() const;
    bool IsLooping() const { return loop_; }
    // The frame shown, from 0; -1 before any animation.
    int GetFrameIndex() const { return frame_; }

  protected:
    engine::NodePtr cloneSelf() const override;
    // A copy of a playing sprite plays too, from the start.
    void onCloned(const engine::Node& source) override;

  private:
    class Animate;
    void showFrame(int index);

    std::shared_ptr<const COldSpriteFile> file_;
    const COldSpriteAnimation* animation_ = nullptr;  // inside file_
    std::string animationName_;
    bool loop_ = false;
    int frame_ = -1;
};

}  // namespace qorex
