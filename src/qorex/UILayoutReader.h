// Builds engine widgets from the JSON layout files of the pages. A layout is read and checked once,
// then every request gets a fresh copy of it (with a fresh copy of its timeline).
//
// A layout file is one widget object, the root:
//   {"kind": "Layout", "tag": 12, "name": "BGLayout", "position": [x, y], "size": [w, h],
//    "visible": true, "text": "...", "children": [ ... ], ...}
// Every field is optional ("kind" defaults to "Layout"). Fields:
//   all nodes   kind, tag, name, position, size, anchor [ax, ay], scale (number or [sx, sy]),
//               rotation (degrees), visible, opacity (0-255), color [r, g, b], zorder, userInt,
//               children
//   widgets     touchEnabled, swallowTouches, enabled, gray
//   Text        text, fontName, fontSize, textColor [r, g, b(, a)]; with a "size" it wraps its
//               text in that width, unless "autoSize" is true
//   TextBMFont  text, fnt, fontSize          TextAtlas  text, charMap {file, itemWidth,
//                                                       itemHeight, startChar}
//   Button      text (the title), fontSize, textColor, images {normal, pressed, disabled},
//               imageType
//   ImageView, Sprite, LoadingBar  image, imageType ("local" or "plist"); ImageView: scale9;
//               LoadingBar: percent
//   Slider      percent, maxPercent, image (the bar)
//   CheckBox    selected, image (background)
//   EditBox     text, placeholder, maxLength, fontSize, image (background)
// A text, title or placeholder written as a text key ("LC_COMMON_Send": "LC_" and letters,
// digits and underscores only) shows the key's text in the language loaded when the copy is
// made (the empty text without a row), never the key.
//   Layout      clipping, backgroundColor [r, g, b], image (background)
//   ScrollView, ListView, PageView  direction ("vertical", "horizontal", "both", "none"),
//               innerSize [w, h]; ListView: itemsMargin, gravity ("left", "right", "center",
//               "top", "bottom", "middle"). Their children go into the inner container: a list's
//               children are its items, a page view's its pages.
//   RichText    text (one text element, links written <a href="PARAM">label</a>), fontName,
//               fontSize, textColor; with a "size" it wraps
//   ParticleSystem  file
// The root may carry its timeline:
//   "timeline": {"frameCount": 40, "fps": 60, "tracks": [{"tag": 5, "property": "position",
//                "frames": [{"frame": 0, "value": [0, 0], "tween": true}, ...]}]}
// with property "position" / "scale" ([x, y]), "rotation" / "opacity" (number) or "visible"
// (bool); a track without "tag" animates the root.
#pragma once

#include "engine/Timeline.h"
#include "engine/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qorex {

class UILayoutReader {
  public:
    static UILayoutReader& instance();

    // The folder that holds the layouts; "assets/layouts" (below the working folder) by default.
    // Changing it forgets the layouts read so far.
    void setFolder(std::string folder);
    const std::string& getFolder() const { return folder_; }

    // A new copy of layout `name` (its path below the folder, without ".json"), its timeline
    // running on it; nullptr when the file is missing or not a valid layout (logged once per name).
    // A copy whose root the layout leaves unnamed is named `name`.
    engine::WidgetPtr createLayout(std::string_view name);
    // A new copy of the layout's timeline, running nowhere yet; nullptr without one.
    std::shared_ptr<engine::Timeline> createTimeline(std::string_view name);
    bool hasLayout(std::string_view name);

    // Builds a layout from JSON text; nullptr (and a log line naming `what`) when it is not valid.
    static engine::WidgetPtr buildFromText(std::string_view json, std::string_view what = "layout");

    void clearCache();

    // The layout whose file built the node numbered `id` (Node::getLayoutNode), and the node's
    // place in it: each layout's nodes are numbered in turn as it is read, its root first, each
    // node before its children (as Node::getTreeChildren lists them). An empty layout for a
    // number no layout gave.
    struct LayoutNode {
        std::string layout;
        int index = -1;
    };
    LayoutNode layoutNodeOf(int id) const;

    // A text of the layout written as a key: where it is (child indices from the root, as
    // Node::getTreeChildren lists them) and which of the widget's texts it is.
    enum class KeyField { Text, Placeholder };
    struct KeyedText {
        std::vector<uint32_t> path;
        KeyField field = KeyField::Text;
        std::string key;
    };

  private:
    struct Entry {
        engine::WidgetPtr prototype;
        std::shared_ptr<engine::Timeline> timeline;
        // Looked up in every copy: the text table may be loaded or changed after the read.
        std::vector<KeyedText> keyedTexts;
    };
    const Entry* load(std::string_view name);

    std::string folder_ = "assets/layouts";
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_set<std::string> reported_;
    // The first node number of each layout read, in the order read (so by number); kept when
    // the cache is forgotten, since copies made before keep their numbers.
    std::vector<std::pair<int, std::string>> firstNodes_;
    int nextNode_ = 0;
};

}  // namespace qorex
