// The script side of pages: the wrappers through which every feature creates, finds and closes
// pages over the native page manager (with their defaults), the open and close movements that the
// manager asks for by name, the close and on-top listeners of the UI layer, and the typed widget
// lookups and template copies.
#pragma once

#include "engine/Widget.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Text;
class ImageView;
class TextBMFont;
class TextAtlas;
class LoadingBar;
class EditBox;
class Slider;
class ScrollView;
class ListView;
class Layout;
class PageView;
}  // namespace engine

// The child that the open and close movements animate on every page that has them.
extern const std::string g_UIManager_BGLayoutName;

// ---------------------------------------------------------------------------------------------
// Pages. With no page manager a lookup gives nullptr, UI_HasPageLayer false, a creation nullptr,
// and a close does nothing.

// Creates the page from its layout: no open movement, on enZorderUI, not persistent unless said.
// nullptr when the layout cannot be built.
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name);
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction);
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction, int zOrder);
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction, int zOrder,
                                             bool persistent);

// A free-standing layer built from a layout, on no page layer: the caller places it and hands it
// to its owner. nullptr for an empty name or a layout that cannot be built.
std::shared_ptr<engine::Widget> UI_CreatePageLayer(std::string_view layoutName,
                                                   bool moveAnchor = true);

// The open page of that name. With the flag test on, a page whose close has been asked is not
// found; with it off, it is found until the manager has removed it.
engine::Widget* UI_GetPageLayerByName(std::string_view name, bool flagTest = true);
bool UI_HasPageLayer(std::string_view name);

// What a close runs once its movement has ended (nothing by default).
using UIEndCall = std::function<void()>;

// Closes the page: no movement and 0.3 s unless said. A name that is not open is ignored.
void UI_ClosePageLayerByName(std::string_view name);
void UI_ClosePageLayerByName(std::string_view name, int closeAction);
void UI_ClosePageLayerByName(std::string_view name, int closeAction, double duration);
void UI_ClosePageLayerByName(std::string_view name, int closeAction, double duration,
                             UIEndCall endCall);

// Closes every page of a layer (enZorderUI unless said), persistent pages only when asked.
void UI_CloseAllPageLayerByZOrder();
void UI_CloseAllPageLayerByZOrder(int zOrder);
void UI_CloseAllPageLayerByZOrder(int zOrder, bool includePersistent);

// The open page of that name; when none is open and `create` is true, a new persistent page on
// enZorderUI without movement.
engine::Widget* UI_GetUIMainPage(std::string_view name, bool create);

// ---------------------------------------------------------------------------------------------
// Hooks the native page manager calls by name. The end action is run exactly once, as the last
// step of the movement (also when the page has no background to move).

void UI_PlayOpenAction(engine::Widget* page, int openAction, double duration, double delay,
                       std::shared_ptr<engine::Action> endAction);
void UI_ClosePageLayerInScript(engine::Widget* page, int closeAction, double duration,
                               std::shared_ptr<engine::Action> endAction);
void UI_ExecuteClosePage(engine::Widget* page);
void UI_ExecuteSetOnTop(engine::Widget* page);

// ---------------------------------------------------------------------------------------------
// Listeners of the UI layer, by page name. They are kept across a reload of the module.

using UIListenerFunc = std::function<void(const std::any& params)>;
struct UIListener {
    UIListenerFunc func;  // may be empty
    std::any params;
};

// Registers under the page's name, replacing an earlier listener; nothing when the page is
// nullptr. The close listener runs once, when the page closes; the on-top listener every time
// the page comes back on top, until it closes.
void UI_SetCloseListener(engine::Widget* page, UIListenerFunc func, std::any params = {});
void UI_SetOnTopListener(engine::Widget* page, UIListenerFunc func, std::any params = {});
// The listener registered under a page name, or nullptr.
const UIListener* UI_GetCloseListener(std::string_view pageName);
const UIListener* UI_GetOnTopListener(std::string_view pageName);

// ---------------------------------------------------------------------------------------------
// Widget lookup under a node (its descendants, never the node itself, a widget before its own
// descendants). A miss, or a widget of another kind, gives nullptr.

engine::Node* UI_GetNode(const engine::Node* parent, int tag);
engine::Button* UI_GetButton(const engine::Node* parent, int tag);
engine::Text* UI_GetText(const engine::Node* parent, int tag);
engine::ImageView* UI_GetImageView(const engine::Node* parent, int tag);
engine::TextBMFont* UI_GetTextBMFont(const engine::Node* parent, int tag);
engine::TextAtlas* UI_GetTextAtlas(const engine::Node* parent, int tag);
engine::LoadingBar* UI_GetLoadingBar(const engine::Node* parent, int tag);
engine::EditBox* UI_GetTextField(const engine::Node* parent, int tag);
engine::Slider* UI_GetSlider(const engine::Node* parent, int tag);
engine::ScrollView* UI_GetScrollView(const engine::Node* parent, int tag);
engine::ListView* UI_GetListView(const engine::Node* parent, int tag);
engine::Layout* UI_GetLayout(const engine::Node* parent, int tag);
engine::PageView* UI_GetPageView(const engine::Node* parent, int tag);

engine::Node* UI_GetNodeByName(const engine::Node* parent, std::string_view name);
engine::Text* UI_GetTextByName(const engine::Node* parent, std::string_view name);
engine::ImageView* UI_GetImageViewByName(const engine::Node* parent, std::string_view name);
engine::Layout* UI_GetLayoutByName(const engine::Node* parent, std::string_view name);

// Shows or hides a node; nothing for nullptr.
void UI_SetVisible(engine::Node* node, bool visible);
// Small setters over a lookup by tag; a miss does nothing.
void UI_SetTextByTag(const engine::Node* parent, int tag, std::string_view text);
void UI_SetVisibleByTag(const engine::Node* parent, int tag, bool visible);
void UI_SetTouchEnabledByTag(const engine::Node* parent, int tag, bool enabled);
// Makes a widget touchable and runs `fn` each time a touch on it ends; a node that is no widget,
// or nullptr, gets nothing.
void UI_OnRelease(engine::Node* node, std::function<void()> fn);
// The same, handing the touched widget to `fn`.
void UI_OnRelease(engine::Node* node, std::function<void(engine::Widget*)> fn);
// Makes a widget touchable and hands each of its touch events to the handler registered under
// `handler` (a `void(engine::Widget*, engine::TouchEventType)`), looked up when the touch comes.
void UI_OnTouchByName(engine::Node* node, std::string handler);

// A new, unattached copy of a template with its whole subtree. A layout copy is made visible;
// the others keep the template's visibility. nullptr for a nullptr template.
std::shared_ptr<engine::Layout> UI_GetCloneLayout(const engine::Layout* source);
std::shared_ptr<engine::ImageView> UI_GetCloneImageView(const engine::ImageView* source);
std::shared_ptr<engine::ListView> UI_GetCloneListView(const engine::ListView* source);
std::shared_ptr<engine::Text> UI_GetCloneText(const engine::Text* source);
