// Buttons.
#include "engine/Button.h"

#include "engine/Audio.h"

namespace engine {
namespace {
// Holding the string in a function builds it on first use, so a button created while other globals
// are still being initialised finds it ready.
std::string& defaultClickSound() {
    static std::string sound;
    return sound;
}
}  // namespace

std::shared_ptr<Button> Button::create(std::string normal, std::string pressed,
                                       std::string disabled, TextureResType type) {
    auto b = std::make_shared<Button>();
    b->loadTextures(std::move(normal), std::move(pressed), std::move(disabled), type);
    return b;
}

// The default sound is copied here, once. A later setDefaultClickSound reaches buttons constructed
// after it and leaves existing ones alone.
Button::Button() : clickSound_(defaultClickSound()) {
    touchEnabled_ = true;
}

void Button::loadTextures(std::string normal, std::string pressed, std::string disabled,
                          TextureResType type) {
    // All three pictures are replaced, also by names left empty, so a caller that wants to change
    // just one uses the single loader for it.
    loadTextureNormal(std::move(normal), type);
    loadTexturePressed(std::move(pressed), type);
    loadTextureDisabled(std::move(disabled), type);
}

void Button::loadTextureNormal(std::string name, TextureResType type) {
    normal_ = std::move(name);
    normalType_ = type;
}
void Button::loadTexturePressed(std::string name, TextureResType type) {
    pressed_ = std::move(name);
    pressedType_ = type;
}
void Button::loadTextureDisabled(std::string name, TextureResType type) {
    disabled_ = std::move(name);
    disabledType_ = type;
}

void Button::setDefaultClickSound(std::string file) {
    defaultClickSound() = std::move(file);
}
const std::string& Button::getDefaultClickSound() {
    return defaultClickSound();
}

void Button::onClicked() {
    if (clickSoundOn_ && !clickSound_.empty()) Audio::instance().playEffect(clickSound_);
}

std::shared_ptr<CheckBox> CheckBox::create() {
    return std::make_shared<CheckBox>();
}

CheckBox::CheckBox() {
    touchEnabled_ = true;
}

void CheckBox::loadTextures(std::string background, std::string cross, TextureResType type) {
    background_ = std::move(background);
    cross_ = std::move(cross);
    resType_ = type;
}

void CheckBox::onClicked() {
    // The state flips before the listener runs, so isSelected() inside the callback agrees with
    // the argument it receives.
    selected_ = !selected_;
    if (listener_) {
        // The call goes through a copy because the listener may call addEventListener, which would
        // otherwise destroy the function while it is running.
        auto cb = listener_;
        cb(this, selected_);
    }
}

}  // namespace engine
