// Scene snapshots with Cairo.
#include "render/SceneSnapshot.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <cairo.h>

#include <algorithm>
#include <vector>

namespace render {

namespace {

struct Label {
    std::string text;
    float fontSize = 0;
};

std::string imageOf(const engine::Node& n) {
    if (auto* i = dynamic_cast<const engine::ImageView*>(&n)) return i->getTextureFile();
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) return b->getNormalTexture();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&n)) return s->getTextureName();
    if (auto* l = dynamic_cast<const engine::LoadingBar*>(&n)) return l->getTextureFile();
    if (auto* l = dynamic_cast<const engine::Layout*>(&n)) return l->getBackGroundImage();
    return {};
}

Label labelOf(const engine::Node& n) {
    if (auto* t = dynamic_cast<const engine::Text*>(&n)) return {t->getString(), t->getFontSize()};
    if (auto* t = dynamic_cast<const engine::TextBMFont*>(&n)) {
        return {t->getString(), t->getFontSize()};
    }
    if (auto* t = dynamic_cast<const engine::TextAtlas*>(&n)) return {t->getString(), 20};
    if (auto* b = dynamic_cast<const engine::Button*>(&n)) {
        return {b->getTitleText(), b->getTitleFontSize()};
    }
    return {};
}

// A colour per depth, so nested boxes tell apart.
void depthColour(cairo_t* cr, int depth, double alpha) {
    static const double colours[][3] = {{0.20, 0.45, 0.85}, {0.15, 0.65, 0.35}, {0.85, 0.55, 0.10},
                                        {0.70, 0.20, 0.60}, {0.10, 0.60, 0.70}, {0.80, 0.25, 0.25}};
    const auto& c = colours[depth % 6];
    cairo_set_source_rgba(cr, c[0], c[1], c[2], alpha);
}

void draw(cairo_t* cr, const engine::Node& node, int depth, int height, SnapshotStats& stats) {
    if (!node.isVisible()) return;
    const engine::Rect box = node.getWorldBoundingBox();
    // Scene coordinates grow upwards; the picture's grow downwards.
    const double x = box.origin.x;
    const double y = height - box.origin.y - box.size.height;
    const double w = box.size.width;
    const double h = box.size.height;
    ++stats.nodes;
    if (w > 0 && h > 0) {
        // Screen-sized layers are outlined only, so what lies on them stays readable.
        cairo_rectangle(cr, x, y, w, h);
        if (w * h < 0.25 * stats.width * stats.height) {
            depthColour(cr, depth, 0.10);
            cairo_fill_preserve(cr);
        }
        depthColour(cr, depth, 0.7);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    const std::string image = imageOf(node);
    if (!image.empty() && w > 0 && h > 0) {
        cairo_set_source_rgba(cr, 0.3, 0.3, 0.3, 0.9);
        cairo_set_font_size(cr, 9);
        cairo_move_to(cr, x + 2, y + 10);
        cairo_show_text(cr, image.c_str());
    }
    const Label label = labelOf(node);
    if (!label.text.empty()) {
        ++stats.texts;
        const double size = std::clamp<double>(label.fontSize, 6, 64);
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.05, 1.0);
        cairo_set_font_size(cr, size);
        cairo_move_to(cr, x + 2, y + std::min(h, size) - 2 + (h > size ? (h - size) / 2 : 0));
        cairo_show_text(cr, label.text.c_str());
        cairo_set_font_size(cr, 8);
        cairo_set_source_rgba(cr, 0.6, 0.1, 0.1, 0.9);
        cairo_move_to(cr, x + w - 22, y + h - 2);
        cairo_show_text(cr, (std::to_string(static_cast<int>(label.fontSize)) + "pt").c_str());
    }
    std::vector<const engine::Node*> children;
    for (const auto& c : node.getChildren()) children.push_back(c.get());
    std::stable_sort(children.begin(), children.end(), [](const auto* a, const auto* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    for (const engine::Node* c : children) draw(cr, *c, depth + 1, height, stats);
}

}  // namespace

bool WriteSceneSnapshot(const engine::Node& root, const std::string& path, int width, int height,
                        SnapshotStats* stats) {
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
    draw(cr, root, 0, height, local);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (stats) *stats = local;
    return ok;
}

}  // namespace render
