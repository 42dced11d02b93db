// Text widgets: the font label, the bitmap-font label and the atlas label (digits drawn from an
// image strip). Their sizes follow TextMetrics.h.
#pragma once

#include "engine/TextMetrics.h"
#include "engine/Widget.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A label in a font. By default it takes the size of its text on one line per "\n"; given a
// size of its own (ignoreContentAdaptWithSize(false)) it wraps its text within that width.
class Text : public Widget {
  public:
    static std::shared_ptr<Text> create(std::string text = "", std::string fontName = "",
                                        float fontSize = 20);
    Text();
    const char* kindName() const override { return "Text"; }

    void setString(std::string text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const { return text::countChars(text_); }
    void setFontName(std::string name) { fontName_ = std::move(name); }
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    void setTextVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }
    void enableOutline(Color4B color, int size);
    void disableEffect() { outlineSize_ = 0; }
    int getOutlineSize() const { return outlineSize_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(Size s) override;
    // The text laid out: the widest line and the lines' total height.
    Size getVirtualRendererSize() const override;
    // The lines as laid out.
    std::vector<std::string> getLines() const;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<Text>(*this); }

  private:
    text::Layout layoutNow() const;
    void fit();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 20;
    Color4B textColor_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    int outlineSize_ = 0;
    Color4B outlineColor_;
};

// A label drawn from a bitmap font; its glyphs are `fontSize` high (20 unless set).
class TextBMFont : public Widget {
  public:
    static std::shared_ptr<TextBMFont> create(std::string text = "", std::string fntFile = "");
    TextBMFont();
    const char* kindName() const override { return "TextBMFont"; }

    void setString(std::string text);
    const std::string& getString() const { return text_; }
    void setFntFile(std::string file) { fntFile_ = std::move(file); }
    const std::string& getFntFile() const { return fntFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    Size getVirtualRendererSize() const override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<TextBMFont>(*this); }

  private:
    std::string text_;
    std::string fntFile_;
    float fontSize_ = 20;
};

// A label whose characters come from an image strip of equal cells, starting at `startChar`.
class TextAtlas : public Widget {
  public:
    static std::shared_ptr<TextAtlas> create(std::string text = "", std::string charMapFile = "",
                                             float itemWidth = 0, float itemHeight = 0,
                                             std::string startChar = "0");
    TextAtlas();
    const char* kindName() const override { return "TextAtlas"; }

    void setProperty(std::string text, std::string charMapFile, float itemWidth, float itemHeight,
                     std::string startChar);
    void setString(std::string text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    float getItemWidth() const { return itemWidth_; }
    float getItemHeight() const { return itemHeight_; }
    const std::string& getStartChar() const { return startChar_; }
    Size getVirtualRendererSize() const override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<TextAtlas>(*this); }

  private:
    std::string text_;
    std::string charMapFile_;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
    std::string startChar_ = "0";
};

}  // namespace engine
