// The edit box: a field the player types into. There is no keyboard here; typeText stands for
// what the player types, with the events a real field sends.
#pragma once

#include "engine/Widget.h"

#include <functional>
#include <string>

namespace engine {

class EditBox : public Widget {
  public:
    // KeyboardHeight: the platform reports the keyboard's height (getKeyboardHeight) after it
    // opened; KeyboardClose: the keyboard went away by itself, not by a call of closeKeyboard.
    enum class Event { Began, Changed, Ended, Return, KeyboardHeight, KeyboardClose };
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAll,
        Normal
    };
    using Callback = std::function<void(EditBox* sender, Event event)>;

    static std::shared_ptr<EditBox> create(Size size = {}, std::string background = "");
    EditBox();
    const char* kindName() const override { return "EditBox"; }

    // Cut to the maximum length (in characters) when one is set.
    void setText(std::string text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(std::string text) { placeholder_ = std::move(text); }
    const std::string& getPlaceHolder() const { return placeholder_; }
    // 0 or less: no limit.
    void setMaxLength(int chars);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { mode_ = m; }
    InputMode getInputMode() const { return mode_; }
    void setInputFlag(InputFlag f) { flag_ = f; }
    InputFlag getInputFlag() const { return flag_; }
    void setFontSize(float size) { fontSize_ = size; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(Color3B c) { fontColor_ = c; }
    Color3B getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(Color3B c) { placeholderColor_ = c; }
    Color3B getPlaceholderFontColor() const { return placeholderColor_; }
    const std::string& getBackground() const { return background_; }
    void setBackground(std::string name) { background_ = std::move(name); }

    void setEventListener(Callback cb) { listener_ = std::move(cb); }
    // The keyboard opens (a finished touch on the box opens it too) and closes.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // The keyboard's height in device pixels that the platform reports when a keyboard opens; 0
    // (the default) reports none. Set once for the device.
    static void setDeviceKeyboardHeight(float pixels);
    float getKeyboardHeight() const { return keyboardHeight_; }
    // The player dismisses the keyboard with the device's own key: KeyboardClose, and editing
    // ends unless the listener ended it already.
    void dismissKeyboard();
    // The player types `text` as the box's whole content and confirms: Began (when not yet
    // editing), Changed, Ended, Return.
    void typeText(std::string text);

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<EditBox>(*this); }
    void onClicked() override { openKeyboard(); }

  private:
    void send(Event e);

    std::string text_;
    std::string placeholder_;
    std::string background_;
    int maxLength_ = 0;
    InputMode mode_ = InputMode::Any;
    InputFlag flag_ = InputFlag::Normal;
    float fontSize_ = 20;
    Color3B fontColor_;
    Color3B placeholderColor_;
    bool editing_ = false;
    float keyboardHeight_ = 0;
    Callback listener_;
};

}  // namespace engine
