// The layout panel: a container widget with an optional background and clipping. Touch-enabled,
// it takes the touches that land on it.
#pragma once

#include "engine/Widget.h"

#include <string>

namespace engine {

// Keeps a panel's settings on top of what Widget does: background colour, opacity and picture,
// clipping and arrangement. The setters here only store a value, so no picture is loaded and no
// child moved by calling one, and they can be called in whatever order suits. Cloning carries the
// settings over through the copy constructor.
class Layout : public Widget {
  public:
    enum class BackGroundColorType { None, Solid, Gradient };
    enum class Type { Absolute, Vertical, Horizontal };

    static std::shared_ptr<Layout> create();
    Layout();
    const char* kindName() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType t) { bgType_ = t; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(Color3B c) { bgColor_ = c; }
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t o) { bgOpacity_ = o; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(std::string name, TextureResType type = TextureResType::Local);
    const std::string& getBackGroundImage() const { return bgImage_; }
    TextureResType getBackGroundImageResType() const { return bgImageType_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    // Overrides the base's answer, so code that holds the panel as a plain widget still reads this
    // flag.
    bool isClippingEnabled() const override { return clipping_; }
    void setLayoutType(Type t) { type_ = t; }
    Type getLayoutType() const { return type_; }

  protected:
    // Copies as exactly Layout; a kind derived from it needs its own override, or its clones lose
    // the derived part.
    NodePtr cloneSelf() const override { return std::make_shared<Layout>(*this); }

  private:
    BackGroundColorType bgType_ = BackGroundColorType::None;
    Color3B bgColor_;
    uint8_t bgOpacity_ = 255;
    std::string bgImage_;
    TextureResType bgImageType_ = TextureResType::Local;
    bool clipping_ = false;
    Type type_ = Type::Absolute;
};
using LayoutPtr = std::shared_ptr<Layout>;

}  // namespace engine
