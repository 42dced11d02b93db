// Rich text.
#include "engine/RichText.h"

#include "engine/Sprite.h"
#include "engine/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

// Builds rich text elements and lays them out on lines as runs, link rectangles and plain line
// strings. Setters only mark the layout as pending, and the first reader of a result triggers
// relayout(). That pass flattens the elements into glyphs, lets text::breakLines choose the lines,
// and then walks the lines to fill runs_, links_ and lines_. Touch handling uses the link
// rectangles this leaves behind, so it settles the layout before looking at them.
constexpr std::string_view kLinkOpen = "<a href=\"";
constexpr std::string_view kLinkMid = "\">";
constexpr std::string_view kLinkClose = "</a>";

struct Segment {
    std::string_view text;
    // The index counts across the whole widget, because relayout() passes the same links vector
    // for each text element.
    int link = -1;  // index into the links, or -1
};

// Splits a text element at its links; a link that is not closed stays plain text.
std::vector<Segment> splitLinks(std::string_view text, std::vector<RichText::Link>& links) {
    // For 'Go <a href="shop">here</a>!' this gives "Go " without a link, "here" with link 0 and
    // "!" without one, and stores "shop" as the param. The segments are views into the caller's
    // text, so that text must outlive them; param and label are copied.
    std::vector<Segment> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t open = text.find(kLinkOpen, pos);
        if (open == std::string_view::npos) break;
        const size_t mid = text.find(kLinkMid, open + kLinkOpen.size());
        // Without the test for a missing middle part, npos plus its length would wrap round to a
        // small offset and could match a closing tag near the start.
        const size_t close =
            mid == std::string_view::npos ? mid : text.find(kLinkClose, mid + kLinkMid.size());
        if (close == std::string_view::npos) break;
        if (open > pos) out.push_back({text.substr(pos, open - pos), -1});
        RichText::Link link;
        link.param =
            std::string(text.substr(open + kLinkOpen.size(), mid - open - kLinkOpen.size()));
        const auto label = text.substr(mid + kLinkMid.size(), close - mid - kLinkMid.size());
        link.label = std::string(label);
        links.push_back(std::move(link));
        out.push_back({label, static_cast<int>(links.size()) - 1});
        pos = close + kLinkClose.size();
    }
    // Takes the text after the last complete link, including the raw markup of one that never
    // closes.
    if (pos < text.size()) out.push_back({text.substr(pos), -1});
    return out;
}

// Kept in step with the glyph list: entry g describes glyph g, so both lists must be pushed to
// together.
struct GlyphInfo {
    std::string_view chars;  // what the glyph shows; empty for a picture
    int link = -1;
    size_t element = 0;
};

}  // namespace

RichElement RichElement::makeText(int tag, Color3B color, uint8_t opacity, std::string text,
                                  std::string fontName, float fontSize) {
    RichElement e;
    e.type = Type::Text;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.text = std::move(text);
    text::keepWithin(e.text, text::kMaxWidgetTextBytes);
    e.fontName = std::move(fontName);
    e.fontSize = fontSize;
    return e;
}

RichElement RichElement::makeImage(int tag, Color3B color, uint8_t opacity, std::string file,
                                   Size size, TextureResType type) {
    RichElement e;
    e.type = Type::Image;
    e.tag = tag;
    e.color = color;
    e.opacity = opacity;
    e.image = std::move(file);
    e.imageSize = size;
    e.imageType = type;
    return e;
}

RichElement RichElement::makeNewLine(int tag) {
    RichElement e;
    e.type = Type::NewLine;
    e.tag = tag;
    return e;
}

std::shared_ptr<RichText> RichText::create() {
    return std::make_shared<RichText>();
}

RichText::RichText() {
    ignoreSize_ = true;
    changed();
}

void RichText::pushBackElement(RichElement element) {
    elements_.push_back(std::move(element));
    changed();
}

void RichText::insertElement(RichElement element, int index) {
    // Out-of-range positions are pulled in rather than refused: with two elements, -3 inserts at
    // the front and 10 appends.
    const auto at = std::clamp<long>(index, 0, static_cast<long>(elements_.size()));
    elements_.insert(elements_.begin() + at, std::move(element));
    changed();
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= elements_.size()) return;
    elements_.erase(elements_.begin() + index);
    changed();
}

void RichText::removeAllElements() {
    elements_.clear();
    changed();
}

void RichText::setVerticalSpace(float space) {
    verticalSpace_ = space;
    changed();
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    changed();
}

void RichText::setContentSize(Size s) {
    if (ignoreSize_) return;  // it takes the size of its content
    // The pending flag is tested before the old size is read, because that read could itself start
    // a layout.
    const bool laidOut = !layoutPending_;
    const Size before = laidOut ? getContentSize() : Size{};  // read without laying out
    Widget::setContentSize(s);
    // A width between the widest line and the one wrapped in breaks the same lines (each still
    // fits, and what broke a line still does not): they only move with the top edge they run
    // down from.
    if (!laidOut || s.width < laidOut_.width || s.width > before.width) {
        changed();
        return;
    }
    // When the height goes from 100 to 120, the top edge rises by 20, so each stored rectangle
    // moves up by 20 and the line breaks stay as they are.
    const float dy = s.height - before.height;
    for (Run& run : runs_) run.rect.origin.y += dy;
    for (Link& link : links_) {
        for (Rect& r : link.rects) r.origin.y += dy;
    }
}

void RichText::setHyperlinkCallback(HyperlinkCallback cb) {
    hyperlink_ = std::move(cb);
    touchEnabled_ = true;
}

void RichText::relayout() {
    // Cleared before any work, so that a settle() reached during the layout finds nothing pending
    // and does not start it again.
    layoutPending_ = false;
    ++layoutCount_;
    links_.clear();
    lines_.clear();
    runs_.clear();
    std::vector<text::Glyph> glyphs;
    std::vector<GlyphInfo> info;
    // Gives a height to new lines that come before any text, and to the fallback height passed to
    // breakLines.
    float lastFontSize = 20;
    for (size_t index = 0; index < elements_.size(); ++index) {
        const RichElement& e = elements_[index];
        switch (e.type) {
            case RichElement::Type::Text:
                lastFontSize = e.fontSize;
                for (const auto& seg : splitLinks(e.text, links_)) {
                    // Steps by whole characters, so a multi-byte character becomes one glyph and
                    // is never cut between lines.
                    for (size_t i = 0; i < seg.text.size(); i += text::charLength(seg.text, i)) {
                        text::Glyph g;
                        g.height = text::lineHeight(e.fontSize);
                        if (seg.text[i] == '\n') {
                            g.newline = true;
                        } else {
                            g.advance = text::advance(e.fontSize);
                            g.space = seg.text[i] == ' ';
                        }
                        glyphs.push_back(g);
                        info.push_back(
                            {seg.text.substr(i, text::charLength(seg.text, i)), seg.link, index});
                    }
                }
                break;
            case RichElement::Type::Image: {
                Size size = e.imageSize;
                // The registered size is used only if both sides are unset; 40 by 0 is kept as
                // given. A picture with no registered size takes no room.
                if (size.width <= 0 && size.height <= 0)
                    size = SpriteFrames::instance().sizeOf(e.image).value_or(Size{});
                glyphs.push_back({size.width, size.height, false, false});
                info.push_back({{}, -1, index});
                break;
            }
            case RichElement::Type::NewLine:
                glyphs.push_back({0, text::lineHeight(lastFontSize), false, true});
                info.push_back({{}, -1, index});
                break;
        }
    }

    const float wrapWidth = ignoreSize_ ? 0.0f : getContentSize().width;
    const auto lines = text::breakLines(glyphs, wrapWidth, text::lineHeight(lastFontSize));
    laidOut_ = {};
    // Spacing goes between lines only: three lines of 24 with a space of 4 give 24 + 28 + 28 = 80.
    for (size_t i = 0; i < lines.size(); ++i) {
        laidOut_.width = std::max(laidOut_.width, lines[i].width);
        laidOut_.height += lines[i].height + (i > 0 ? verticalSpace_ : 0);
    }
    // Calls the base version because this class's own setContentSize returns at once while
    // ignoreSize_ is set.
    if (ignoreSize_) Widget::setContentSize(laidOut_);

    // Lines run down from the top edge; link rectangles follow their labels' glyphs.
    float top = ignoreSize_ ? laidOut_.height : getContentSize().height;
    for (const auto& line : lines) {
        std::string plain;
        float x = 0;
        int openLink = -1;
        Rect current;
        // Ends the rectangle of the link being followed, if there is one. It also runs at the end
        // of each line, so a label that wraps gets one rectangle per line.
        auto closeRect = [&] {
            if (openLink >= 0) links_[static_cast<size_t>(openLink)].rects.push_back(current);
            openLink = -1;
        };
        // A run ends where its element does, and a picture is a run of its own; each stands on
        // the line's bottom.
        Run* run = nullptr;
        for (size_t g = line.begin; g < line.end; ++g) {
            const bool picture = elements_[info[g].element].type == RichElement::Type::Image;
            // Glyphs without width, such as line breaks, add nothing to a run, while a picture
            // gets its run even at zero width.
            if (glyphs[g].advance > 0 || picture) {
                if (!run || run->element != info[g].element || picture) {
                    runs_.push_back({info[g].element, {}, Rect(x, top - line.height, 0, 0)});
                    // Fetched again after each push_back, since growing runs_ may move its
                    // elements and leave the old pointer dangling.
                    run = &runs_.back();
                }
                if (!picture) run->text.append(info[g].chars);
                // Measured from the run's left edge to the glyph's right edge: a run starting at
                // 30 whose second 10-wide glyph sits at 40 is 40 + 10 - 30 = 20 wide.
                run->rect.size.width = x + glyphs[g].advance - run->rect.origin.x;
                run->rect.size.height = std::max(run->rect.size.height, glyphs[g].height);
            }
            plain.append(info[g].chars);
            const int link = info[g].link;
            // Neighbouring links have different indexes, so one rectangle ends and the next begins
            // even with no text between them.
            if (link != openLink) {
                closeRect();
                if (link >= 0) {
                    openLink = link;
                    current = Rect(x, top - line.height, 0, line.height);
                }
            }
            x += glyphs[g].advance;
            if (openLink >= 0) current.size.width = x - current.origin.x;
        }
        closeRect();
        lines_.push_back(std::move(plain));
        top -= line.height + verticalSpace_;
    }
}

void RichText::onTouchEnded(const Touch& touch) {
    settle();
    // Decided before the base handler runs, so that nothing it changes can alter whether the tap
    // counted as inside.
    const bool inside = isVisibleInTree() && hitTest(touch.location);
    Widget::onTouchEnded(touch);
    if (!inside || !hyperlink_) return;
    const Vec2 local = convertToNodeSpace(touch.location);
    for (const auto& link : links_) {
        for (const auto& r : link.rects) {
            if (r.containsPoint(local)) {
                // The callback may replace itself or change the elements, which can lead to links_
                // being rebuilt. It therefore runs on copies, and the loops are left straight
                // afterwards.
                auto cb = hyperlink_;
                const std::string param = link.param;
                cb(param);
                return;
            }
        }
    }
}

}  // namespace engine
