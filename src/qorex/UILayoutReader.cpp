// Builds engine widgets from JSON layout files.
#include "qorex/UILayoutReader.h"

#include "engine/Engine.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qorex {
namespace {

using Json = nlohmann::ordered_json;

// Deeper layouts than this are refused rather than walked.
constexpr int kMaxDepth = 64;

// Ends the reading of a layout at its first fault. Builder throws it from any depth of the tree,
// with the JSON path of the bad field in the message; load and buildFromText catch it together
// with the parser's own exceptions, log the message and return nullptr. A half-built tree is
// dropped as the exception passes, so a caller gets a whole layout or none.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A page name is a relative path of plain parts; anything else could leave the layout folder.
bool isSafeName(std::string_view name) {
    // The leading slash is refused up front; the loop below would also stop at it, since the first
    // part would be empty.
    if (name.empty() || name.front() == '/' || name.size() > 200) return false;
    size_t start = 0;
    // The test is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // size of the name, finds an empty part and refuses the name. For "a/b" the last part ends at
    // 3, start becomes 4 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const auto part = name.substr(start, end - start);
        // A part equal to ".." would climb out of the folder when load joins the name to it. Dots
        // inside a longer part, as in "page.v2", are allowed.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

// A text of a layout written as a text key ("LC_COMMON_Send"): shown as the key's text in the
// language loaded when the page is made, never as the key.
bool isTextKey(std::string_view text) {
    // "LC_" alone is plain text: at least one character must follow the prefix.
    if (text.size() <= 3 || text.substr(0, 3) != "LC_") return false;
    for (char c : text) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // One other character, such as the space in "LC_A B", makes the whole text plain, and it
        // is then shown as written.
        if (!ok) return false;
    }
    return true;
}

// Puts a looked-up text into whichever text the widget has. The kinds tested here are those for
// which kindFields calls shownText; another kind of node is left alone. Give a new kind a branch
// here when its text starts to go through shownText.
void showKeyText(engine::Node& node, UILayoutReader::KeyField field, const std::string& text) {
    using F = UILayoutReader::KeyField;
    if (auto* t = dynamic_cast<engine::Text*>(&node)) {
        t->setString(text);
    } else if (auto* bm = dynamic_cast<engine::TextBMFont*>(&node)) {
        bm->setString(text);
    } else if (auto* button = dynamic_cast<engine::Button*>(&node)) {
        button->setTitleText(text);
    } else if (auto* edit = dynamic_cast<engine::EditBox*>(&node)) {
        // An edit box is the one kind with two key texts, so only here does the field decide which
        // of them is set.
        if (field == F::Placeholder) {
            edit->setPlaceHolder(text);
        } else {
            edit->setText(text);
        }
    }
}

// Turns one parsed layout into a node tree and, on the way, notes which texts were keys. The notes
// hold bare pointers into that tree, so keyedTexts must be called while the root is alive and its
// children are unchanged. Use a new Builder for each layout: keyed_ is not emptied between builds.
class Builder {
  public:
    engine::WidgetPtr buildRoot(const Json& j) {
        if (!j.is_object()) fail("", "the layout is not an object");
        engine::NodePtr node = build(j, "", 0);
        auto root = std::dynamic_pointer_cast<engine::Widget>(node);
        // build can return a node that is not a widget, for example kind "Node", which is fine for
        // a child but not for the root that callers receive as a WidgetPtr.
        if (!root) fail("", "the root must be a widget");
        return root;
    }

    // The texts written as keys, each by its path from the root the build made; the paths hold
    // in every copy of that root.
    std::vector<UILayoutReader::KeyedText> keyedTexts(const engine::Node& root) const {
        std::vector<UILayoutReader::KeyedText> out;
        for (const Keyed& k : keyed_) {
            UILayoutReader::KeyedText t{{}, k.field, k.key};
            // Climbs from the noted node to the root, adding the node's index among its siblings
            // at each level. For a text that is child 0 of the root's child 2 this gathers 0, then
            // 2, and the reverse below makes it {2, 0}. A key on the root itself gives an empty
            // path.
            for (const engine::Node* at = k.node; at != &root; at = at->getParent()) {
                const auto& siblings = at->getParent()->getTreeChildren();
                const auto it =
                    std::find_if(siblings.begin(), siblings.end(),
                                 [at](const engine::NodePtr& n) { return n.get() == at; });
                t.path.push_back(static_cast<uint32_t>(it - siblings.begin()));
            }
            std::reverse(t.path.begin(), t.path.end());
            out.push_back(std::move(t));
        }
        return out;
    }

    // Builds the timeline from its own object; its tracks name nodes by tag, and no tag is checked
    // here against the tree. Without "tracks" the timeline is valid and has no tracks.
    std::shared_ptr<engine::Timeline> buildTimeline(const Json& j) {
        const std::string path = "timeline";
        if (!j.is_object()) fail(path, "not an object");
        auto tl = engine::Timeline::create();
        tl->setFrameCount(integer(j, "frameCount", path, 0));
        tl->setFrameRate(number(j, "fps", path, 60));
        if (j.contains("tracks")) {
            const Json& tracks = j.at("tracks");
            if (!tracks.is_array()) fail(path + ".tracks", "not a list");
            for (size_t i = 0; i < tracks.size(); ++i)
                tl->addTrack(track(tracks[i], path + ".tracks[" + std::to_string(i) + "]"));
        }
        return tl;
    }

  private:
    // A text key met during the build. The node pointer does not own the node; keyedTexts turns it
    // into a path that also fits the copies.
    struct Keyed {
        const engine::Node* node;
        UILayoutReader::KeyField field;
        std::string key;
    };
    // The layout's text for `key`, noted when it is a text key.
    std::string shownText(const engine::Node& node, const Json& j, const char* key,
                          const std::string& path,
                          UILayoutReader::KeyField field = UILayoutReader::KeyField::Text) {
        std::string value = text(j, key, path);
        // The key itself is still returned and set as the widget's text, so a prototype holds
        // keys; showKeyTexts replaces them in the tree that is handed out.
        if (isTextKey(value)) keyed_.push_back({&node, field, value});
        return value;
    }

    // Marked noreturn because resType and make end in a call to it without returning a value, and
    // the readers below use what they have checked straight after it.
    [[noreturn]] static void fail(const std::string& path, const std::string& what) {
        throw LayoutError(path.empty() ? what : path + ": " + what);
    }

    // Tells an absent field from a present one. A field written as null is present, so the typed
    // readers below refuse it instead of taking their default.
    static const Json* field(const Json& j, const char* key) {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // Every number of a layout ends up in a float: a value no float holds (an overflowing
    // exponent reads as infinity) is refused like any other bad number.
    static float finite(const Json& v, const std::string& path) {
        if (!v.is_number()) fail(path, "not a number");
        const double d = v.get<double>();
        // 1e39 is finite as a double but above FLT_MAX, about 3.4e38, and converting it to float
        // would be undefined, so the limit is checked before the cast.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) fail(path, "not a finite number");
        return static_cast<float>(d);
    }
    // The value passes through finite, so the double returned has float precision; the default is
    // returned as given.
    static double number(const Json& j, const char* key, const std::string& path, double def) {
        const Json* v = field(j, key);
        if (!v) return def;
        return finite(*v, path + "." + key);
    }
    static int integer(const Json& j, const char* key, const std::string& path, int def) {
        const Json* v = field(j, key);
        if (!v) return def;
        // A number written with a fraction or exponent is stored as floating point, so 5.0 is
        // refused here although its value is whole.
        if (!v->is_number_integer()) fail(path + "." + key, "not a whole number");
        const auto value = v->get<int64_t>();
        // The value is read as 64 bits and compared before it is narrowed: 3000000000 is refused
        // instead of wrapping to a negative int.
        if (value < INT32_MIN || value > INT32_MAX) fail(path + "." + key, "out of range");
        return static_cast<int>(value);
    }
    static bool boolean(const Json& j, const char* key, const std::string& path, bool def) {
        const Json* v = field(j, key);
        if (!v) return def;
        if (!v->is_boolean()) fail(path + "." + key, "not true or false");
        return v->get<bool>();
    }
    static std::string text(const Json& j, const char* key, const std::string& path,
                            std::string def = "") {
        const Json* v = field(j, key);
        if (!v) return def;
        if (!v->is_string()) fail(path + "." + key, "not a text");
        return v->get<std::string>();
    }
    // [a, b]
    static bool pair(const Json& j, const char* key, const std::string& path, float& a, float& b) {
        // When the field is absent, a and b keep what they held, and false is the only sign of it.
        // Callers must look at the result before they use the two values.
        const Json* v = field(j, key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            fail(path + "." + key, "not a pair of numbers");
        a = finite((*v)[0], path + "." + key);
        b = finite((*v)[1], path + "." + key);
        return true;
    }
    static uint8_t byteOf(const Json& v, const std::string& path) {
        // The range is checked on the wide value, because a cast alone would turn 256 into 0.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 255)
            fail(path, "not a value from 0 to 255");
        return static_cast<uint8_t>(v.get<int>());
    }
    // Reads three or four values; a missing fourth gives alpha 255, opaque. An absent field
    // returns false and leaves `out` as it was.
    static bool color(const Json& j, const char* key, const std::string& path,
                      engine::Color4B& out) {
        const Json* v = field(j, key);
        if (!v) return false;
        if (!v->is_array() || (v->size() != 3 && v->size() != 4))
            fail(path + "." + key, "not a colour [r, g, b]");
        out.r = byteOf((*v)[0], path + "." + key);
        out.g = byteOf((*v)[1], path + "." + key);
        out.b = byteOf((*v)[2], path + "." + key);
        out.a = v->size() == 4 ? byteOf((*v)[3], path + "." + key) : 255;
        return true;
    }
    static engine::TextureResType resType(const Json& j, const std::string& path) {
        const std::string t = text(j, "imageType", path, "local");
        if (t == "local") return engine::TextureResType::Local;
        if (t == "plist") return engine::TextureResType::Plist;
        fail(path + ".imageType", "neither \"local\" nor \"plist\"");
    }

    // Creates the bare node for a kind; build sets the common fields and kindFields those of the
    // kind. A new kind needs a line here and, if it has fields of its own, a branch in kindFields.
    static engine::NodePtr make(const std::string& kind, const std::string& path) {
        if (kind == "Layout") return engine::Layout::create();
        if (kind == "Widget") return engine::Widget::create();
        if (kind == "Node") return engine::Node::create();
        if (kind == "Button") return engine::Button::create();
        if (kind == "CheckBox") return engine::CheckBox::create();
        if (kind == "Text") return engine::Text::create();
        if (kind == "TextBMFont") return engine::TextBMFont::create();
        if (kind == "TextAtlas") return engine::TextAtlas::create();
        if (kind == "ImageView") return engine::ImageView::create();
        if (kind == "LoadingBar") return engine::LoadingBar::create();
        if (kind == "Slider") return engine::Slider::create();
        if (kind == "EditBox") return engine::EditBox::create();
        if (kind == "ScrollView") return engine::ScrollView::create();
        if (kind == "ListView") return engine::ListView::create();
        if (kind == "PageView") return engine::PageView::create();
        if (kind == "RichText") return engine::RichText::create();
        if (kind == "Sprite") return engine::Sprite::create();
        // The null result is a signal to build, not a failure: an unknown kind throws instead.
        if (kind == "ParticleSystem") return nullptr;  // made with its file, below
        fail(path + ".kind", "unknown kind \"" + kind + "\"");
    }

    // Builds a node and, by calling itself, all below it. The order is: create, common fields,
    // widget fields, fields of the kind, then children. `path` names the place in the file for
    // error messages, such as "children[0].children[2]", and is empty for the root.
    engine::NodePtr build(const Json& j, const std::string& path, int depth) {
        // The root is at depth 0, so a node at depth 64 is still built and one at 65 ends the
        // whole layout. This bounds the recursion here and in the later walks over the tree.
        if (depth > kMaxDepth) fail(path, "nested too deep");
        if (!j.is_object()) fail(path, "not an object");
        const std::string kind = text(j, "kind", path, "Layout");
        engine::NodePtr node = make(kind, path);
        if (!node) node = engine::ParticleSystem::create(text(j, "file", path));
        auto* widget = dynamic_cast<engine::Widget*>(node.get());

        node->setTag(integer(j, "tag", path, engine::kInvalidTag));
        node->setName(text(j, "name", path));
        float a = 0, b = 0;
        if (pair(j, "anchor", path, a, b)) node->setAnchorPoint({a, b});
        const bool hasSize = pair(j, "size", path, a, b);
        // Without a "size", a and b still hold the anchor or zeros, so this value means nothing
        // unless hasSize is true; each use below tests that first.
        const engine::Size size{a, b};
        if (auto* t = dynamic_cast<engine::Text*>(node.get());
            t && hasSize && !boolean(j, "autoSize", path, false)) {
            // A text with a fixed size gives up fitting itself to its content, so that it wraps in
            // the given width. "autoSize": true keeps the fitting although a size is written.
            t->ignoreContentAdaptWithSize(false);
        }
        if (auto* r = dynamic_cast<engine::RichText*>(node.get()); r && hasSize)
            r->ignoreContentAdaptWithSize(false);
        if (auto* v = dynamic_cast<engine::ImageView*>(node.get()); v && hasSize)
            v->ignoreContentAdaptWithSize(false);
        if (hasSize) node->setContentSize(size);
        if (pair(j, "position", path, a, b)) node->setPosition(a, b);
        // Taken after the position is set, so the node records the place the layout gave it,
        // whether or not the file has a "position".
        node->setLayoutPosition(node->getPosition());
        if (const Json* s = field(j, "scale")) {
            if (s->is_number()) {
                // A single number scales both axes alike. Anything that is neither a number nor a
                // pair makes the pair call below throw.
                node->setScale(finite(*s, path + ".scale"));
            } else if (pair(j, "scale", path, a, b)) {
                node->setScale(a, b);
            }
        }
        node->setRotation(static_cast<float>(number(j, "rotation", path, 0)));
        node->setVisible(boolean(j, "visible", path, true));
        if (const Json* o = field(j, "opacity")) node->setOpacity(byteOf(*o, path + ".opacity"));
        engine::Color4B c;
        // The alpha a colour may carry is dropped here; a node's transparency comes from
        // "opacity".
        if (color(j, "color", path, c)) node->setColor({c.r, c.g, c.b});
        node->setLocalZOrder(integer(j, "zorder", path, 0));
        node->setUserInt(integer(j, "userInt", path, 0));

        if (widget) {
            // Set only when the layout says so, leaving the kind's own default in place otherwise.
            // The three settings after it are written for every widget, with the defaults given
            // here.
            if (field(j, "touchEnabled"))
                widget->setTouchEnabled(boolean(j, "touchEnabled", path, false));
            widget->setSwallowTouches(boolean(j, "swallowTouches", path, true));
            widget->setEnabled(boolean(j, "enabled", path, true));
            widget->setGray(boolean(j, "gray", path, false));
        }
        // Comes before the children, so a list has its margin and gravity, and a scroll view its
        // direction and inner size, before the first child goes in.
        kindFields(*node, j, path);

        if (const Json* children = field(j, "children")) {
            if (!children->is_array()) fail(path + ".children", "not a list");
            for (size_t i = 0; i < children->size(); ++i) {
                const std::string childPath =
                    path + (path.empty() ? "" : ".") + "children[" + std::to_string(i) + "]";
                engine::NodePtr child = build((*children)[i], childPath, depth + 1);
                addTo(*node, std::move(child), childPath);
            }
        }
        return node;
    }

    // Attaches a child in the way its parent needs: list items and pages go through their own
    // calls and must be widgets, other children are added with their z order. List items and pages
    // do not pass their "zorder" on here.
    static void addTo(engine::Node& parent, engine::NodePtr child, const std::string& path) {
        if (auto* list = dynamic_cast<engine::ListView*>(&parent)) {
            auto item = std::dynamic_pointer_cast<engine::Widget>(child);
            if (!item) fail(path, "a list's items must be widgets");
            list->pushBackCustomItem(std::move(item));
        } else if (auto* pages = dynamic_cast<engine::PageView*>(&parent)) {
            auto page = std::dynamic_pointer_cast<engine::Widget>(child);
            if (!page) fail(path, "a page view's pages must be widgets");
            pages->addPage(std::move(page));
        } else {
            // Read before the move: arguments are evaluated in no fixed order, so reading it
            // within the call could go through an already emptied pointer.
            const int z = child->getLocalZOrder();
            parent.addChild(std::move(child), z);
        }
    }

    // Applies the fields that belong to the node's kind. The first chain picks one branch; the
    // blocks for Layout, ScrollView and ListView stand apart from it, so a node that is several of
    // these types by inheritance gets the fields of each.
    void kindFields(engine::Node& node, const Json& j, const std::string& path) {
        engine::Color4B c;
        const std::string image = text(j, "image", path);
        if (auto* t = dynamic_cast<engine::Text*>(&node)) {
            t->setFontName(text(j, "fontName", path));
            t->setFontSize(static_cast<float>(number(j, "fontSize", path, 20)));
            if (color(j, "textColor", path, c)) t->setTextColor(c);
            t->setString(shownText(node, j, "text", path));
        } else if (auto* bm = dynamic_cast<engine::TextBMFont*>(&node)) {
            bm->setFntFile(text(j, "fnt", path));
            bm->setFontSize(static_cast<float>(number(j, "fontSize", path, 20)));
            bm->setString(shownText(node, j, "text", path));
        } else if (auto* atlas = dynamic_cast<engine::TextAtlas*>(&node)) {
            // Without a "charMap" the atlas gets an empty file, a cell of 0 by 0 and the start
            // character "0".
            std::string file, start = "0";
            float w = 0, h = 0;
            if (const Json* m = field(j, "charMap")) {
                if (!m->is_object()) fail(path + ".charMap", "not an object");
                file = text(*m, "file", path + ".charMap");
                w = static_cast<float>(number(*m, "itemWidth", path + ".charMap", 0));
                h = static_cast<float>(number(*m, "itemHeight", path + ".charMap", 0));
                start = text(*m, "startChar", path + ".charMap", "0");
            }
            atlas->setProperty(text(j, "text", path), file, w, h, start);
        } else if (auto* button = dynamic_cast<engine::Button*>(&node)) {
            const auto type = resType(j, path);
            if (const Json* imgs = field(j, "images")) {
                if (!imgs->is_object()) fail(path + ".images", "not an object");
                button->loadTextures(text(*imgs, "normal", path + ".images"),
                                     text(*imgs, "pressed", path + ".images"),
                                     text(*imgs, "disabled", path + ".images"), type);
            }
            button->setTitleText(shownText(node, j, "text", path));
            button->setTitleFontSize(static_cast<float>(number(j, "fontSize", path, 20)));
            if (color(j, "textColor", path, c)) button->setTitleColor({c.r, c.g, c.b});
        } else if (auto* check = dynamic_cast<engine::CheckBox*>(&node)) {
            check->loadTextures(image, "", resType(j, path));
            check->setSelected(boolean(j, "selected", path, false));
        } else if (auto* view = dynamic_cast<engine::ImageView*>(&node)) {
            if (boolean(j, "scale9", path, false)) view->setScale9Enabled(true);
            if (!image.empty()) view->loadTexture(image, resType(j, path));
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) {
            if (!image.empty()) {
                if (resType(j, path) == engine::TextureResType::Plist) {
                    sprite->setSpriteFrame(image);
                } else {
                    sprite->setTexture(image);
                }
            }
        } else if (auto* bar = dynamic_cast<engine::LoadingBar*>(&node)) {
            bar->loadTexture(image, resType(j, path));
            bar->setPercent(static_cast<float>(number(j, "percent", path, 0)));
        } else if (auto* slider = dynamic_cast<engine::Slider*>(&node)) {
            slider->loadBarTexture(image, resType(j, path));
            // The maximum goes in before the percent, so the percent is set against this layout's
            // own range and not the one the slider was created with.
            slider->setMaxPercent(integer(j, "maxPercent", path, 100));
            slider->setPercent(integer(j, "percent", path, 0));
        } else if (auto* edit = dynamic_cast<engine::EditBox*>(&node)) {
            edit->setBackground(image);
            edit->setPlaceHolder(
                shownText(node, j, "placeholder", path, UILayoutReader::KeyField::Placeholder));
            // Limit and font size are set before the text. The placeholder was noted above with
            // its own field, so one edit box can give two entries in keyed_.
            edit->setMaxLength(integer(j, "maxLength", path, 0));
            edit->setFontSize(static_cast<float>(number(j, "fontSize", path, 20)));
            edit->setText(shownText(node, j, "text", path));
        } else if (auto* rich = dynamic_cast<engine::RichText*>(&node)) {
            engine::Color4B tc;
            color(j, "textColor", path, tc);
            const std::string body = text(j, "text", path);
            // An empty text adds no element, which leaves the rich text empty for code that fills
            // it later.
            if (!body.empty()) {
                rich->pushBackElement(engine::RichElement::makeText(
                    0, {tc.r, tc.g, tc.b}, tc.a, body, text(j, "fontName", path),
                    static_cast<float>(number(j, "fontSize", path, 20))));
            }
        }
        if (auto* layout = dynamic_cast<engine::Layout*>(&node)) {
            if (!image.empty()) layout->setBackGroundImage(image, resType(j, path));
            if (color(j, "backgroundColor", path, c)) {
                // The fill is turned on only by a "backgroundColor". [0, 0, 0, 128] gives a black
                // fill at about half opacity; with three values it is opaque.
                layout->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
                layout->setBackGroundColor({c.r, c.g, c.b});
                layout->setBackGroundColorOpacity(c.a);  // a mask over the page below
            }
            if (field(j, "clipping"))
                layout->setClippingEnabled(boolean(j, "clipping", path, false));
        }
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(&node)) {
            // Without the field the view keeps its own direction. An empty text is not the same as
            // no field: it matches no name and is refused.
            if (field(j, "direction")) {
                const std::string dir = text(j, "direction", path);
                using D = engine::ScrollView::Direction;
                if (dir == "vertical") {
                    scroll->setDirection(D::Vertical);
                } else if (dir == "horizontal") {
                    scroll->setDirection(D::Horizontal);
                } else if (dir == "both") {
                    scroll->setDirection(D::Both);
                } else if (dir == "none") {
                    scroll->setDirection(D::None);
                } else {
                    fail(path + ".direction", "unknown direction \"" + dir + "\"");
                }
            }
            float w = 0, h = 0;
            if (pair(j, "innerSize", path, w, h)) scroll->setInnerContainerSize({w, h});
        }
        if (auto* list = dynamic_cast<engine::ListView*>(&node)) {
            list->setItemsMargin(static_cast<float>(number(j, "itemsMargin", path, 0)));
            if (field(j, "gravity")) {
                const std::string g = text(j, "gravity", path);
                using G = engine::ListView::Gravity;
                if (g == "left") {
                    list->setGravity(G::Left);
                } else if (g == "right") {
                    list->setGravity(G::Right);
                } else if (g == "center") {
                    // "center" is the horizontal middle and "middle" the vertical one; the two are
                    // easily swapped.
                    list->setGravity(G::CenterHorizontal);
                } else if (g == "top") {
                    list->setGravity(G::Top);
                } else if (g == "bottom") {
                    list->setGravity(G::Bottom);
                } else if (g == "middle") {
                    list->setGravity(G::CenterVertical);
                } else {
                    fail(path + ".gravity", "unknown gravity \"" + g + "\"");
                }
            }
        }
    }

    // Reads one animated property of one tag. The property is settled first because it decides the
    // form of each key frame's value: a pair for position and scale, a bool for visible, one
    // number for the rest.
    engine::Timeline::Track track(const Json& j, const std::string& path) {
        if (!j.is_object()) fail(path, "not an object");
        engine::Timeline::Track t;
        t.tag = integer(j, "tag", path, engine::kInvalidTag);
        const std::string p = text(j, "property", path, "position");
        using P = engine::Timeline::Property;
        bool twoValues = false;
        if (p == "position") {
            t.property = P::Position;
            twoValues = true;
        } else if (p == "scale") {
            t.property = P::Scale;
            twoValues = true;
        } else if (p == "rotation") {
            t.property = P::Rotation;
        } else if (p == "opacity") {
            t.property = P::Opacity;
        } else if (p == "visible") {
            t.property = P::Visible;
        } else {
            fail(path + ".property", "unknown property \"" + p + "\"");
        }
        const Json* frames = field(j, "frames");
        // A track without "frames" is accepted and has no key frames.
        if (!frames) return t;
        if (!frames->is_array()) fail(path + ".frames", "not a list");
        for (size_t i = 0; i < frames->size(); ++i) {
            const Json& f = (*frames)[i];
            const std::string fp = path + ".frames[" + std::to_string(i) + "]";
            if (!f.is_object()) fail(fp, "not an object");
            engine::Timeline::KeyFrame k;
            k.frame = integer(f, "frame", fp, 0);
            if (k.frame < 0) fail(fp + ".frame", "below 0");
            k.tween = boolean(f, "tween", fp, true);
            const Json* v = field(f, "value");
            // Checked here because the readers below would quietly accept an absent value: pair
            // would leave x and y unset, boolean would say true and number 0.
            if (!v) fail(fp, "no value");
            if (twoValues) {
                pair(f, "value", fp, k.x, k.y);
            } else if (t.property == P::Visible) {
                // A key frame holds numbers, so visible is stored in x as 1 or 0.
                k.x = boolean(f, "value", fp, true) ? 1.0f : 0.0f;
            } else {
                k.x = static_cast<float>(number(f, "value", fp, 0));
            }
            t.frames.push_back(k);
        }
        return t;
    }

    // Filled by shownText in the order the nodes are built, and read by keyedTexts.
    std::vector<Keyed> keyed_;
};

// Follows each path down from `root` and sets the key's text in the language loaded now. The paths
// fit the tree the Builder made and its clones, so call this before children are added or removed.
void showKeyTexts(engine::Node& root, const std::vector<UILayoutReader::KeyedText>& keys) {
    const CDataManager* data = CDataManager::GetInstance();
    for (const UILayoutReader::KeyedText& k : keys) {
        engine::Node* node = &root;
        for (uint32_t i : k.path) {
            const auto& children = node->getTreeChildren();
            // An index with no child ends the walk with null, and that key is skipped.
            node = i < children.size() ? children[i].get() : nullptr;
            if (!node) break;
        }
        if (node) showKeyText(*node, k.field, data->GetTextChar(k.key));
    }
}

// Numbers `node` and the nodes below it in turn from `first`; the number after the last.
int numberNodes(engine::Node& node, int first) {
    // Each call returns the next free number and the loop hands it on. A root from 10 with
    // children A (one child) and B gets 10, A 11, A's child 12, B 13, and 14 is returned.
    node.setLayoutNode(first++);
    for (const engine::NodePtr& child : node.getTreeChildren()) first = numberNodes(*child, first);
    return first;
}

}  // namespace

UILayoutReader& UILayoutReader::instance() {
    static UILayoutReader reader;
    return reader;
}

// The cache is keyed by name without the folder, so entries read from the old folder would
// otherwise answer for the new one.
void UILayoutReader::setFolder(std::string folder) {
    folder_ = std::move(folder);
    clearCache();
}

// Also forgets which failures were logged, so a layout that still fails is logged once more.
// Pointers from load end here, but copies already handed out live on. The node numbering is left
// alone.
void UILayoutReader::clearCache() {
    cache_.clear();
    reported_.clear();
}

// Returns the cached entry, or reads, checks, numbers and caches the layout first. The pointer
// stays valid as more layouts are read, since an unordered_map does not move its elements, and
// ends with clearCache. Failures are not cached: each later request tries the file again, so a
// file added meanwhile is found.
const UILayoutReader::Entry* UILayoutReader::load(std::string_view name) {
    const std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) return &it->second;
    auto report = [&](const std::string& why) {
        // insert tells whether the name is new to the set, so repeated failures of one name log
        // only the first reason.
        if (reported_.insert(key).second) script::log().warn("layout \"{}\": {}", key, why);
    };
    // Must come before the name is joined into a file path.
    if (!isSafeName(name)) {
        report("not a layout name");
        return nullptr;
    }
    std::ifstream in(folder_ + "/" + key + ".json", std::ios::binary);
    if (!in) {
        report("no such layout in " + folder_);
        return nullptr;
    }
    std::stringstream content;
    content << in.rdbuf();
    try {
        const Json j = Json::parse(content.str());
        Builder builder;
        Entry entry;
        entry.prototype = builder.buildRoot(j);
        // Needs the prototype as just built, while the builder's node pointers still lead into it.
        entry.keyedTexts = builder.keyedTexts(*entry.prototype);
        const int first = nextNode_;
        // The prototype is numbered before it can be cloned, so every copy of it refers to the
        // same range. Numbers run on across layouts and are not reused.
        nextNode_ = numberNodes(*entry.prototype, first);
        firstNodes_.emplace_back(first, key);
        if (j.contains("timeline")) entry.timeline = builder.buildTimeline(j.at("timeline"));
        return &cache_.emplace(key, std::move(entry)).first->second;
    } catch (const std::exception& e) {
        report(e.what());
        return nullptr;
    }
}

// The list is sorted because each layout starts at the number where the one before ended. With "a"
// from 0, "b" from 5 and nextNode_ 8, number 6 finds "b" as the last start not above it and gives
// index 1, while 8 gives the empty result.
UILayoutReader::LayoutNode UILayoutReader::layoutNodeOf(int id) const {
    const auto after =
        std::upper_bound(firstNodes_.begin(), firstNodes_.end(), id,
                         [](int n, const std::pair<int, std::string>& f) { return n < f.first; });
    // The begin test also covers the case of no layout read yet, and it must come before
    // std::prev, which may not step back from begin.
    if (id < 0 || after == firstNodes_.begin() || id >= nextNode_) return {};
    const auto& [first, layout] = *std::prev(after);
    return {layout, id - first};
}

engine::WidgetPtr UILayoutReader::createLayout(std::string_view name) {
    const Entry* entry = load(name);
    if (!entry) return nullptr;
    auto copy = entry->prototype->cloneAs<engine::Widget>();
    // A copy shown outside the page manager (a map's ring menu, a building's bubbles) is still
    // known by the layout it came from; a page is renamed by the page manager as it opens.
    if (copy->getName().empty()) copy->setName(std::string(name));
    // Works on the copy and not on the prototype, whose texts stay keys; a later copy can then be
    // made in another language.
    showKeyTexts(*copy, entry->keyedTexts);
    if (entry->timeline)
        copy->setLayoutTimeline(
            std::static_pointer_cast<engine::Timeline>(entry->timeline->clone()));
    return copy;
}

std::shared_ptr<engine::Timeline> UILayoutReader::createTimeline(std::string_view name) {
    const Entry* entry = load(name);
    if (!entry || !entry->timeline) return nullptr;
    // Hands out a clone, so what the caller does with it leaves the cached timeline as it was
    // read.
    return std::static_pointer_cast<engine::Timeline>(entry->timeline->clone());
}

// This is a full load, not a look for the file: a broken layout answers false and is logged, a
// good one is now cached for createLayout.
bool UILayoutReader::hasLayout(std::string_view name) {
    return load(name) != nullptr;
}

// The same build as load, but with nothing cached or numbered, so layoutNodeOf does not know these
// nodes. The root itself is returned and not a clone, so the key texts and the timeline go
// straight onto it. Each failing call logs, even for the same text.
engine::WidgetPtr UILayoutReader::buildFromText(std::string_view json, std::string_view what) {
    try {
        const Json j = Json::parse(json);
        Builder builder;
        auto root = builder.buildRoot(j);
        showKeyTexts(*root, builder.keyedTexts(*root));
        if (j.contains("timeline"))
            root->setLayoutTimeline(builder.buildTimeline(j.at("timeline")));
        return root;
    } catch (const std::exception& e) {
        script::log().warn("{}: {}", what, e.what());
        return nullptr;
    }
}

}  // namespace qorex
