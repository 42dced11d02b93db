// Fixtures of the account area.
#include "tests/support/AccountFixture.h"

#include "engine/Lookup.h"
#include "engine/Node.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "tests/support/PageProbe.h"

#include <algorithm>

namespace polis::test {

// The function put in the registry holds this spy's address, so the spy must stay alive and in
// place for as long as the name may be called.
void CallSpy::watch(std::string_view name) {
    // The lambda runs after this call returns, so it captures an owned copy instead of the view,
    // whose characters may be gone by then.
    std::string noted(name);
    script::Registry::instance().define<void()>(name, [this, noted] { calls_.push_back(noted); });
}

void CallSpy::watchInt(std::string_view name) {
    std::string noted(name);
    script::Registry::instance().define<void(int)>(
        name, [this, noted](int v) { calls_.push_back(noted + ":" + std::to_string(v)); });
}

void CallSpy::watchBoolInt(std::string_view name) {
    std::string noted(name);
    script::Registry::instance().define<bool(int)>(name, [this, noted](int v) {
        calls_.push_back(noted + ":" + std::to_string(v));
        return true;
    });
}

void CallSpy::watchIntPair(std::string_view name) {
    std::string noted(name);
    script::Registry::instance().define<void(int, int)>(name, [this, noted](int a, int b) {
        calls_.push_back(noted + ":" + std::to_string(a) + "," + std::to_string(b));
    });
}

std::string shownTip() {
    engine::Node* container = PageProbe::widget(kTipsPage, kTipsContainerTag);
    if (!container || container->getChildrenCount() == 0) return "";
    // When the container holds several tips, the last child is the one read, and the label is
    // looked up below that child alone.
    return PageProbe::textOf(
        engine::findByTag(container->getChildren().back().get(), kTipsLabelTag));
}

std::string shownBoxText() {
    // The body panel holds one rich text.
    engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    if (!body || body->getChildrenCount() == 0) return "";
    return PageProbe::textOf(body->getChildren()[0].get());
}

int CallSpy::count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [name](const std::string& c) {
            // The colon stops a longer name with the same start from counting: for Open, both Open
            // and Open:3 match, but OpenPage:3 does not.
            return c == name || c.rfind(std::string(name) + ":", 0) == 0;
        }));
}

std::vector<std::string> CallSpy::only(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> out;
    for (const std::string& c : calls_) {
        // An entry without arguments has no colon; find then gives npos and substr keeps the whole
        // entry, while Open:3,4 is cut to Open.
        const std::string base = c.substr(0, c.find(':'));
        if (std::find(names.begin(), names.end(), base) != names.end()) out.push_back(c);
    }
    return out;
}

}  // namespace polis::test
