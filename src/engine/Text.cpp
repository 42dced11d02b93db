// Text widgets.
#include "engine/Text.h"

namespace engine {

// Text

std::shared_ptr<Text> Text::create(std::string text, std::string fontName, float fontSize) {
    auto t = std::make_shared<Text>();
    t->fontName_ = std::move(fontName);
    // The font name is stored directly because measuring uses only the text and the font size; the
    // two setters each refit the label.
    t->setFontSize(fontSize);
    t->setString(std::move(text));
    return t;
}

Text::Text() {
    // Must be set before fit, which does nothing while the flag is false.
    ignoreSize_ = true;
    fit();
}

void Text::setString(std::string text) {
    text_ = std::move(text);
    // Cut to the limit before measuring, so the size matches the text that is kept.
    text::keepWithin(text_, text::kMaxWidgetTextBytes);
    fit();
}

void Text::setFontSize(float size) {
    // Negative sizes and NaN both fail the comparison and become 0.
    fontSize_ = size > 0 ? size : 0;
    fit();
}

void Text::enableOutline(Color4B color, int size) {
    outlineColor_ = color;
    outlineSize_ = size;
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // The base call goes first because fit then reads the flag: self-sizing labels are measured at
    // once, others keep their present size.
    Widget::ignoreContentAdaptWithSize(ignore);
    fit();
}

void Text::setContentSize(Size s) {
    // A label that sizes itself to its text ignores sizes given to it.
    if (ignoreSize_) return;
    Widget::setContentSize(s);
}

text::Layout Text::layoutNow() const {
    return text::layout(text_, fontSize_, ignoreSize_ ? 0.0f : getContentSize().width);
}

void Text::fit() {
    // Calls the base version by name, since Text::setContentSize returns early in just this case
    // and the size would never change.
    if (ignoreSize_) Widget::setContentSize(text::measure(text_, fontSize_));
}

Size Text::getVirtualRendererSize() const {
    return ignoreSize_ ? text::measure(text_, fontSize_) : layoutNow().size;
}

std::vector<std::string> Text::getLines() const {
    return layoutNow().lines;
}

// TextBMFont

std::shared_ptr<TextBMFont> TextBMFont::create(std::string text, std::string fntFile) {
    auto t = std::make_shared<TextBMFont>();
    t->fntFile_ = std::move(fntFile);
    t->setString(std::move(text));
    return t;
}

TextBMFont::TextBMFont() {
    setString("");
}

void TextBMFont::setString(std::string text) {
    text_ = std::move(text);
    // The text is stored first because the measurement reads it; setFontSize repeats this step for
    // the same reason.
    setContentSize(getVirtualRendererSize());
}

void TextBMFont::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 0;
    setContentSize(getVirtualRendererSize());
}

Size TextBMFont::getVirtualRendererSize() const {
    return text::measure(text_, fontSize_);
}

// TextAtlas

std::shared_ptr<TextAtlas> TextAtlas::create(std::string text, std::string charMapFile,
                                             float itemWidth, float itemHeight,
                                             std::string startChar) {
    auto t = std::make_shared<TextAtlas>();
    t->setProperty(std::move(text), std::move(charMapFile), itemWidth, itemHeight,
                   std::move(startChar));
    return t;
}

TextAtlas::TextAtlas() = default;

void TextAtlas::setProperty(std::string text, std::string charMapFile, float itemWidth,
                            float itemHeight, std::string startChar) {
    charMapFile_ = std::move(charMapFile);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = std::move(startChar);
    // Comes last: setString computes the size from the cell width and height stored above.
    setString(std::move(text));
}

void TextAtlas::setString(std::string text) {
    text_ = std::move(text);
    setContentSize(getVirtualRendererSize());
}

Size TextAtlas::getVirtualRendererSize() const {
    // Width is cells times characters: "120" in cells 10 wide and 16 high gives 30 by 16. Empty
    // text gives 0 by 0, not a strip one cell high.
    return {itemWidth_ * static_cast<float>(text::countChars(text_)),
            text_.empty() ? 0.0f : itemHeight_};
}

}  // namespace engine
