// What a picture drew of a widget's text, and whether a player can read it there: each piece in
// dark ink, inside its widget and inside the screen.
#pragma once

#include "engine/Node.h"
#include "render/SceneSnapshot.h"
#include "tests/render/Picture.h"
#include "tests/render/Pixels.h"

#include <gtest/gtest.h>

#include <string>

namespace polis::test {

// What the picture drew of `widget`, each piece in the order drawn, joined by spaces.
inline std::string drawnOf(const Picture& picture, const engine::Node* widget) {
    std::string out;
    for (const render::DrawnLabel& text : picture.stats.drawnTexts) {
        if (text.node != widget) continue;
        if (!out.empty()) out += ' ';
        out += text.text;
    }
    return out;
}

// Whether no piece drawn of `a`'s text crosses a piece drawn of `b`'s.
inline bool drawnApart(const Picture& picture, const engine::Node* a, const engine::Node* b) {
    for (const render::DrawnLabel& x : picture.stats.drawnTexts) {
        if (x.node != a) continue;
        for (const render::DrawnLabel& y : picture.stats.drawnTexts)
            if (y.node == b && x.box.getMinX() < y.box.getMaxX() &&
                y.box.getMinX() < x.box.getMaxX() && x.box.getMinY() < y.box.getMaxY() &&
                y.box.getMinY() < x.box.getMaxY())
                return false;
    }
    return true;
}

// Every piece of `widget`'s text lies, in dark pixels, inside its widget and (with `onScreen`)
// inside the screen.
inline void expectReadable(const Picture& picture, const engine::Node* widget, bool onScreen) {
    ASSERT_NE(widget, nullptr);
    const Pixels pixels(picture.path);
    ASSERT_TRUE(pixels.ok());
    const engine::Rect screen(0, 0, 640, 1136);  // the design screen
    int pieces = 0;
    for (const render::DrawnLabel& text : picture.stats.drawnTexts) {
        if (text.node != widget) continue;
        SCOPED_TRACE(text.text);
        ++pieces;
        if (onScreen) {
            EXPECT_TRUE(Pixels::contains(screen, text.box))
                << "drawn at x " << text.box.getMinX() << ".." << text.box.getMaxX() << ", y "
                << text.box.getMinY() << ".." << text.box.getMaxY();
        }
        EXPECT_TRUE(Pixels::contains(text.owner, text.box))
            << "drawn at x " << text.box.getMinX() << ".." << text.box.getMaxX() << ", y "
            << text.box.getMinY() << ".." << text.box.getMaxY() << " in x " << text.owner.getMinX()
            << ".." << text.owner.getMaxX() << ", y " << text.owner.getMinY() << ".."
            << text.owner.getMaxY();
        EXPECT_GT(pixels.darkIn(text.box), 10);
    }
    EXPECT_GT(pieces, 0) << "nothing of it was drawn";
}

}  // namespace polis::test
