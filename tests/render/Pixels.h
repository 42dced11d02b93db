// A PNG read back for the picture tests: pixels by place, and a count of the dark (text) pixels
// in a rectangle of picture pixels (y downwards).
#pragma once

#include "engine/Types.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace polis::test {

class Pixels {
  public:
    explicit Pixels(const std::string& path)
        : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Pixels() { cairo_surface_destroy(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }

    // 0xAARRGGBB; white is 0xffffffff.
    uint32_t at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    }

    // Pixels inside `r` (clamped to the picture) whose brightest channel is below `below`.
    int darkIn(const engine::Rect& r, int below = 110) const {
        cairo_surface_flush(surface_);
        const int x0 = std::max(0, static_cast<int>(std::floor(r.getMinX())));
        const int y0 = std::max(0, static_cast<int>(std::floor(r.getMinY())));
        const int x1 = std::min(width(), static_cast<int>(std::ceil(r.getMaxX())));
        const int y1 = std::min(height(), static_cast<int>(std::ceil(r.getMaxY())));
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint32_t p = at(x, y);
                const int brightest =
                    std::max({static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
                              static_cast<int>(p & 255)});
                if (brightest < below) ++count;
            }
        }
        return count;
    }

    // Judged in whole pixels: a glyph box that a font's placement puts less than half a pixel
    // past its owner's edge lights no pixel outside it.
    static bool contains(const engine::Rect& outer, const engine::Rect& inner) {
        constexpr float kHalfPixel = 0.5f;
        return inner.getMinX() >= outer.getMinX() - kHalfPixel &&
               inner.getMaxX() <= outer.getMaxX() + kHalfPixel &&
               inner.getMinY() >= outer.getMinY() - kHalfPixel &&
               inner.getMaxY() <= outer.getMaxY() + kHalfPixel;
    }

  private:
    cairo_surface_t* surface_;
};

}  // namespace polis::test
