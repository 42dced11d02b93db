// Test helpers over the open pages.
#include "tests/support/PageProbe.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "qorex/CUIManger.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <memory>

namespace polis::test {

void PageProbe::useSourceLayouts() {
    qorex::CUIManger::GetInstance()->SetLayoutFolder(std::string(POLIS_SOURCE_DIR) +
                                                     "/assets/layouts");
}

std::string PageProbe::layoutKind(std::string_view page, const std::vector<int>& tags) {
    qorex::UILayoutReader& reader = qorex::UILayoutReader::instance();
    const std::string previous = reader.getFolder();
    reader.setFolder(std::string(POLIS_SOURCE_DIR) + "/assets/layouts");
    const engine::WidgetPtr root = reader.createLayout(page);
    reader.setFolder(previous);
    if (!root) return "no layout";
    const engine::Node* node = root.get();
    for (int tag : tags) node = node ? engine::findByTag(node, tag) : nullptr;
    return node ? node->kindName() : "missing";
}

void PageProbe::expectLayoutKinds(const std::vector<LayoutTag>& cases) {
    for (const LayoutTag& c : cases) {
        std::string where = c.page;
        for (int tag : c.path) where += " " + std::to_string(tag);
        SCOPED_TRACE(where);
        EXPECT_EQ(layoutKind(c.page, c.path), c.kind);
    }
}

void PageProbe::expectLayoutKinds(std::string_view page, const std::vector<PageTag>& cases) {
    std::vector<LayoutTag> all;
    all.reserve(cases.size());
    for (const PageTag& c : cases) all.push_back({std::string(page), c.path, c.kind});
    expectLayoutKinds(all);
}

void PageProbe::useFixtureLayouts(const std::string& relative) {
    qorex::CUIManger::GetInstance()->SetLayoutFolder(fixturePath(relative));
}

void PageProbe::freshScreen() {
    engine::Director::instance().reset();
    qorex::CUIManger::DestroyInstance();
    engine::Audio::instance().clear();
    useSourceLayouts();
}

engine::Widget* PageProbe::page(std::string_view name) {
    return qorex::CUIManger::GetInstance()->GetPageLayerByName(name, true);
}

bool PageProbe::isOpen(std::string_view name) {
    return page(name) != nullptr;
}

std::vector<std::string> PageProbe::openPages(int zOrder) {
    return qorex::CUIManger::GetInstance()->GetOpenPageNames(zOrder);
}

engine::Node* PageProbe::widget(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = page(pageName);
    for (int tag : tags) {
        if (!node) return nullptr;
        node = engine::findByTag(node, tag);
    }
    return node;
}

std::string PageProbe::textOf(const engine::Node* node) {
    if (!node) return {};
    if (auto* t = dynamic_cast<const engine::Text*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::TextBMFont*>(node)) return t->getString();
    if (auto* t = dynamic_cast<const engine::TextAtlas*>(node)) return t->getString();
    if (auto* b = dynamic_cast<const engine::Button*>(node)) return b->getTitleText();
    if (auto* e = dynamic_cast<const engine::EditBox*>(node)) return e->getText();
    if (auto* r = dynamic_cast<const engine::RichText*>(node)) {
        std::string out;
        for (const std::string& line : r->getLines()) {
            if (!out.empty()) out += "\n";
            out += line;
        }
        return out;
    }
    return {};
}

std::string PageProbe::text(std::string_view pageName, std::initializer_list<int> tags) {
    return textOf(widget(pageName, tags));
}

bool PageProbe::visible(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    return node && node->isVisibleInTree();
}

bool PageProbe::tap(std::string_view pageName, std::initializer_list<int> tags) {
    engine::Node* node = widget(pageName, tags);
    if (!node) return false;
    return engine::Director::instance().getTouchDispatcher().tapNode(node);
}

bool PageProbe::press(std::string_view pageName, std::initializer_list<int> tags) {
    auto* found = dynamic_cast<engine::Widget*>(widget(pageName, tags));
    if (!found) return false;
    press(found);
    return true;
}

void PageProbe::press(engine::Node* node) {
    auto* found = dynamic_cast<engine::Widget*>(node);
    if (!found) {
        ADD_FAILURE() << "no widget to press";
        return;
    }
    // Held for the whole press, as the touch dispatcher does: a handler may close the page.
    const auto w = std::static_pointer_cast<engine::Widget>(found->shared_from_this());
    w->fireTouchEvent(engine::TouchEventType::Began);
    w->fireTouchEvent(engine::TouchEventType::Ended);
}

void PageProbe::frame(double dt) {
    engine::Director::instance().update(dt);
}

void PageProbe::run(double seconds, double dt) {
    for (double passed = 0; passed < seconds - 1e-9; passed += dt) frame(dt);
}

}  // namespace polis::test
