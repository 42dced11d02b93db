// Widgets by tag or name under a node, typed as the layouts promise, and copies of templates.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "script/Registry.h"

namespace {

// A node of another kind than asked gives nullptr rather than a pointer of the wrong type.
template <class T>
T* byTag(const engine::Node* parent, int tag) {
    // The nullptr test comes before the search, so a lookup's result can be passed straight in as
    // the next lookup's parent: if the panel is missing, the widgets asked for under it come back
    // as nullptr too.
    return parent ? engine::findByTagAs<T>(parent, tag) : nullptr;
}

template <class T>
T* byName(const engine::Node* parent, std::string_view name) {
    return parent ? engine::findByNameAs<T>(parent, name) : nullptr;
}

template <class T>
std::shared_ptr<T> copyOf(const T* source) {
    // T is deduced from the pointer handed in, so the copy comes back typed as the caller's
    // template was, with no cast. The word `template` is required because the type of `source`
    // depends on T; without it the `<` would be read as a comparison.
    return source ? source->template cloneAs<T>() : nullptr;
}

}  // namespace

// The untyped lookup accepts a node of any kind, which is why the setters below that need no
// particular widget class start from it.
engine::Node* UI_GetNode(const engine::Node* parent, int tag) {
    return parent ? engine::findByTag(parent, tag) : nullptr;
}
engine::Button* UI_GetButton(const engine::Node* parent, int tag) {
    return byTag<engine::Button>(parent, tag);
}
engine::Text* UI_GetText(const engine::Node* parent, int tag) {
    return byTag<engine::Text>(parent, tag);
}
engine::ImageView* UI_GetImageView(const engine::Node* parent, int tag) {
    return byTag<engine::ImageView>(parent, tag);
}
engine::TextBMFont* UI_GetTextBMFont(const engine::Node* parent, int tag) {
    return byTag<engine::TextBMFont>(parent, tag);
}
engine::TextAtlas* UI_GetTextAtlas(const engine::Node* parent, int tag) {
    return byTag<engine::TextAtlas>(parent, tag);
}
engine::LoadingBar* UI_GetLoadingBar(const engine::Node* parent, int tag) {
    return byTag<engine::LoadingBar>(parent, tag);
}
// Despite the name, the node must be an EditBox; a node of another kind under the tag counts as a
// miss.
engine::EditBox* UI_GetTextField(const engine::Node* parent, int tag) {
    return byTag<engine::EditBox>(parent, tag);
}
engine::Slider* UI_GetSlider(const engine::Node* parent, int tag) {
    return byTag<engine::Slider>(parent, tag);
}
engine::ScrollView* UI_GetScrollView(const engine::Node* parent, int tag) {
    return byTag<engine::ScrollView>(parent, tag);
}
engine::ListView* UI_GetListView(const engine::Node* parent, int tag) {
    return byTag<engine::ListView>(parent, tag);
}
engine::Layout* UI_GetLayout(const engine::Node* parent, int tag) {
    return byTag<engine::Layout>(parent, tag);
}
engine::PageView* UI_GetPageView(const engine::Node* parent, int tag) {
    return byTag<engine::PageView>(parent, tag);
}

engine::Node* UI_GetNodeByName(const engine::Node* parent, std::string_view name) {
    return parent ? engine::findByName(parent, name) : nullptr;
}
engine::Text* UI_GetTextByName(const engine::Node* parent, std::string_view name) {
    return byName<engine::Text>(parent, name);
}
engine::ImageView* UI_GetImageViewByName(const engine::Node* parent, std::string_view name) {
    return byName<engine::ImageView>(parent, name);
}
engine::Layout* UI_GetLayoutByName(const engine::Node* parent, std::string_view name) {
    return byName<engine::Layout>(parent, name);
}

// Only the copy is switched to visible. The source is const and stays as it was, so a hidden
// template can be copied again and again without ever showing.
std::shared_ptr<engine::Layout> UI_GetCloneLayout(const engine::Layout* source) {
    std::shared_ptr<engine::Layout> copy = copyOf(source);
    // Templates sit hidden in their layouts; a copied panel is meant to be seen.
    if (copy) copy->setVisible(true);
    return copy;
}
// The returned pointer owns the copy, which has no parent yet: the caller must attach it or keep
// the pointer, or the copy is gone when the pointer is. The same holds for the list and text
// copies.
std::shared_ptr<engine::ImageView> UI_GetCloneImageView(const engine::ImageView* source) {
    return copyOf(source);
}
std::shared_ptr<engine::ListView> UI_GetCloneListView(const engine::ListView* source) {
    return copyOf(source);
}
std::shared_ptr<engine::Text> UI_GetCloneText(const engine::Text* source) {
    return copyOf(source);
}

void UI_SetVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void UI_SetTextByTag(const engine::Node* parent, int tag, std::string_view text) {
    // The view need not end in a null character, so a std::string is built from exactly its
    // characters for the label.
    if (engine::Text* label = UI_GetText(parent, tag)) label->setString(std::string(text));
}

void UI_SetVisibleByTag(const engine::Node* parent, int tag, bool visible) {
    if (engine::Node* node = UI_GetNode(parent, tag)) node->setVisible(visible);
}

void UI_SetTouchEnabledByTag(const engine::Node* parent, int tag, bool enabled) {
    // dynamic_cast of nullptr gives nullptr, so this one test covers both a tag that is not found
    // and a node that is no widget.
    if (auto* widget = dynamic_cast<engine::Widget*>(UI_GetNode(parent, tag)))
        widget->setTouchEnabled(enabled);
}

// The overload is picked by what `fn` can be called with: a lambda without parameters comes here,
// one taking a widget goes to the other. `fn` must hold a callable, since calling an empty
// std::function throws, and that would happen only when a touch ends.
void UI_OnRelease(engine::Node* node, std::function<void()> fn) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [fn = std::move(fn)](engine::Widget*, engine::TouchEventType type) {
            // The listener receives every touch event of the widget; those of other types are
            // dropped here, so `fn` runs on the release and not on the press.
            if (type == engine::TouchEventType::Ended) fn();
        });
}

void UI_OnRelease(engine::Node* node, std::function<void(engine::Widget*)> fn) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [fn = std::move(fn)](engine::Widget* sender, engine::TouchEventType type) {
            // Since the touched widget is handed over, one callable can serve many widgets, such
            // as copied rows, without capturing a pointer to each.
            if (type == engine::TouchEventType::Ended) fn(sender);
        });
}

void UI_OnTouchByName(engine::Node* node, std::string handler) {
    using Touched = void(engine::Widget*, engine::TouchEventType);
    auto* widget = dynamic_cast<engine::Widget*>(node);
    if (!widget) return;
    // The handler comes as a text, as a layout names one: it must be declared as a touch handler.
    if (!script::Registry::instance().accepts<Touched>(handler, "a touch handler")) return;
    // Reached only for a widget whose handler name was accepted; a refused name leaves both its
    // touch flag and its listeners unchanged.
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(
        [handler = std::move(handler)](engine::Widget* sender, engine::TouchEventType type) {
            // The closure keeps the name, not the function, so a handler registered anew under
            // that name also serves widgets wired earlier. Unlike UI_OnRelease, it passes on every
            // event type, and the handler must tell them apart.
            script::Registry::instance().call<Touched>(handler, sender, type);
        });
}
