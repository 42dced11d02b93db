// Scene snapshots with Cairo.
#include "render/SceneSnapshot.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

namespace {

constexpr double kMinFont = 6;
constexpr double kLineSpacing = 1.15;
constexpr double kAscent = 0.8;         // of the font size, from a line's top to its baseline
constexpr double kBrightestText = 0.4;  // a text's brightest channel, so a white one reads

// Scene point = world point * scale + offset: identity above the map, the camera below it.
struct View {
    double scale = 1, dx = 0, dy = 0;
};

// A box in picture pixels, y downwards.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

struct Canvas {
    cairo_t* cr = nullptr;
    int width = 0, height = 0;
    SnapshotStats* stats = nullptr;
    const MapView* map = nullptr;

    Box toPicture(const engine::Rect& r, const View& v) const {
        const double w = r.size.width * v.scale;
        const double h = r.size.height * v.scale;
        const double x = r.origin.x * v.scale + v.dx;
        const double y = r.origin.y * v.scale + v.dy;
        return {x, height - y - h, w, h};
    }
    void toPicture(engine::Vec2 p, const View& v, double& x, double& y) const {
        x = p.x * v.scale + v.dx;
        y = height - (p.y * v.scale + v.dy);
    }
    bool offPicture(const Box& b) const {
        return b.x + b.w < 0 || b.y + b.h < 0 || b.x > width || b.y > height;
    }
};

struct Label {
    const engine::Node* node = nullptr;
    std::vector<std::string> lines;
    double fontSize = 0;
    int hAlign = 0;  // 0 left, 1 centre, 2 right
    int vAlign = 1;  // 0 top, 1 centre, 2 bottom
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::string imageOf(const engine::Node& n) {
    if (auto* i = dynamic_cast<const engine::ImageView*>(&n)) return i->getTextureFile();
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) return b->getNormalTexture();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) return s->getTextureName();
    if (auto* l = dynamic_cast<const engine::LoadingBar*>(&n)) return l->getTextureFile();
    if (auto* l = dynamic_cast<const engine::Layout*>(&n)) return l->getBackGroundImage();
    return {};
}

// "UI/ui_button_help.png" is "ui_button_help".
std::string_view stemOf(std::string_view file) {
    if (const size_t slash = file.find_last_of('/'); slash != std::string_view::npos)
        file.remove_prefix(slash + 1);
    if (const size_t dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        file = file.substr(0, dot);
    return file;
}

Label labelOf(const engine::Node& n) {
    Label label;
    label.node = &n;
    if (auto* t = dynamic_cast<const engine::Text*>(&n)) {
        if (t->getString().empty()) return label;
        label.lines = t->getLines();
        label.fontSize = t->getFontSize();
        label.hAlign = static_cast<int>(t->getTextHorizontalAlignment());
        label.vAlign = static_cast<int>(t->getTextVerticalAlignment());
    } else if (auto* t = dynamic_cast<const engine::TextBMFont*>(&n)) {
        label.lines = splitLines(t->getString());
        label.fontSize = t->getFontSize();
        label.hAlign = 1;
    } else if (auto* t = dynamic_cast<const engine::TextAtlas*>(&n)) {
        label.lines = splitLines(t->getString());
        label.fontSize = 20;
        label.hAlign = 1;
    } else if (auto* b = dynamic_cast<const engine::Button*>(&n)) {
        label.lines = splitLines(b->getTitleText());
        label.fontSize = b->getTitleFontSize();
        label.hAlign = 1;
    }
    if (label.lines.size() == 1 && label.lines.front().empty()) label.lines.clear();
    return label;
}

// A colour per depth, so nested boxes tell apart.
void depthColour(cairo_t* cr, int depth, double alpha) {
    static const double colours[][3] = {{0.20, 0.45, 0.85}, {0.15, 0.65, 0.35}, {0.85, 0.55, 0.10},
                                        {0.70, 0.20, 0.60}, {0.10, 0.60, 0.70}, {0.80, 0.25, 0.25}};
    const auto& c = colours[depth % 6];
    cairo_set_source_rgba(cr, c[0], c[1], c[2], alpha);
}

// One soft colour per image file, so the same picture shows the same wherever it is used.
void imageColour(cairo_t* cr, std::string_view stem, double alpha) {
    static const double colours[][3] = {{0.55, 0.70, 0.90}, {0.60, 0.85, 0.60}, {0.95, 0.75, 0.45},
                                        {0.85, 0.60, 0.85}, {0.55, 0.85, 0.85}, {0.95, 0.60, 0.55},
                                        {0.80, 0.80, 0.50}, {0.70, 0.65, 0.95}, {0.65, 0.80, 0.70},
                                        {0.90, 0.70, 0.70}, {0.75, 0.75, 0.75}, {0.60, 0.75, 0.55}};
    uint32_t hash = 2166136261u;
    for (const char c : stem) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const auto& c = colours[hash % 12];
    cairo_set_source_rgba(cr, c[0], c[1], c[2], alpha);
}

void actorColour(cairo_t* cr, ActorKind kind, double alpha, double shade = 1) {
    double r = 0.75, g = 0.75, b = 0.75;
    switch (kind) {
        case ActorKind::Building:
            r = 0.93, g = 0.80, b = 0.55;
            break;
        case ActorKind::Ghost:
            r = 0.88, g = 0.88, b = 0.88;
            break;
        case ActorKind::City:
            r = 0.95, g = 0.70, b = 0.45;
            break;
        case ActorKind::Monster:
            r = 0.90, g = 0.45, b = 0.45;
            break;
        case ActorKind::Resource:
            r = 0.60, g = 0.85, b = 0.55;
            break;
        case ActorKind::Fort:
            r = 0.70, g = 0.70, b = 0.85;
            break;
        case ActorKind::Temple:
            r = 0.85, g = 0.75, b = 0.95;
            break;
        case ActorKind::Royal:
            r = 0.98, g = 0.85, b = 0.30;
            break;
        case ActorKind::Alliance:
            r = 0.55, g = 0.80, b = 0.90;
            break;
        case ActorKind::Army:
            r = 0.45, g = 0.60, b = 0.95;
            break;
        case ActorKind::Other:
            break;
    }
    cairo_set_source_rgba(cr, r * shade, g * shade, b * shade, alpha);
}

void rectangle(cairo_t* cr, const Box& b) {
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
}

// The font size at which every line fits `width` (and, when given, all lines `height`), from
// `wanted` down to the smallest readable size.
double fittingSize(cairo_t* cr, const std::vector<std::string>& lines, double wanted, double width,
                   double height = 0) {
    // The ink counts where it stands past the advance (a last "d"), and a font's widths do not
    // shrink in proportion to its size (hinting): the size is measured again once scaled, a few
    // times at most, so that no line loses its last letter's edge to the box.
    const auto widestAt = [&](double at) {
        cairo_set_font_size(cr, at);
        double widest = 0;
        for (const std::string& line : lines) {
            cairo_text_extents_t e;
            cairo_text_extents(cr, line.c_str(), &e);
            widest = std::max({widest, e.x_advance, e.width});
        }
        return widest;
    };
    double size = std::max(wanted, kMinFont);
    constexpr int kTries = 4;
    for (int i = 0; i < kTries && width > 0 && size > kMinFont; ++i) {
        const double widest = widestAt(size);
        if (widest <= width) break;
        size = size * width / widest * (i == 0 ? 1.0 : 0.98);
    }
    if (height > 0 && !lines.empty()) {
        size = std::min(size, height / (lines.size() * kLineSpacing));
    }
    return std::max(size, kMinFont);
}

// Where `line`, drawn from (x, baseline), put its ink, with the box it was drawn in and its widget.
DrawnLabel inkOf(const std::string& line, const cairo_text_extents_t& e, double x, double baseline,
                 const Box& owner, const engine::Node* node = nullptr) {
    return {line,
            engine::Rect(static_cast<float>(x + e.x_bearing),
                         static_cast<float>(baseline + e.y_bearing), static_cast<float>(e.width),
                         static_cast<float>(e.height)),
            engine::Rect(static_cast<float>(owner.x), static_cast<float>(owner.y),
                         static_cast<float>(owner.w), static_cast<float>(owner.h)),
            node};
}

void drawLabel(const Canvas& c, const Label& label, const Box& b, double scale) {
    cairo_t* cr = c.cr;
    const bool clip = !b.empty();
    cairo_save(cr);
    if (clip) {
        rectangle(cr, b);
        cairo_clip(cr);
    }
    const double size = fittingSize(cr, label.lines, label.fontSize * scale, clip ? b.w : 0);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 1.0);
    const double lineHeight = size * kLineSpacing;
    const double total = lineHeight * label.lines.size();
    double top = b.y;
    if (label.vAlign == 1) top += (b.h - total) / 2;
    if (label.vAlign == 2) top += b.h - total;
    for (const std::string& line : label.lines) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        double x = b.x;
        if (label.hAlign == 1) x += (b.w - e.x_advance) / 2;
        if (label.hAlign == 2) x += b.w - e.x_advance;
        // A glyph's ink may stand a little before its origin or past its advance (a "T", a
        // "y"): the line moves so its ink stays in the box, where it fits.
        if (clip && e.width <= b.w) {
            x = std::max(x, b.x - e.x_bearing);
            x = std::min(x, b.x + b.w - e.x_bearing - e.width);
        }
        // So may a round letter past the line's top or bottom (an "O"): the line moves as much.
        double baseline = top + size * kAscent;
        if (clip && e.height <= b.h) {
            baseline = std::max(baseline, b.y - e.y_bearing);
            baseline = std::min(baseline, b.y + b.h - e.y_bearing - e.height);
        }
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line.c_str());
        c.stats->drawnTexts.push_back(inkOf(line, e, x, baseline, b, label.node));
        top += lineHeight;
    }
    cairo_restore(cr);
}

// A picture filled, as the scene draws it: it hides what was drawn before it under its box. The
// clear picture of a touch mask or a tap area shows only its outline.
void drawImage(const Canvas& c, std::string_view file, const Box& b) {
    cairo_t* cr = c.cr;
    const std::string_view stem = stemOf(file);
    rectangle(cr, b);
    if (stem != "ui_transparent") {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        imageColour(cr, stem, 0.35);
        cairo_fill_preserve(cr);
    }
    imageColour(cr, stem, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (b.w < 14 || b.h < 8) return;
    cairo_save(cr);
    rectangle(cr, b);
    cairo_clip(cr);
    const double size = std::min(9.0, b.h - 1);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgba(cr, 0.25, 0.25, 0.30, 0.9);
    cairo_move_to(cr, b.x + 2, b.y + size);
    cairo_show_text(cr, std::string(stem).c_str());
    cairo_restore(cr);
}

// A text's colour as drawn on the light picture: its hue kept, darkened until it reads.
void readableColour(cairo_t* cr, engine::Color3B colour) {
    const double brightest = std::max({colour.r, colour.g, colour.b}) / 255.0;
    const double dim = brightest > kBrightestText ? kBrightestText / brightest : 1.0;
    cairo_set_source_rgba(cr, colour.r / 255.0 * dim, colour.g / 255.0 * dim,
                          colour.b / 255.0 * dim, 1.0);
}

// A rich text as its runs where the layout put them, inside the widget's box `b`: a text run in
// its element's colour, at its size (smaller when the run would not fit), a picture as its box.
void drawRichText(const Canvas& c, const engine::RichText& rich, const Box& b, const View& v) {
    cairo_t* cr = c.cr;
    cairo_save(cr);
    rectangle(cr, b);
    cairo_clip(cr);
    const std::vector<engine::RichElement>& elements = rich.getElements();
    for (const engine::RichText::Run& run : rich.getRuns()) {
        const engine::Vec2 from = rich.convertToWorldSpace(run.rect.origin);
        const engine::Vec2 to = rich.convertToWorldSpace({run.rect.getMaxX(), run.rect.getMaxY()});
        const Box r = c.toPicture(engine::Rect(std::min(from.x, to.x), std::min(from.y, to.y),
                                               std::abs(to.x - from.x), std::abs(to.y - from.y)),
                                  v);
        if (r.empty() || c.offPicture(r)) continue;
        const engine::RichElement& element = elements[run.element];
        if (run.text.empty()) {
            drawImage(c, element.image, r);
            continue;
        }
        double size = fittingSize(cr, {run.text}, r.h, r.w);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, run.text.c_str(), &e);
        // Its ink, not only its advance, fits the run's width (the font's hinting rounds the
        // ink, so a step or two down may be needed), and stands inside the run.
        for (int step = 0; step < 4 && e.width > r.w && size > kMinFont; ++step) {
            size = std::max(kMinFont, size * std::min(r.w / e.width, 0.98));
            cairo_set_font_size(cr, size);
            cairo_text_extents(cr, run.text.c_str(), &e);
        }
        const double x =
            std::min(std::max(r.x, r.x - e.x_bearing), r.x + r.w - e.x_bearing - e.width);
        readableColour(cr, element.color);
        // A descender may reach a fraction below the font's line: the baseline rises by as much.
        const double baseline =
            std::min(r.y + r.h - size * (1 - kAscent), r.y + r.h - (e.y_bearing + e.height));
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, run.text.c_str());
        c.stats->drawnTexts.push_back(inkOf(run.text, e, x, baseline, b, &rich));
    }
    cairo_restore(cr);
}

void drawTile(const Canvas& c, const TileMark& tile, const View& v) {
    cairo_t* cr = c.cr;
    for (size_t i = 0; i < tile.corners.size(); ++i) {
        double x = 0, y = 0;
        c.toPicture(tile.corners[i], v, x, y);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    if (tile.water) {
        cairo_set_source_rgb(cr, 0.70, 0.82, 0.95);
    } else {
        const double shade = 0.03 * (tile.ground % 4);
        cairo_set_source_rgb(cr, 0.84 - shade, 0.90 - shade, 0.76 - shade);
    }
    cairo_fill_preserve(cr);
    if (tile.held) {
        cairo_set_source_rgba(cr, 0.95, 0.65, 0.35, 0.35);
        cairo_fill_preserve(cr);
    }
    cairo_set_source_rgba(cr, 0.55, 0.62, 0.50, 0.8);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    ++c.stats->tiles;
}

void drawActor(const Canvas& c, const ActorMark& actor, const View& v) {
    const Box b = c.toPicture(actor.box, v);
    if (b.empty() || c.offPicture(b)) return;
    cairo_t* cr = c.cr;
    rectangle(cr, b);
    actorColour(cr, actor.kind, 0.75);
    cairo_fill_preserve(cr);
    actorColour(cr, actor.kind, 1.0, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    ++c.stats->actors;
    if (actor.lines.empty()) return;

    cairo_save(cr);
    rectangle(cr, b);
    cairo_clip(cr);
    // Measured in bold, as the first line is drawn.
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    const double size = fittingSize(cr, actor.lines, 18 * v.scale + 4, b.w - 4, b.h - 2);
    const double lineHeight = size * kLineSpacing;
    double top = b.y + (b.h - lineHeight * actor.lines.size()) / 2;
    for (size_t i = 0; i < actor.lines.size(); ++i) {
        const std::string& line = actor.lines[i];
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               i == 0 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, line.c_str(), &e);
        const double x = b.x + (b.w - e.x_advance) / 2;
        const double baseline = top + size * kAscent;
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 1.0);
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line.c_str());
        if (i == 0) c.stats->actorLabels.push_back(inkOf(line, e, x, baseline, b));
        top += lineHeight;
    }
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_restore(cr);
}

void draw(const Canvas& c, const engine::Node& node, int depth, View view) {
    if (!node.isVisible()) return;
    cairo_t* cr = c.cr;
    if (c.map && &node == c.map->root) {
        view = {c.map->scale, c.map->offset.x, c.map->offset.y};
        for (const TileMark& tile : c.map->tiles) drawTile(c, tile, view);
        for (const ActorMark& actor : c.map->actors) drawActor(c, actor, view);
    }
    const Box b = c.toPicture(node.getWorldBoundingBox(), view);
    ++c.stats->nodes;
    // What is drawn at opacity 0 shows nothing; its children may still show.
    const bool seen = !b.empty() && !c.offPicture(b) && node.getDisplayedOpacity() > 0;
    const std::string image = imageOf(node);
    auto* panel = dynamic_cast<const engine::Layout*>(&node);
    if (seen && image.empty() && panel &&
        panel->getBackGroundColorType() != engine::Layout::BackGroundColorType::None) {
        // A panel as opaque as the scene draws it, in its colour made light (so the dark ink
        // of what lies on it reads).
        const engine::Color3B colour = panel->getBackGroundColor();
        const double opacity = panel->getBackGroundColorOpacity() / 255.0;
        rectangle(cr, b);
        cairo_set_source_rgba(cr, 1, 1, 1, opacity);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0,
                              0.35 * opacity);
        cairo_fill(cr);
    }
    if (seen && !image.empty()) {
        drawImage(c, image, b);
        // A bar shows how far it is filled, from the end it grows from.
        if (auto* bar = dynamic_cast<const engine::LoadingBar*>(&node)) {
            const double filled = b.w * bar->getPercent() / 100;
            const bool fromRight = bar->getDirection() == engine::LoadingBar::Direction::Right;
            cairo_rectangle(cr, fromRight ? b.x + b.w - filled : b.x, b.y, filled, b.h);
            imageColour(cr, stemOf(image), 0.85);
            cairo_fill(cr);
        }
    } else if (seen) {
        rectangle(cr, b);
        if (b.w * b.h < 0.25 * c.width * c.height) {
            depthColour(cr, depth, 0.06);
            cairo_fill_preserve(cr);
        }
        depthColour(cr, depth, 0.5);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    const Label label = labelOf(node);
    if (!label.lines.empty()) {
        ++c.stats->texts;
        if ((b.empty() && node.getDisplayedOpacity() > 0) || seen)
            drawLabel(c, label, b, view.scale);
    }
    if (auto* rich = dynamic_cast<const engine::RichText*>(&node); rich && seen) {
        if (!rich->getRuns().empty()) ++c.stats->texts;
        drawRichText(c, *rich, b, view);
    }

    std::vector<const engine::Node*> children;
    children.reserve(node.getChildren().size());
    for (const auto& child : node.getChildren()) children.push_back(child.get());
    if (children.empty()) return;
    std::stable_sort(children.begin(), children.end(), [](const auto* a, const auto* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    auto* widget = dynamic_cast<const engine::Widget*>(&node);
    const bool clip = widget && widget->isClippingEnabled() && !b.empty();
    if (clip) {
        cairo_save(cr);
        rectangle(cr, b);
        cairo_clip(cr);
    }
    for (const engine::Node* child : children) draw(c, *child, depth + 1, view);
    if (clip) cairo_restore(cr);
}

}  // namespace

bool WriteSceneSnapshot(const engine::Node& root, const std::string& path, int width, int height,
                        SnapshotStats* stats, const MapView* map) {
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    SnapshotStats local;
    local.width = width;
    local.height = height;
    const Canvas canvas{cr, width, height, &local, map};
    draw(canvas, root, 0, View{});
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (stats) *stats = std::move(local);
    return ok;
}

}  // namespace render
