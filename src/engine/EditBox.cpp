// The edit box.
#include "engine/EditBox.h"

#include "engine/TextMetrics.h"

namespace engine {

std::shared_ptr<EditBox> EditBox::create(Size size, std::string background) {
    auto box = std::make_shared<EditBox>();
    box->setContentSize(size);
    box->background_ = std::move(background);
    return box;
}

EditBox::EditBox() {
    touchEnabled_ = true;
}

void EditBox::setText(std::string text) {
    // The limit counts characters while resize counts bytes, so the loop adds up the byte lengths
    // of the first maxLength_ characters. The count test ensures that many exist, which keeps the
    // offset inside the text.
    if (maxLength_ > 0 && text::countChars(text) > static_cast<size_t>(maxLength_)) {
        size_t bytes = 0;
        for (int n = 0; n < maxLength_; ++n) bytes += text::charLength(text, bytes);
        text.resize(bytes);
    }
    text_ = std::move(text);
}

void EditBox::setMaxLength(int chars) {
    maxLength_ = chars > 0 ? chars : 0;
    // Storing the text again applies the new limit to what is already there; no event is sent.
    setText(std::move(text_));
}

void EditBox::send(Event e) {
    if (listener_) {
        auto cb = listener_;
        cb(this, e);
    }
}

namespace {
// Shared by all boxes and copied into a box when its keyboard opens, so a change shows at the next
// opening.
float g_deviceKeyboardHeight = 0;
}

void EditBox::setDeviceKeyboardHeight(float pixels) {
    g_deviceKeyboardHeight = pixels;
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    send(Event::Began);
    // The Began listener may have closed the keyboard already, hence the second look at editing_.
    if (editing_ && g_deviceKeyboardHeight > 0) {
        keyboardHeight_ = g_deviceKeyboardHeight;
        send(Event::KeyboardHeight);
    }
}

void EditBox::dismissKeyboard() {
    if (!editing_) return;
    send(Event::KeyboardClose);
    // Returns at once if the KeyboardClose listener ended editing, so Ended is sent once.
    closeKeyboard();
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    editing_ = false;
    send(Event::Ended);
}

void EditBox::typeText(std::string text) {
    openKeyboard();
    setText(std::move(text));
    send(Event::Changed);
    closeKeyboard();
    send(Event::Return);
}

}  // namespace engine
