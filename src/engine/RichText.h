// Rich text: a run of text and picture elements of their own colours and sizes, laid out on lines
// (TextMetrics.h) and wrapped within the widget's width when it has a size of its own. A text
// element may carry links, written <a href="PARAM">label</a>; a tap on a link's label calls the
// hyperlink callback with PARAM.
#pragma once

#include "engine/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct RichElement {
    enum class Type { Text, Image, NewLine };

    static RichElement makeText(int tag, Color3B color, uint8_t opacity, std::string text,
                                std::string fontName, float fontSize);
    // A picture `size` big; an empty size takes the picture's registered size (SpriteFrames).
    static RichElement makeImage(int tag, Color3B color, uint8_t opacity, std::string file,
                                 Size size = {}, TextureResType type = TextureResType::Local);
    static RichElement makeNewLine(int tag);

    Type type = Type::Text;
    int tag = 0;
    Color3B color;
    uint8_t opacity = 255;
    std::string text;
    std::string fontName;
    float fontSize = 20;
    std::string image;
    TextureResType imageType = TextureResType::Local;
    Size imageSize;
};

class RichText : public Widget {
  public:
    using HyperlinkCallback = std::function<void(const std::string& param)>;
    struct Link {
        std::string param;
        std::string label;
        std::vector<Rect> rects;  // in the widget's own space, one per line the label spans
    };
    // A piece of one element on one line, where the layout put it: a text element's characters
    // there, or a picture's box (`text` empty).
    struct Run {
        size_t element = 0;  // index into getElements()
        std::string text;
        Rect rect;  // in the widget's own space
    };

    static std::shared_ptr<RichText> create();
    RichText();
    const char* kindName() const override { return "RichText"; }

    void pushBackElement(RichElement element);
    void insertElement(RichElement element, int index);
    void removeElement(int index);
    void removeAllElements();
    const std::vector<RichElement>& getElements() const { return elements_; }
    // Extra room between lines.
    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }

    // Layout happens once after a run of changes, when its result is first read; this lays
    // out now.
    void formatText() { relayout(); }
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(Size s) override;
    // The laid-out content: the widest line and the lines' total height.
    Size getVirtualRendererSize() const override {
        settle();
        return laidOut_;
    }
    // The text of each line, links by their labels, pictures left out.
    const std::vector<std::string>& getLines() const {
        settle();
        return lines_;
    }
    const std::vector<Link>& getLinks() const {
        settle();
        return links_;
    }
    // The laid-out runs, line by line from the top, left to right (what a picture draws).
    const std::vector<Run>& getRuns() const {
        settle();
        return runs_;
    }
    // Layouts done so far (tests: a run of setters costs one).
    int getLayoutCount() const { return layoutCount_; }

    // Also makes the widget take touches.
    void setHyperlinkCallback(HyperlinkCallback cb);
    void onTouchEnded(const Touch& touch) override;

  protected:
    NodePtr cloneSelf() const override { return std::make_shared<RichText>(*this); }

    void settleLayout() const override { const_cast<RichText*>(this)->relayout(); }

  private:
    void relayout();
    void settle() const {
        if (layoutPending_) settleLayout();
    }
    void changed() { layoutPending_ = true; }

    std::vector<RichElement> elements_;
    float verticalSpace_ = 0;
    Size laidOut_;
    std::vector<std::string> lines_;
    std::vector<Link> links_;
    std::vector<Run> runs_;
    HyperlinkCallback hyperlink_;
    int layoutCount_ = 0;
};

}  // namespace engine
