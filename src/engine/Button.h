// Buttons: the push button with its three pictures and title, and the check box.
#pragma once

#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A push button that holds its pictures, title and click sound as plain values. The setters just
// store them; the click itself arrives through onClicked, which asks Audio to play the sound.
class Button : public Widget {
  public:
    static std::shared_ptr<Button> create(std::string normal = "", std::string pressed = "",
                                          std::string disabled = "",
                                          TextureResType type = TextureResType::Local);
    // Public because create uses std::make_shared, which needs a constructor it can reach. A
    // button made directly starts with touch enabled and the default click sound, but with no
    // pictures.
    Button();
    const char* kindName() const override { return "Button"; }

    // One resource type is applied to all three pictures. To mix sources, call the single loaders
    // below, which each set their own type.
    void loadTextures(std::string normal, std::string pressed, std::string disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(std::string name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(std::string name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(std::string name, TextureResType type = TextureResType::Local);
    const std::string& getNormalTexture() const { return normal_; }
    const std::string& getPressedTexture() const { return pressed_; }
    const std::string& getDisabledTexture() const { return disabled_; }
    TextureResType getNormalTextureResType() const { return normalType_; }
    TextureResType getPressedTextureResType() const { return pressedType_; }
    TextureResType getDisabledTextureResType() const { return disabledType_; }

    void setTitleText(std::string text) { title_ = std::move(text); }
    const std::string& getTitleText() const { return title_; }
    void setTitleColor(Color3B c) { titleColor_ = c; }
    Color3B getTitleColor() const { return titleColor_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleFontName(std::string name) { titleFont_ = std::move(name); }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isPressedActionEnabled() const { return pressedAction_; }

    // The sound a click plays (through Audio); every button starts with the default one.
    static void setDefaultClickSound(std::string file);
    // Returns a reference to the shared string itself, so a reference kept by the caller shows
    // later changes of the default. Copy it to hold on to the old name.
    static const std::string& getDefaultClickSound();
    // Affects this button alone and leaves the shared default as it is.
    void setClickSound(std::string file) { clickSound_ = std::move(file); }
    const std::string& getClickSound() const { return clickSound_; }
    // Muting keeps the file name, so switching the sound on again restores the same one.
    void setClickSoundEnabled(bool on) { clickSoundOn_ = on; }
    bool isClickSoundEnabled() const { return clickSoundOn_; }

  protected:
    // The copy constructor takes over the button's own sound and its on/off switch, so a clone of
    // a customised button does not fall back to the default sound.
    NodePtr cloneSelf() const override { return std::make_shared<Button>(*this); }
    void onClicked() override;

  private:
    std::string normal_, pressed_, disabled_;
    // Kept per picture because the three can be loaded separately and from different kinds of
    // source.
    TextureResType normalType_ = TextureResType::Local;
    TextureResType pressedType_ = TextureResType::Local;
    TextureResType disabledType_ = TextureResType::Local;
    std::string title_;
    std::string titleFont_;
    float titleFontSize_ = 20;
    Color3B titleColor_;
    bool pressedAction_ = false;
    // Filled from the shared default in the constructor, then independent of it.
    std::string clickSound_;
    bool clickSoundOn_ = true;
};

// A box that a finished touch turns on or off.
class CheckBox : public Widget {
  public:
    using Callback = std::function<void(CheckBox* sender, bool selected)>;

    // The box starts unselected and without pictures; loadTextures supplies them.
    static std::shared_ptr<CheckBox> create();
    CheckBox();
    const char* kindName() const override { return "CheckBox"; }

    // Changes made here call no listener.
    void setSelected(bool on) { selected_ = on; }
    bool isSelected() const { return selected_; }
    // There is one listener at a time, and a new one replaces the last. An empty function removes
    // it, since onClicked tests it before calling.
    void addEventListener(Callback cb) { listener_ = std::move(cb); }
    // Both pictures share a single resource type, unlike those of Button.
    void loadTextures(std::string background, std::string cross,
                      TextureResType type = TextureResType::Local);
    const std::string& getBackgroundTexture() const { return background_; }
    const std::string& getCrossTexture() const { return cross_; }
    TextureResType getTextureResType() const { return resType_; }

  protected:
    // The clone gets the selected state and a copy of the listener too. It calls the same code
    // with itself as sender, so a listener should use that argument rather than a captured box.
    NodePtr cloneSelf() const override { return std::make_shared<CheckBox>(*this); }
    void onClicked() override;

  private:
    bool selected_ = false;
    Callback listener_;
    std::string background_;
    std::string cross_;
    TextureResType resType_ = TextureResType::Local;
};

}  // namespace engine
