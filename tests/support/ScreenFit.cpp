// Holds a page to the design screen as a player reads it (ScreenFit.h).
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TouchDispatcher.h"
#include "qorex/PlayerTouch.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>
#include <unordered_map>

namespace polis::test {
namespace {

constexpr float kFitSlack = 0.5f;  // float rounding of scaled and anchored boxes

// The part of `r` inside `clip`; false when nothing of it is.
bool fitClipTo(engine::Rect& r, const engine::Rect& clip) {
    const float x0 = std::max(r.getMinX(), clip.getMinX());
    const float y0 = std::max(r.getMinY(), clip.getMinY());
    const float x1 = std::min(r.getMaxX(), clip.getMaxX());
    const float y1 = std::min(r.getMaxY(), clip.getMaxY());
    if (x1 < x0 || y1 < y0) return false;
    r = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

bool fitIsRawKey(const std::string& shown) {
    const size_t at = shown.find("LC_");
    return at != std::string::npos && at + 3 < shown.size() &&
           std::isupper(static_cast<unsigned char>(shown[at + 3]));
}

std::vector<std::string> fitShownTexts(const engine::Node& node) {
    std::vector<std::string> out = {PageProbe::textOf(&node)};
    if (auto* edit = dynamic_cast<const engine::EditBox*>(&node))
        out.push_back(edit->getPlaceHolder());
    return out;
}

bool fitIsButton(const engine::Node& node) {
    return dynamic_cast<const engine::Button*>(&node) ||
           dynamic_cast<const engine::CheckBox*>(&node);
}

bool fitIsText(const engine::Node& node) {
    return dynamic_cast<const engine::Text*>(&node) ||
           dynamic_cast<const engine::TextBMFont*>(&node) ||
           dynamic_cast<const engine::TextAtlas*>(&node) ||
           dynamic_cast<const engine::RichText*>(&node);
}

// Whether a text shows nothing a player reads: empty, or blanks only.
bool fitIsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// Whether an empty label holds a shown text of its own: the holder of a rich text that wraps in
// its box, which the player reads in the label's place.
bool fitHoldsText(const engine::Node& node) {
    for (const engine::NodePtr& child : node.getChildren()) {
        if (child->isVisible() && fitIsText(*child) && !fitIsBlank(PageProbe::textOf(child.get())))
            return true;
    }
    return false;
}

// Whether a rich text draws a picture of its own (a message of emoji alone): it shows that.
bool fitDrawsPictureRun(const engine::Node& node) {
    const auto* rich = dynamic_cast<const engine::RichText*>(&node);
    if (!rich) return false;
    return std::any_of(rich->getRuns().begin(), rich->getRuns().end(), [](const auto& run) {
        return run.text.empty() && run.rect.size.width > 0 && run.rect.size.height > 0;
    });
}

// A picture drawn: an image view or sprite with its file, a box with a background image.
bool fitIsPicture(const engine::Node& node) {
    if (auto* image = dynamic_cast<const engine::ImageView*>(&node))
        return !image->getTextureFile().empty();
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(&node))
        return !sprite->getTextureName().empty();
    if (auto* box = dynamic_cast<const engine::Layout*>(&node))
        return !box->getBackGroundImage().empty();
    return false;
}

// The clear picture the layouts give a touch mask or a tap area: it draws nothing.
constexpr std::string_view kFitClearPicture = "ui_transparent.png";

// What a node draws over what was drawn before it, hiding it: a picture, a control's picture, a
// bar, a panel in a colour, at any opacity but none.
bool fitHides(const engine::Node& node) {
    if (node.getDisplayedOpacity() == 0) return false;
    if (auto* image = dynamic_cast<const engine::ImageView*>(&node))
        if (image->getTextureFile() == kFitClearPicture) return false;
    if (fitIsPicture(node)) return true;
    if (auto* button = dynamic_cast<const engine::Button*>(&node))
        return !button->getNormalTexture().empty() &&
               button->getNormalTexture() != kFitClearPicture;
    if (auto* bar = dynamic_cast<const engine::LoadingBar*>(&node))
        return !bar->getTextureFile().empty();
    if (auto* box = dynamic_cast<const engine::Layout*>(&node))
        return box->getBackGroundColorType() != engine::Layout::BackGroundColorType::None &&
               box->getBackGroundColorOpacity() > 0;
    return false;
}

// Whether what a node draws hides what lies under it whole: a mask's dim colour does not.
bool fitIsOpaque(const engine::Node& node) {
    if (node.getDisplayedOpacity() < 255) return false;
    auto* box = dynamic_cast<const engine::Layout*>(&node);
    return !box || !box->getBackGroundImage().empty() || box->getBackGroundColorOpacity() == 255;
}

// The colour a panel is drawn in, when it is drawn in one colour.
bool fitPanelColour(const engine::Node& node, engine::Color3B& colour) {
    auto* box = dynamic_cast<const engine::Layout*>(&node);
    if (!box || box->getBackGroundColorType() != engine::Layout::BackGroundColorType::Solid ||
        !box->getBackGroundImage().empty())
        return false;
    colour = box->getBackGroundColor();
    return true;
}

// The colour a label's letters are drawn in.
bool fitTextColour(const engine::Node& node, engine::Color3B& colour) {
    if (auto* t = dynamic_cast<const engine::Text*>(&node)) {
        const engine::Color4B c = t->getTextColor();
        colour = {c.r, c.g, c.b};
        return true;
    }
    if (dynamic_cast<const engine::TextBMFont*>(&node)) {
        colour = node.getColor();
        return true;
    }
    return false;
}

// Where a label's laid-out lines stand in its box `box` (a label given a box of its own aligns
// its lines in it), as far as the box shows them.
engine::Rect fitInkOf(const engine::Node& node, const engine::Rect& box) {
    auto* t = dynamic_cast<const engine::Text*>(&node);
    const engine::Size size = node.getContentSize();
    if (!t || size.width <= 0 || size.height <= 0) return box;
    const engine::Size lines = t->getVirtualRendererSize();
    const float w = box.size.width * std::min(1.0f, lines.width / size.width);
    const float h = box.size.height * std::min(1.0f, lines.height / size.height);
    float x = box.getMinX(), y = box.getMaxY() - h;
    if (t->getTextHorizontalAlignment() == engine::TextHAlignment::Center)
        x += (box.size.width - w) / 2;
    if (t->getTextHorizontalAlignment() == engine::TextHAlignment::Right) x += box.size.width - w;
    if (t->getTextVerticalAlignment() == engine::TextVAlignment::Center)
        y -= (box.size.height - h) / 2;
    if (t->getTextVerticalAlignment() == engine::TextVAlignment::Bottom) y = box.getMinY();
    return engine::Rect(x, y, w, h);
}

// Whether a control names itself: a title, or a shown text of its own below it.
bool fitHasOwnCaption(const engine::Node& node) {
    if (auto* button = dynamic_cast<const engine::Button*>(&node))
        if (!fitIsBlank(button->getTitleText())) return true;
    for (const engine::NodePtr& child : node.getTreeChildren()) {
        if (!child->isVisible()) continue;
        if (fitIsText(*child) && !fitIsBlank(PageProbe::textOf(child.get()))) return true;
        if (fitHasOwnCaption(*child)) return true;
    }
    return false;
}

bool fitIsWithin(const engine::Node* node, const engine::Node* ancestor) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (at == ancestor) return true;
    return false;
}

bool fitCoversTheScreen(const engine::Rect& box) {
    const engine::Size s = engine::Director::instance().getVisibleSize();
    return FitInside(engine::Rect(0, 0, s.width, s.height), box);
}

// Where `box` (world points of `node`) stands on the screen: a part of the map stands where its
// camera shows it; a page's world is the screen.
engine::Rect fitOnScreen(const engine::Node& node, const engine::Rect& box) {
    const engine::Vec2 a =
        engine::TouchDispatcher::screenPointOf(&node, {box.getMinX(), box.getMinY()});
    const engine::Vec2 b =
        engine::TouchDispatcher::screenPointOf(&node, {box.getMaxX(), box.getMaxY()});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// Whether two boxes share more than a line (lines that only touch do not overlap).
bool fitOverlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouch = 1;
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kTouch &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kTouch;
}

// A widget of the page as it is shown, for the rules over the whole page.
struct FitShown {
    engine::Node* node;
    std::string path;
    engine::Rect box;  // in world points, the part its clipping ancestors leave in sight
    size_t order = 0;  // its place in the drawing: a later one is drawn above
};

// Calls `pair(i, j)` for each pair of `a` and `b` whose boxes overlap (each pair of `a` once,
// i < j, when `b` is `a`): a sweep along x, so a page of many texts costs no pair for each.
template <typename Pair>
void fitEachOverlap(const std::vector<FitShown>& a, const std::vector<FitShown>& b, Pair pair) {
    struct Edge {
        float x;
        bool fromA;
        size_t at;
    };
    const bool same = &a == &b;
    std::vector<Edge> edges;
    edges.reserve(a.size() + (same ? 0 : b.size()));
    for (size_t i = 0; i < a.size(); ++i) edges.push_back({a[i].box.getMinX(), true, i});
    if (!same)
        for (size_t i = 0; i < b.size(); ++i) edges.push_back({b[i].box.getMinX(), false, i});
    std::sort(edges.begin(), edges.end(),
              [](const Edge& l, const Edge& r) { return l.x != r.x ? l.x < r.x : l.at < r.at; });
    std::vector<size_t> openA, openB;  // what began left of the edge and may still reach it
    auto prune = [](std::vector<size_t>& open, const std::vector<FitShown>& of, float x) {
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [&](size_t k) { return of[k].box.getMaxX() < x; }),
                   open.end());
    };
    for (const Edge& e : edges) {
        prune(openA, a, e.x);
        if (!same) prune(openB, b, e.x);
        const FitShown& it = e.fromA ? a[e.at] : b[e.at];
        if (same) {
            for (size_t k : openA)
                if (fitOverlap(a[k].box, it.box)) pair(std::min(k, e.at), std::max(k, e.at));
            openA.push_back(e.at);
        } else if (e.fromA) {
            for (size_t k : openB)
                if (fitOverlap(it.box, b[k].box)) pair(e.at, k);
            openA.push_back(e.at);
        } else {
            for (size_t k : openA)
                if (fitOverlap(a[k].box, it.box)) pair(k, e.at);
            openB.push_back(e.at);
        }
    }
}

// A widget's box in world points; one of no size is the point its anchor stands on.
engine::Rect fitBoxOf(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    if (s.width > 0 && s.height > 0) return node.getWorldBoundingBox();
    const engine::Vec2 p = node.getWorldPosition();
    return engine::Rect(p.x, p.y, 0, 0);
}

// What a player's eye and finger meet on a control: its middle, where its picture and caption
// stand and where a tap aims. A mark or badge over a corner leaves it, a panel laid over the
// control hides it. Each control's middle (of its whole box, scrolled in or not) as a box of 3.
std::vector<FitShown> fitMiddles(const std::vector<FitShown>& controls) {
    std::vector<FitShown> out = controls;
    for (FitShown& c : out) {
        const engine::Rect box = fitBoxOf(*c.node);
        c.box = engine::Rect(box.getMidX() - 1.5f, box.getMidY() - 1.5f, 3, 3);
    }
    return out;
}

std::string fitLabel(const engine::Node& node) {
    if (node.getTag() != engine::kInvalidTag) return std::to_string(node.getTag());
    if (!node.getName().empty()) return node.getName();
    return "*";
}

// A scroll view's content is larger than its view by design: it is held to nothing but the
// view's clip, and what it holds to the content's box.
bool fitIsScrollContent(const engine::Node& parent, const engine::Node& child) {
    auto* scroll = dynamic_cast<const engine::ScrollView*>(&parent);
    return scroll && &child == scroll->getInnerContainer();
}

class FitWalk {
  public:
    FitWalk(engine::Widget& page, const FitOptions& options) : page_(page), options_(options) {}

    std::vector<FitFailure> run() {
        gatherAll();
        if (options_.texts) checkOverlaps();
        if (options_.texts) checkDropDownGround();
        if (options_.texts) checkDrawOrder();
        if (options_.texts) checkControlsDrawOrder();
        if (options_.texts) checkUnseen();
        if (options_.texts && options_.blanks) checkBlanks();
        if (options_.pressable) checkTaps();
        return failures_;
    }

    // Walks the page, keeping what the rules over the whole page read.
    void gatherAll() {
        constexpr float kAll = 1e9f;
        const engine::Rect all(-kAll, -kAll, 2 * kAll, 2 * kAll);
        walk(page_, "", all, all, nullptr);
        setDropDownAside();
    }
    const std::vector<FitShown>& inks() const { return inks_; }
    const std::vector<FitShown>& controls() const { return buttons_; }
    const std::vector<FitShown>& hiders() const { return hiders_; }
    const std::vector<bool>& centresInSight() const { return centreInSight_; }

  private:
    // A drop-down open on the page stands over the page as a page stands over another: its
    // catcher, a control over the whole screen that closes it, is drawn after some of the page's
    // texts or controls, and a list after the catcher. What the page drew before the catcher
    // (its containers aside) lies under the open drop-down: the player reads and presses the
    // drop-down, so the page below is held only to show nowhere through it.
    void noteDropDown(engine::Node& node, size_t order) {
        auto* w = dynamic_cast<engine::Widget*>(&node);
        if (catcher_) {
            dropList_ = dropList_ || dynamic_cast<engine::ScrollView*>(&node);
        } else if (w && fitIsButton(*w) && w->isTouchEnabled() && firstShown_ < order &&
                   fitCoversTheScreen(fitBoxOf(node))) {
            catcher_ = &node;
            catcherOrder_ = order;
        } else if (&node != &page_ && FitIsTextOrButton(node)) {
            firstShown_ = std::min(firstShown_, order);
        }
    }

    bool underDropDown(const FitShown& s) const {
        return s.order < catcherOrder_ && !fitIsWithin(catcher_, s.node);
    }

    // Once the page is walked: what lies under an open drop-down leaves what the rules read,
    // its texts kept apart to hold the drop-down's ground.
    void setDropDownAside() {
        if (!catcher_ || !dropList_) {
            catcher_ = nullptr;
            for (const FitShown& s : seen_) see(*s.node);
            return;
        }
        const auto aside = [&](std::vector<FitShown>& of, std::vector<bool>* along = nullptr) {
            size_t kept = 0;
            for (size_t i = 0; i < of.size(); ++i) {
                if (underDropDown(of[i])) continue;
                if (along) (*along)[kept] = (*along)[i];
                of[kept++] = of[i];
            }
            of.resize(kept);
            if (along) along->resize(kept);
        };
        for (size_t i = 0; i < texts_.size(); ++i)
            if (underDropDown(texts_[i])) coveredInks_.push_back(inks_[i]);
        aside(texts_);
        aside(inks_);
        aside(buttons_, &centreInSight_);
        aside(blanks_);
        aside(pictures_);
        aside(seen_);
        for (const FitShown& s : seen_) see(*s.node);
        size_t kept = 0;
        for (size_t i = 0; i < failures_.size(); ++i) {
            if (failedAt_[i] < catcherOrder_ && !fitIsWithin(catcher_, failedNode_[i])) continue;
            failures_[kept] = failures_[i];
            failedAt_[kept] = failedAt_[i];
            failedNode_[kept++] = failedNode_[i];
        }
        failures_.resize(kept);
    }

    // `clip` is what the clipping ancestors leave in sight, `frameClip` what those of them that
    // do not scroll leave; `sizedParent` the nearest ancestor with a size (a plain node groups,
    // it has no box), nullptr for what needs none.
    void walk(engine::Node& node, const std::string& path, engine::Rect clip,
              engine::Rect frameClip, const engine::Node* sizedParent) {
        if (!node.isVisible()) return;
        const size_t order = drawn_++;
        orderOf_[&node] = order;
        const engine::Rect box = fitBoxOf(node);
        auto* widget = dynamic_cast<engine::Widget*>(&node);
        engine::Rect shown = box;
        const bool inSight = fitClipTo(shown, clip);
        walking_ = {&node, order};
        noteDropDown(node, order);
        if (&node != &page_) {
            if (widget) check(*widget, path, box, shown, sizedParent, inSight);
            gather(node, path, box, shown, clip, inSight, order);
            if (options_.texts) checkFramed(node, path, box, frameClip);
        } else if (fitHides(node)) {
            hiders_.push_back({&node, "/", box, order});  // the page's own ground
        }

        const engine::Size size = node.getContentSize();
        const engine::Node* parentForChildren =
            size.width > 0 && size.height > 0 ? &node : sizedParent;
        const engine::Rect nowhere(-1e10f, -1e10f, 0, 0);  // nothing below is in sight
        const bool scroll = dynamic_cast<engine::ScrollView*>(&node) != nullptr;
        if (widget && widget->isClippingEnabled() && !fitClipTo(clip, box)) clip = nowhere;
        if (widget && widget->isClippingEnabled() && !scroll && !fitClipTo(frameClip, box))
            frameClip = nowhere;
        for (const engine::NodePtr& child : node.getTreeChildren()) {
            walk(*child, path + "/" + FitChildLabel(node, *child), clip, frameClip,
                 fitIsScrollContent(node, *child) ? nullptr : parentForChildren);
        }
        walking_ = {&node, order};
        if (options_.texts && inSight) checkCaptions(node, path);
        walking_ = {nullptr, SIZE_MAX};
    }

    // Keeps what the rules over the whole page read: the texts, the controls and the pictures
    // shown (a text out of its view's sight is still a label the player scrolls to).
    void gather(engine::Node& node, const std::string& path, const engine::Rect& box,
                const engine::Rect& shown, const engine::Rect& clip, bool inSight, size_t order) {
        if (fitIsText(node)) {
            if (fitIsBlank(PageProbe::textOf(&node))) {
                if (!fitHoldsText(node) && !fitDrawsPictureRun(node))
                    blanks_.push_back({&node, path, inSight ? shown : box, order});
                else if (inSight)
                    seen_.push_back({&node, path, box, order});
            } else if (inSight) {
                texts_.push_back({&node, path, shown, order});
                seen_.push_back({&node, path, box, order});
                engine::Rect ink = fitInkOf(node, box);
                if (!fitClipTo(ink, shown))
                    ink = engine::Rect(shown.getMidX(), shown.getMidY(), 0, 0);
                inks_.push_back({&node, path, ink, order});
            }
        }
        if (!inSight) return;
        if (fitIsButton(node)) seen_.push_back({&node, path, box, order});
        if (fitIsPicture(node)) pictures_.push_back({&node, path, shown, order});
        if (fitHides(node)) hiders_.push_back({&node, path, shown, order});
        auto* w = dynamic_cast<engine::Widget*>(&node);
        // A control the player presses; a backdrop that closes the page lies behind everything.
        if (w && fitIsButton(*w) && w->isTouchEnabled() && !fitCoversTheScreen(box)) {
            buttons_.push_back({&node, path, shown, order});
            centreInSight_.push_back(clip.containsPoint({box.getMidX(), box.getMidY()}));
        }
    }

    void see(const engine::Node& node) {
        if (options_.seen && node.getLayoutNode() >= 0)
            options_.seen->push_back(node.getLayoutNode());
    }

    void check(engine::Widget& w, const std::string& path, const engine::Rect& box,
               const engine::Rect& shown, const engine::Node* sizedParent, bool inSight) {
        if (sizedParent) {
            const engine::Rect parent = fitBoxOf(*sizedParent);
            if (!FitInside(box, parent))
                fail(path, FitFault::OutsideParent,
                     FitDescribe(box) + " in " + FitDescribe(parent));
        }
        if (!inSight) return;
        const engine::Size s = engine::Director::instance().getVisibleSize();
        const engine::Rect onScreen = fitOnScreen(w, shown);
        if (!FitInside(onScreen, engine::Rect(0, 0, s.width, s.height)))
            fail(path, FitFault::OffScreen, FitDescribe(onScreen));
        // A backdrop that closes the page takes the taps around the page's panel, which covers
        // its middle by design: it must take a tap at one of its corners.
        if (options_.pressable && fitIsButton(w) && w.isTouchEnabled() && w.isEnabled() &&
            fitCoversTheScreen(box) && !FitTapAtACornerReaches(w, box))
            fail(path, FitFault::NotPressable, "no corner of the backdrop takes a tap");
        for (const std::string& text : fitShownTexts(w)) {
            if (fitIsRawKey(text)) fail(path, FitFault::RawKey, "\"" + text + "\"");
        }
        if (options_.texts) {
            checkText(w, path);
            checkValue(w, path);
        }
    }

    // What a text shows is a value a player reads: no placeholder left unfilled, no number
    // gone wrong, no negative zero, no timer running at zero, and where every number is seeded
    // above 0, none shown as 0.
    void checkValue(engine::Widget& w, const std::string& path) {
        for (const std::string& text : fitShownTexts(w)) {
            if (std::string why = FitValueFault(text); !why.empty())
                fail(path, FitFault::BadValue, "\"" + text + "\": " + why);
        }
        if (options_.zeros)
            if (std::string zero = FitZeroShown(PageProbe::textOf(&w)); !zero.empty())
                fail(path, FitFault::ZeroValue, "\"" + PageProbe::textOf(&w) + "\" shows " + zero);
        if (FitTimerRunsAtZero(w))
            fail(path, FitFault::TimerAtZero,
                 "\"" + PageProbe::textOf(&w) + "\" counts down from nothing");
    }

    // The laid-out lines against the box they are drawn in.
    void checkText(engine::Widget& w, const std::string& path) {
        const std::string shown = PageProbe::textOf(&w);
        if (shown.empty()) return;
        const engine::Size box = w.getContentSize();
        engine::Size laidOut;
        if (auto* b = dynamic_cast<engine::Button*>(&w)) {
            laidOut = engine::text::measure(b->getTitleText(), b->getTitleFontSize());
            laidOut.height = std::min(laidOut.height, box.height);  // a title stands on one line
        } else if (fitIsText(w)) {
            laidOut = w.getVirtualRendererSize();
        } else {
            return;
        }
        const std::string quoted = "\"" + shown + "\"";
        if (dynamic_cast<engine::RichText*>(&w) && (box.width <= 0 || box.height <= 0)) {
            fail(path, FitFault::EmptyBox, quoted + " in a box of no size");
        } else if (laidOut.width > box.width + kFitSlack ||
                   laidOut.height > box.height + kFitSlack) {
            auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
            fail(path, FitFault::TextOverflow,
                 quoted + " lays out " + n(laidOut.width) + " x " + n(laidOut.height) + " in " +
                     n(box.width) + " x " + n(box.height));
        }
    }

    static std::string quote(const FitShown& s) {
        return "\"" + PageProbe::textOf(s.node) + "\" " + FitDescribe(s.box);
    }

    // Whether `button` is the backdrop of a panel that holds `text`: drawn before the panel, it
    // lies under the whole of it (a close area or a row's tap area behind the row's content).
    bool isBackdropOf(const FitShown& button, const FitShown& text) const {
        for (const engine::Node* at = text.node->getParent(); at && !fitIsWithin(button.node, at);
             at = at->getParent()) {
            const engine::Size size = at->getContentSize();
            const auto drawn = orderOf_.find(at);
            if (size.width > 0 && size.height > 0 && drawn != orderOf_.end() &&
                drawn->second > button.order && FitInside(fitBoxOf(*at), button.box))
                return true;
        }
        return false;
    }

    // Whatever their parents: no two shown texts over each other, and no text over a control
    // it does not caption. A caption is the button's child, or, for a button with no caption of
    // its own, lies inside its box in a branch of the button's own parent (its sibling, or a
    // sibling panel's text placed on it: a bubble's message on the bubble's tap area); a text of
    // another panel on it, or a second text on a captioned one, names something else. A panel's
    // backdrop and a layer that lets touches through are no controls its texts stand on.
    void checkOverlaps() {
        fitEachOverlap(texts_, texts_, [&](size_t i, size_t j) {
            fail(texts_[i].path, FitFault::TextOverlap,
                 quote(texts_[i]) + " under " + quote(texts_[j]) + " at " + texts_[j].path);
        });
        fitEachOverlap(texts_, buttons_, [&](size_t t, size_t b) {
            const FitShown& text = texts_[t];
            const FitShown& button = buttons_[b];
            // A layer that lets touches through to what lies below is no control to caption.
            auto* control = dynamic_cast<const engine::Widget*>(button.node);
            if (!control->isSwallowTouches() || fitIsWithin(text.node, button.node) ||
                (fitIsWithin(text.node, button.node->getParent()) &&
                 FitInside(text.box, button.box) && !fitHasOwnCaption(*button.node)) ||
                isBackdropOf(button, text))
                return;
            fail(text.path, FitFault::TextOverButton,
                 quote(text) + " over " + qorex::DescribeWidget(button.node) + " at " +
                     button.path + " " + FitDescribe(button.box) + ", which it does not caption");
        });
    }

    // An open drop-down draws its own ground under what it shows: no text of the page below
    // shows under its texts and controls where nothing opaque is drawn between.
    void checkDropDownGround() {
        std::vector<FitShown> over = inks_;
        over.insert(over.end(), buttons_.begin(), buttons_.end());
        std::set<std::string> named;  // each of the drop-down's widgets once
        fitEachOverlap(coveredInks_, over, [&](size_t u, size_t o) {
            engine::Rect both = coveredInks_[u].box;
            fitClipTo(both, over[o].box);
            for (const FitShown& h : hiders_)
                if (h.order > catcherOrder_ && h.order <= over[o].order && FitInside(both, h.box) &&
                    fitIsOpaque(*h.node))
                    return;
            if (!named.insert(over[o].path).second) return;
            fail(over[o].path, FitFault::ShowsThrough,
                 "\"" + PageProbe::textOf(coveredInks_[u].node) + "\" of the page below its " +
                     "drop-down (" + coveredInks_[u].path + ") shows under " +
                     qorex::DescribeWidget(over[o].node) + " " + FitDescribe(over[o].box) +
                     ": the drop-down draws nothing under it");
        });
    }

    // A shown label shows something, and a shown control has a caption or a picture.
    void checkBlanks() {
        for (const FitShown& b : blanks_)
            fail(b.path, FitFault::BlankText,
                 "a shown label with nothing in it, " + FitDescribe(b.box));
        std::vector<bool> named(buttons_.size());
        // What stands on a control: its centre lies in the control's box.
        auto stands = [&](const std::vector<FitShown>& on) {
            std::vector<FitShown> centres = on;
            for (FitShown& c : centres)
                c.box = engine::Rect(c.box.getMidX() - 1.5f, c.box.getMidY() - 1.5f, 3, 3);
            fitEachOverlap(centres, buttons_, [&](size_t, size_t b) { named[b] = true; });
        };
        stands(texts_);
        stands(pictures_);
        stands(blanks_);  // a caption left blank is the fault of that label
        for (size_t b = 0; b < buttons_.size(); ++b) {
            const auto* button = dynamic_cast<const engine::Button*>(buttons_[b].node);
            // A control its view shows only an edge of (a row half scrolled out) is read when
            // the player scrolls it in: its caption may lie out of sight with its centre.
            if (named[b] || !button || !centreInSight_[b] || !fitIsBlank(button->getTitleText()) ||
                !button->getNormalTexture().empty())
                continue;
            fail(buttons_[b].path, FitFault::BareButton,
                 "a control with neither caption nor picture, " + FitDescribe(buttons_[b].box));
        }
    }

    // A tap at the centre of each shown control, and of each text that stands on one, reaches
    // that control through the touch dispatcher (asked, not touched).
    void checkTaps() {
        for (size_t b = 0; b < buttons_.size(); ++b) {
            auto* w = dynamic_cast<engine::Widget*>(buttons_[b].node);
            if (!w->isEnabled() || !centreInSight_[b]) continue;
            const std::string why = PageProbe::whyNotPressable(w);
            if (why.empty()) continue;
            fail(buttons_[b].path,
                 why.rfind("it is covered by", 0) == 0 ? FitFault::TapAstray
                                                       : FitFault::NotPressable,
                 why);
        }
        if (!options_.texts) return;
        // The control a text stands on: the smallest one under its centre.
        std::vector<int> on(texts_.size(), -1);
        fitEachOverlap(texts_, buttons_, [&](size_t t, size_t b) {
            const engine::Rect& box = buttons_[b].box;
            if (!box.containsPoint({texts_[t].box.getMidX(), texts_[t].box.getMidY()})) return;
            auto* w = dynamic_cast<engine::Widget*>(buttons_[b].node);
            if (!w->isEnabled() || !centreInSight_[b]) return;
            const auto area = [](const engine::Rect& r) { return r.size.width * r.size.height; };
            if (on[t] < 0 || area(box) < area(buttons_[on[t]].box)) on[t] = static_cast<int>(b);
        });
        engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
        for (size_t t = 0; t < texts_.size(); ++t) {
            if (on[t] < 0) continue;
            const FitShown& text = texts_[t];
            const engine::Node* meant = buttons_[on[t]].node;
            const std::vector<engine::NodePtr> takers =
                touches.takersAt(engine::TouchDispatcher::screenPointOf(
                    text.node, {text.box.getMidX(), text.box.getMidY()}));
            if (std::any_of(takers.begin(), takers.end(),
                            [&](const engine::NodePtr& n) { return fitIsWithin(meant, n.get()); }))
                continue;
            fail(text.path, FitFault::TapAstray,
                 "a tap on " + quote(text) + " reaches " +
                     (takers.empty() ? std::string("nothing")
                                     : qorex::DescribeWidget(takers.back().get())) +
                     ", not " + qorex::DescribeWidget(meant) + " it stands on");
        }
    }

    // A label drawn over a sibling button is that button's caption. Two over one button while
    // a sibling button of its size has none: one of them names the other button (a tab's
    // caption over its neighbour). The page places its buttons' sibling captions in the
    // buttons' order: a caption over an earlier button than the caption before it names the
    // other one (two tabs' captions swapped).
    void checkCaptions(engine::Node& parent, const std::string& path) {
        std::vector<std::pair<engine::Node*, engine::Rect>> texts;
        for (const engine::NodePtr& child : parent.getTreeChildren()) {
            if (!child->isVisible() || !fitIsText(*child) || PageProbe::textOf(child.get()).empty())
                continue;
            texts.push_back({child.get(), fitBoxOf(*child)});
        }
        struct Over {
            engine::Node* button;
            engine::Rect box;
            std::vector<engine::Node*> captions;
        };
        std::vector<Over> buttons;
        for (const engine::NodePtr& child : parent.getTreeChildren()) {
            if (!child->isVisible() || !dynamic_cast<engine::Button*>(child.get())) continue;
            Over o{child.get(), fitBoxOf(*child), {}};
            for (const auto& [text, box] : texts)
                if (o.box.containsPoint({box.getMidX(), box.getMidY()})) o.captions.push_back(text);
            buttons.push_back(std::move(o));
        }
        std::pair<size_t, engine::Node*> before = {0, nullptr};  // a caption's button, the caption
        for (const auto& [text, box] : texts) {
            size_t at = 0;
            while (at < buttons.size() &&
                   !buttons[at].box.containsPoint({box.getMidX(), box.getMidY()}))
                ++at;
            if (at == buttons.size()) continue;
            if (before.second && at < before.first)
                fail(path + "/" + fitLabel(*text), FitFault::CaptionAstray,
                     "\"" + PageProbe::textOf(text) + "\" over button " + path + "/" +
                         fitLabel(*buttons[at].button) + ", though it comes after \"" +
                         PageProbe::textOf(before.second) + "\" over button " + path + "/" +
                         fitLabel(*buttons[before.first].button));
            before = {at, text};
        }
        for (const Over& crowded : buttons) {
            if (crowded.captions.size() < 2) continue;
            const auto bare = std::find_if(buttons.begin(), buttons.end(), [&](const Over& o) {
                return o.captions.empty() && o.box.size.width == crowded.box.size.width &&
                       o.box.size.height == crowded.box.size.height;
            });
            if (bare == buttons.end()) continue;
            fail(path + "/" + fitLabel(*crowded.captions.back()), FitFault::CaptionAstray,
                 "\"" + PageProbe::textOf(crowded.captions.front()) + "\" and \"" +
                     PageProbe::textOf(crowded.captions.back()) + "\" over button " + path + "/" +
                     fitLabel(*crowded.button) + ", none over button " + path + "/" +
                     fitLabel(*bare->button));
        }
    }

    // No text lies under a picture or panel drawn after it.
    void checkDrawOrder() {
        fitEachOverlap(inks_, hiders_, [&](size_t t, size_t h) {
            if (hiders_[h].order < inks_[t].order) return;
            fail(inks_[t].path, FitFault::TextUnderPicture,
                 quote(inks_[t]) + " under " + qorex::DescribeWidget(hiders_[h].node) + " at " +
                     hiders_[h].path + " " + FitDescribe(hiders_[h].box) + ", drawn after it");
        });
    }

    // No control lies with its middle under a picture or panel drawn after it that is not its
    // own (its picture, icon or caption drawn on it) and not one the player sees through.
    void checkControlsDrawOrder() {
        const std::vector<FitShown> middles = fitMiddles(buttons_);
        fitEachOverlap(middles, hiders_, [&](size_t b, size_t h) {
            const FitShown& over = hiders_[h];
            if (!centreInSight_[b] || over.order < buttons_[b].order ||
                fitIsWithin(over.node, buttons_[b].node) || !fitIsOpaque(*over.node))
                return;
            fail(buttons_[b].path, FitFault::ControlCovered,
                 qorex::DescribeWidget(buttons_[b].node) + " " + FitDescribe(buttons_[b].box) +
                     " under " + qorex::DescribeWidget(over.node) + " at " + over.path + " " +
                     FitDescribe(over.box) + ", drawn after it over its middle");
        });
    }

    // A shown text is drawn where the player sees it: not at opacity 0, not in the colour of the
    // panel it is drawn on.
    void checkUnseen() {
        std::vector<int> ground(inks_.size(), -1);  // the last thing drawn under its middle
        std::vector<FitShown> middles = inks_;
        for (FitShown& m : middles)
            m.box = engine::Rect(m.box.getMidX() - 1.5f, m.box.getMidY() - 1.5f, 3, 3);
        fitEachOverlap(middles, hiders_, [&](size_t t, size_t h) {
            if (hiders_[h].order >= inks_[t].order) return;
            if (ground[t] < 0 || hiders_[h].order > hiders_[ground[t]].order)
                ground[t] = static_cast<int>(h);
        });
        for (size_t t = 0; t < inks_.size(); ++t) {
            const engine::Node& text = *inks_[t].node;
            if (text.getDisplayedOpacity() == 0)
                fail(inks_[t].path, FitFault::ZeroOpacity, quote(texts_[t]) + " at opacity 0");
            engine::Color3B letters, panel;
            if (ground[t] >= 0 && fitTextColour(text, letters) &&
                fitPanelColour(*hiders_[ground[t]].node, panel) && letters == panel)
                fail(inks_[t].path, FitFault::GroundColour,
                     quote(texts_[t]) + " in the colour of the panel " + hiders_[ground[t]].path +
                         " it is drawn on");
        }
    }

    // A frame that clips (not a scroll view, which the player scrolls) leaves some of a shown
    // text in sight.
    void checkFramed(const engine::Node& node, const std::string& path, const engine::Rect& box,
                     const engine::Rect& frameClip) {
        if (!fitIsText(node) || fitIsBlank(PageProbe::textOf(&node)) || box.size.width <= 0 ||
            box.size.height <= 0)
            return;
        engine::Rect left = box;
        if (fitClipTo(left, frameClip) && left.size.width > kFitSlack &&
            left.size.height > kFitSlack)
            return;
        fail(path, FitFault::ClippedAway,
             "\"" + PageProbe::textOf(&node) + "\" " + FitDescribe(box) +
                 ": the frames that clip it leave nothing of it in sight");
    }

    void fail(const std::string& path, FitFault fault, std::string detail) {
        failures_.push_back({path.empty() ? "/" : path, fault, std::move(detail)});
        failedNode_.push_back(walking_.first);
        failedAt_.push_back(walking_.second);
    }

    engine::Widget& page_;
    FitOptions options_;
    std::vector<FitFailure> failures_;
    std::vector<FitShown> texts_;      // shown in sight with something in them
    std::vector<FitShown> blanks_;     // shown with nothing in them
    std::vector<FitShown> buttons_;    // controls shown in sight, backdrops aside
    std::vector<bool> centreInSight_;  // of each of buttons_
    std::vector<FitShown> pictures_;
    std::vector<FitShown> inks_;    // of each of texts_, where its lines are drawn in sight
    std::vector<FitShown> hiders_;  // what hides what was drawn before it (fitHides)
    std::vector<const engine::Node*> failedNode_;  // of each of failures_, what the walk was at
    std::vector<size_t> failedAt_;                 // and its place in the drawing
    std::pair<const engine::Node*, size_t> walking_ = {nullptr, SIZE_MAX};
    std::vector<FitShown> seen_;             // the texts and controls shown, for options_.seen
    std::vector<FitShown> coveredInks_;      // the texts of the page under an open drop-down
    const engine::Node* catcher_ = nullptr;  // an open drop-down's catcher
    size_t catcherOrder_ = SIZE_MAX;
    size_t firstShown_ = SIZE_MAX;  // the first text or control drawn
    bool dropList_ = false;         // a list drawn after the catcher
    size_t drawn_ = 0;
    std::unordered_map<const engine::Node*, size_t> orderOf_;
};

// Walks the shown page beside a fresh copy of its layout, child by child while both hold the
// same tag there (what the code added or took away is left alone).
void fitEmptyWalk(const engine::Node& shown, const engine::Node& fresh, const std::string& path,
                  std::vector<FitFailure>& out) {
    if (!shown.isVisible()) return;
    const bool label = fitIsText(fresh) || dynamic_cast<const engine::Button*>(&fresh);
    if (label && !PageProbe::textOf(&fresh).empty() && PageProbe::textOf(&shown).empty())
        out.push_back(
            {path, FitFault::EmptyText, "the layout gives \"" + PageProbe::textOf(&fresh) + "\""});
    const auto& a = shown.getTreeChildren();
    const auto& b = fresh.getTreeChildren();
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i]->getTag() != b[i]->getTag() || a[i]->getName() != b[i]->getName()) break;
        fitEmptyWalk(*a[i], *b[i], path + "/" + fitLabel(*a[i]), out);
    }
}

void fitSetString(engine::Node& node, std::string text) {
    if (auto* label = dynamic_cast<engine::Text*>(&node)) label->setString(std::move(text));
    if (auto* label = dynamic_cast<engine::TextBMFont*>(&node)) label->setString(std::move(text));
}

void fitSetPieces(engine::RichText& rich, const std::vector<engine::RichElement>& pieces) {
    rich.removeAllElements();
    for (const engine::RichElement& e : pieces) rich.pushBackElement(e);
}

// Read at 0,0 a map layer's widgets stand off the screen and its taps go astray; each still lies
// inside its own parent.
const std::vector<FitFault> kFitPlaced = {FitFault::OffScreen, FitFault::NotPressable,
                                          FitFault::TapAstray};
// A layer the code moves onto the map thing it belongs to (a tile, a building, a soldier): read,
// it stands around the screen's corner, which is that thing's point.
constexpr const char* kFitOnTheMap =
    "moved by the code onto the map thing it marks (a tile, a building, a soldier): as read it "
    "stands around 0,0, the point of that thing";
constexpr const char* kFitOnItsCorner =
    "the code sets the ring's panel on its parent's corner, the building's point, and the panel "
    "stands centred around it";
constexpr const char* kFitOnTheRim =
    "the ring's top buttons stand on the ring's rim, over its frame's upper edge";
constexpr const char* kFitUnderTheGrid =
    "the teleport's line, cost and button stand under the grid of tiles, on the map below the "
    "city's new place";

}  // namespace

const std::vector<FitException>& FitExceptions() {
    static const std::vector<FitException> table = {
        {"ui_newcitymenu", "/", kFitPlaced, kFitOnTheMap},
        {"ui_newcitymenu", "/64/309$", {FitFault::OutsideParent}, kFitOnTheRim},
        {"ui_newcitymenu", "/64/313$", {FitFault::OutsideParent}, kFitOnTheRim},
        {"ui_newcitymenu", "/64/310$", {FitFault::OutsideParent}, kFitOnTheRim},
        {"ui_newcitymenu", "/64/311$", {FitFault::OutsideParent}, kFitOnTheRim},
        {"ui_teleport", "/178", kFitPlaced, kFitOnTheMap},
        {"ui_teleport", "/178$", {FitFault::OutsideParent}, kFitOnTheMap},
        {"ui_teleport", "/178/99", {FitFault::OutsideParent}, kFitUnderTheGrid},
        {"ui_teleport", "/178/100", {FitFault::OutsideParent}, kFitUnderTheGrid},
        {"ui_teleport", "/178/197", {FitFault::OutsideParent}, kFitUnderTheGrid},
        {"ui_teleport", "/178/282", {FitFault::OutsideParent}, kFitUnderTheGrid},
        {"ui_teleport", "/178/283", {FitFault::OutsideParent}, kFitUnderTheGrid},
        {"UI/BuildingFuncNewMenu.csb", "/", kFitPlaced, kFitOnTheMap},
        {"UI/BuildingFuncNewMenu.csb", "/1000$", {FitFault::OutsideParent}, kFitOnItsCorner},
        {"UI/BuildingFuncNewMenu.csb", "/1000/64$", {FitFault::OutsideParent}, kFitOnItsCorner},
        {"UI/BuildingFuncNewMenu.csb", "/1000/64/23$", {FitFault::OutsideParent}, kFitOnItsCorner},
        {"UI/BuildingProgress", "/", kFitPlaced, kFitOnTheMap},
        {"UI/Map_Rebel", "/", kFitPlaced, kFitOnTheMap},
        {"UI/Map_ui", "/364", kFitPlaced, kFitOnTheMap},
        {"UI/Map_ui",
         "/364/117",
         {FitFault::OutsideParent},
         "the level badge stands before the name plate by design"},
        {"UI/Map_ui",
         "/364/118",
         {FitFault::OutsideParent},
         "the level badge stands before the name plate by design"},
        {"UI/SkillSpeakUp", "/", kFitPlaced, kFitOnTheMap},
        {"UI/SkillSpeakDown", "/", kFitPlaced, kFitOnTheMap},
        {"ui_mainmenubar",
         "/55",
         {FitFault::OutsideParent},
         "the top strip's head, shield, gift and VIP buttons hang below its lower edge and the "
         "progress rows (52) lie under it, by design; they are held to the screen"},
        {"ui_mainmenubar",
         "/230/415/416/417",
         {FitFault::OutsideParent},
         "the help-all count badge sits over its button's corner by design"},
    };
    return table;
}

bool FitCovers(const FitException& e, const std::string& layout, const FitFailure& f) {
    if (layout != e.layout ||
        std::find(e.faults.begin(), e.faults.end(), f.fault) == e.faults.end())
        return false;
    std::string_view w = e.widget;
    if (w == "/") return true;
    const bool alone = !w.empty() && w.back() == '$';
    if (alone) w.remove_suffix(1);
    // Segment by segment: "*" stands for any one.
    std::string_view at = f.widget;
    while (!w.empty()) {
        if (at.empty() || w[0] != '/' || at[0] != '/') return false;
        w.remove_prefix(1);
        at.remove_prefix(1);
        const std::string_view part = w.substr(0, w.find('/'));
        const std::string_view shown = at.substr(0, at.find('/'));
        if (part != "*" && part != shown) return false;
        w.remove_prefix(part.size());
        at.remove_prefix(shown.size());
    }
    return at.empty() || (!alone && at[0] == '/');
}

void FitLedger::hold(const std::string& layout, const FitFailure& f) {
    bool covered = false;
    for (size_t i = 0; i < allowed_.size(); ++i) {
        if (!FitCovers(allowed_[i], layout, f)) continue;
        used_[i] = true;
        covered = true;
    }
    if (!covered)
        ADD_FAILURE() << layout << " " << f.widget << ": " << FitFaultName(f.fault) << " ("
                      << f.detail << ")";
}

void FitLedger::finish(const char* entry, const char* stale) const {
    for (size_t i = 0; i < allowed_.size(); ++i) {
        EXPECT_TRUE(used_[i]) << entry << " " << allowed_[i].layout << " " << allowed_[i].widget
                              << " " << stale;
    }
}

std::string FitChildLabel(const engine::Node& parent, const engine::Node& child) {
    return fitIsScrollContent(parent, child) ? "content" : fitLabel(child);
}

bool FitIsTextOrButton(const engine::Node& node) {
    return fitIsText(node) || fitIsButton(node);
}

const char* FitFaultName(FitFault f) {
    switch (f) {
        case FitFault::OffScreen:
            return "off the screen";
        case FitFault::OutsideParent:
            return "outside its parent";
        case FitFault::NotPressable:
            return "not pressable at its centre";
        case FitFault::RawKey:
            return "shows a raw text key";
        case FitFault::TextOverflow:
            return "its text does not fit its box";
        case FitFault::EmptyBox:
            return "its text has an empty box";
        case FitFault::TextOverlap:
            return "over another text";
        case FitFault::EmptyText:
            return "shows no text";
        case FitFault::CaptionAstray:
            return "a caption over another's button";
        case FitFault::TextOverButton:
            return "over a control it does not caption";
        case FitFault::BlankText:
            return "a shown label that shows nothing";
        case FitFault::BareButton:
            return "a control with neither caption nor picture";
        case FitFault::TapAstray:
            return "its tap reaches another control";
        case FitFault::TextUnderPicture:
            return "under a picture drawn after it";
        case FitFault::ControlCovered:
            return "a control under a picture drawn after it";
        case FitFault::ZeroOpacity:
            return "drawn at opacity 0";
        case FitFault::GroundColour:
            return "in the colour of what it is drawn on";
        case FitFault::ClippedAway:
            return "cut to nothing by a frame that clips";
        case FitFault::ShowsThrough:
            return "a lower page's text shows under it";
        case FitFault::BadValue:
            return "shows no value a player reads";
        case FitFault::TimerAtZero:
            return "a running timer reads zero";
        case FitFault::ZeroValue:
            return "a number the server holds shows as 0";
        case FitFault::NoGround:
            return "its page draws nothing of its own under it";
    }
    return "";
}

bool FitInside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kFitSlack &&
           inner.getMinY() >= outer.getMinY() - kFitSlack &&
           inner.getMaxX() <= outer.getMaxX() + kFitSlack &&
           inner.getMaxY() <= outer.getMaxY() + kFitSlack;
}

std::string FitDescribe(const engine::Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "x " + n(r.getMinX()) + ".." + n(r.getMaxX()) + ", y " + n(r.getMinY()) + ".." +
           n(r.getMaxY());
}

bool FitTapAtACornerReaches(const engine::Widget& w, const engine::Rect& box) {
    const engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    constexpr float kIn = 4;
    const engine::Vec2 corners[] = {{box.getMinX() + kIn, box.getMinY() + kIn},
                                    {box.getMaxX() - kIn, box.getMinY() + kIn},
                                    {box.getMinX() + kIn, box.getMaxY() - kIn},
                                    {box.getMaxX() - kIn, box.getMaxY() - kIn}};
    for (const engine::Vec2& at : corners) {
        for (const engine::NodePtr& c : touches.takersAt(at)) {
            if (c.get() == &w) return true;
        }
    }
    return false;
}

std::vector<std::string> FitShippedLayouts() {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(polis::test::sourceDir()) / "assets" / "layouts";
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path name = fs::relative(entry.path(), root);
        name.replace_extension();
        names.push_back(name.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<FitFailure> FitCheck(engine::Widget& page, const FitOptions& options) {
    return FitWalk(page, options).run();
}

std::vector<FitPageFailure> FitShowThrough(const std::vector<engine::Widget*>& pages) {
    FitOptions options;
    options.texts = true;
    std::vector<FitWalk> walks;
    walks.reserve(pages.size());
    for (engine::Widget* page : pages) {
        walks.emplace_back(*page, options);
        walks.back().gatherAll();
    }
    // Whether `box` of page `lower` lies under what a page between draws, or what page `upper`
    // draws up to its node drawn `order`th (only what hides it whole, where `opaque`).
    const auto grounded = [&](size_t lower, size_t upper, size_t order, const engine::Rect& box,
                              bool opaque) {
        const auto under = [&](const FitShown& h) {
            return FitInside(box, h.box) && (!opaque || fitIsOpaque(*h.node));
        };
        for (size_t between = lower + 1; between < upper; ++between)
            for (const FitShown& h : walks[between].hiders())
                if (under(h)) return true;
        for (const FitShown& h : walks[upper].hiders())
            if (h.order <= order && under(h)) return true;
        return false;
    };
    std::vector<std::vector<FitShown>> middles;  // of each page's controls
    for (const FitWalk& walk : walks) middles.push_back(fitMiddles(walk.controls()));
    std::vector<FitPageFailure> out;
    std::set<std::tuple<size_t, FitFault, std::string>> named;  // each upper widget once
    const auto name = [&](size_t upper, const FitShown& over, FitFault fault, std::string why) {
        if (named.insert({upper, fault, over.path}).second)
            out.push_back({upper, {over.path.empty() ? "/" : over.path, fault, std::move(why)}});
    };
    for (size_t upper = 1; upper < walks.size(); ++upper) {
        // What the upper page draws over the lower ones: its texts and its controls.
        std::vector<FitShown> over = walks[upper].inks();
        over.insert(over.end(), walks[upper].controls().begin(), walks[upper].controls().end());
        const std::vector<FitShown>& pictures = walks[upper].hiders();
        for (size_t lower = 0; lower < upper; ++lower) {
            const std::vector<FitShown>& under = walks[lower].inks();
            fitEachOverlap(under, over, [&](size_t u, size_t o) {
                engine::Rect both = under[u].box;
                fitClipTo(both, over[o].box);
                if (grounded(lower, upper, over[o].order, both, true)) return;
                name(upper, over[o], FitFault::ShowsThrough,
                     "\"" + PageProbe::textOf(under[u].node) + "\" of the page below (" +
                         under[u].path + ") shows under " + qorex::DescribeWidget(over[o].node) +
                         " " + FitDescribe(over[o].box) +
                         ": nothing of this page is drawn under it");
            });
            // A lower page's control with its middle under a picture: unless a mask or a panel
            // is drawn under the whole control first, it shows around the picture as one the
            // player may still tap.
            const FitWalk& below = walks[lower];
            fitEachOverlap(middles[lower], pictures, [&](size_t c, size_t o) {
                const FitShown& control = below.controls()[c];
                if (!below.centresInSight()[c] || !fitIsOpaque(*pictures[o].node) ||
                    grounded(lower, upper, pictures[o].order, control.box, false))
                    return;
                name(upper, pictures[o], FitFault::ControlCovered,
                     qorex::DescribeWidget(pictures[o].node) + " " + FitDescribe(pictures[o].box) +
                         " over the middle of " + qorex::DescribeWidget(control.node) + " " +
                         FitDescribe(control.box) + " of the page below (" + control.path +
                         "): nothing of this page is drawn under it");
            });
        }
    }
    return out;
}

std::vector<FitFailure> FitGround(engine::Widget& page, FitPageKind kind) {
    if (kind == FitPageKind::Part) return {};
    FitWalk walk(page, {});
    walk.gatherAll();
    std::vector<FitShown> shown = walk.inks();
    shown.insert(shown.end(), walk.controls().begin(), walk.controls().end());
    size_t first = SIZE_MAX;  // the first text or control drawn
    for (const FitShown& s : shown) first = std::min(first, s.order);
    std::vector<FitFailure> out;
    const bool full = kind == FitPageKind::FullPage;
    // The ground over the whole screen: opaque for a full page, a mask at least for a pop-up.
    const std::vector<FitShown>& hiders = walk.hiders();
    if (kind != FitPageKind::Framing &&
        std::none_of(hiders.begin(), hiders.end(), [&](const FitShown& h) {
            return h.order <= first && fitCoversTheScreen(h.box) && (!full || fitIsOpaque(*h.node));
        }))
        out.push_back({"/", FitFault::NoGround,
                       full ? "no opaque picture or panel over the whole screen under its texts "
                              "and controls: the page below shows through"
                            : "no mask over the whole screen under its panel: the page below "
                              "stands as it was, offered"});
    if (full) return out;
    for (const FitShown& s : shown) {
        if (std::any_of(hiders.begin(), hiders.end(), [&](const FitShown& h) {
                return h.order <= s.order && FitInside(s.box, h.box) && fitIsOpaque(*h.node);
            }))
            continue;
        out.push_back({s.path, FitFault::NoGround,
                       qorex::DescribeWidget(s.node) + " " + FitDescribe(s.box) +
                           " on no opaque picture or panel of its own: what lies below shows "
                           "under it"});
    }
    return out;
}

std::vector<FitFailure> FitEmptyTexts(engine::Widget& page, std::string_view layout) {
    std::vector<FitFailure> out;
    const engine::WidgetPtr fresh = qorex::UILayoutReader::instance().createLayout(layout);
    if (fresh) fitEmptyWalk(page, *fresh, "", out);
    for (FitFailure& f : out)
        if (f.widget.empty()) f.widget = "/";
    return out;
}

std::vector<engine::Widget*> FitScreenCloses(engine::Node& node) {
    std::vector<engine::Widget*> out;
    if (!node.isVisible()) return out;
    const engine::Size s = engine::Director::instance().getVisibleSize();
    auto* w = dynamic_cast<engine::Widget*>(&node);
    if (w && fitIsButton(*w) && w->isTouchEnabled() && w->getContentSize().width > 0 &&
        FitInside(engine::Rect(0, 0, s.width, s.height), w->getWorldBoundingBox()))
        out.push_back(w);
    for (const engine::NodePtr& child : node.getTreeChildren()) {
        std::vector<engine::Widget*> below = FitScreenCloses(*child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

std::vector<FitWidened> FitWiden(engine::Node& page,
                                 const std::function<std::string(const std::string&)>& widest) {
    std::vector<FitWidened> out;
    std::vector<engine::Node*> todo = {&page};
    while (!todo.empty()) {
        engine::Node* node = todo.back();
        todo.pop_back();
        if (!node->isVisible()) continue;
        for (const engine::NodePtr& child : node->getTreeChildren()) todo.push_back(child.get());
        if (auto* rich = dynamic_cast<engine::RichText*>(node)) {
            std::vector<engine::RichElement> pieces = rich->getElements();
            bool changed = false;
            for (engine::RichElement& e : pieces) {
                if (e.type != engine::RichElement::Type::Text) continue;
                std::string text = widest(e.text);
                changed = changed || text != e.text;
                e.text = std::move(text);
            }
            if (!changed) continue;
            out.push_back({node, {}, rich->getElements()});
            fitSetPieces(*rich, pieces);
            continue;
        }
        if (!dynamic_cast<engine::Text*>(node) && !dynamic_cast<engine::TextBMFont*>(node))
            continue;
        const std::string was = PageProbe::textOf(node);
        std::string text = widest(was);
        if (text == was) continue;
        out.push_back({node, was, {}});
        fitSetString(*node, std::move(text));
    }
    return out;
}

void FitRestore(const std::vector<FitWidened>& widened) {
    for (const FitWidened& w : widened) {
        if (auto* rich = dynamic_cast<engine::RichText*>(w.node))
            fitSetPieces(*rich, w.pieces);
        else
            fitSetString(*w.node, w.was);
    }
}

}  // namespace polis::test
