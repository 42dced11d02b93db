// Pictures: the registry of sprite-sheet frames with their sizes, and the plain sprite node.
#pragma once

#include "engine/Node.h"
#include "engine/Widget.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The frames of the loaded sprite sheets and the sizes of known pictures. Nothing is drawn, so a
// picture is known only by name; a size registered here is what a widget that sizes itself to
// its picture takes.
class SpriteFrames {
  public:
    static SpriteFrames& instance();

    void addSheet(std::string plistFile);
    // Drops a sheet; a sheet that is not loaded is ignored.
    void removeSheet(std::string_view plistFile);
    bool hasSheet(std::string_view plistFile) const;
    const std::vector<std::string>& sheets() const { return sheets_; }
    void addFrame(std::string name, Size size);
    std::optional<Size> sizeOf(std::string_view name) const;
    void clear();

  private:
    std::vector<std::string> sheets_;
    std::unordered_map<std::string, Size> sizes_;
};

class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create(std::string file = "",
                                          TextureResType type = TextureResType::Local);
    Sprite() = default;
    const char* kindName() const override { return "Sprite"; }

    void setTexture(std::string file);
    void setSpriteFrame(std::string frameName);
    const std::string& getTextureName() const { return texture_; }
    TextureResType getTextureResType() const { return resType_; }
    void setFlippedX(bool on) { flippedX_ = on; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool on) { flippedY_ = on; }
    bool isFlippedY() const { return flippedY_; }

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<Sprite>(*this); }

  private:
    void load(std::string name, TextureResType type);

    std::string texture_;
    TextureResType resType_ = TextureResType::Local;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
