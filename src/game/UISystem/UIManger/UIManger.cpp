// The page wrappers over the native page manager, the close and on-top hooks with their
// listeners, and the module that defines the manager's four hooks by name.
#include "game/UISystem/UIManger/UIManger.h"

#include "engine/Widget.h"
#include "game/Enum/enumdata.h"
#include "qorex/CUIManger.h"
#include "script/KeptGlobals.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <unordered_map>
#include <utility>

namespace {

// Keeps at most one close listener and one on-top listener per page name, and passes page calls on
// to the one CUIManger instance. Overloads with fewer arguments fill in defaults and end in the
// longest one, which talks to the manager. The setters file a listener under the page's name, and
// the execute hooks look it up by that name: closing uses both entries up, while coming on top
// leaves its entry for the next time.
constexpr double kDefaultCloseSeconds = 0.3;

using ListenerTable = std::unordered_map<std::string, UIListener>;

// The two registries live among the kept globals, so a reload of this module leaves the
// listeners that pages registered in place.
ListenerTable& closeListeners() {
    return script::KeptGlobals::instance().keep<ListenerTable>("g_UICloseListener");
}
ListenerTable& onTopListeners() {
    return script::KeptGlobals::instance().keep<ListenerTable>("g_UIOnTopListener");
}

qorex::CUIManger* manager() {
    // May be null, so each wrapper checks it first and then returns null or false, or does
    // nothing.
    return qorex::CUIManger::GetInstance();
}

void setListener(ListenerTable& table, engine::Widget* page, UIListenerFunc func, std::any params) {
    if (!page) return;
    // The key is the name, not the widget: a second registration under one name replaces the
    // first, even from another widget. An empty function is stored too, and the execute hooks skip
    // it.
    table[page->getName()] = UIListener{std::move(func), std::move(params)};
}

// The pointer leads into the table itself, so it holds only until that entry is erased, and
// assigning a new listener changes what it points to.
const UIListener* findListener(ListenerTable& table, std::string_view name) {
    auto it = table.find(std::string(name));
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pages

engine::Widget* UI_CreatePageLayerByFileName(std::string_view name) {
    return UI_CreatePageLayerByFileName(name, EUIOpenAction_None, enZorderUI, false);
}
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction) {
    return UI_CreatePageLayerByFileName(name, openAction, enZorderUI, false);
}
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction, int zOrder) {
    return UI_CreatePageLayerByFileName(name, openAction, zOrder, false);
}
engine::Widget* UI_CreatePageLayerByFileName(std::string_view name, int openAction, int zOrder,
                                             bool persistent) {
    qorex::CUIManger* ui = manager();
    if (!ui) return nullptr;
    return ui->CreatePageLayerByFileName(name, openAction, zOrder, persistent);
}

std::shared_ptr<engine::Widget> UI_CreatePageLayer(std::string_view layoutName, bool moveAnchor) {
    // An empty name ends here, before the manager is asked.
    if (layoutName.empty()) return nullptr;
    qorex::CUIManger* ui = manager();
    if (!ui) return nullptr;
    return ui->CreatePageLayer(layoutName, moveAnchor);
}

engine::Widget* UI_GetPageLayerByName(std::string_view name, bool flagTest) {
    qorex::CUIManger* ui = manager();
    return ui ? ui->GetPageLayerByName(name, flagTest) : nullptr;
}

bool UI_HasPageLayer(std::string_view name) {
    qorex::CUIManger* ui = manager();
    return ui && ui->HasPageLayer(name);
}

void UI_ClosePageLayerByName(std::string_view name) {
    // The 0.3 s default is passed on even with EUICloseAction_None.
    UI_ClosePageLayerByName(name, EUICloseAction_None, kDefaultCloseSeconds, {});
}
void UI_ClosePageLayerByName(std::string_view name, int closeAction) {
    UI_ClosePageLayerByName(name, closeAction, kDefaultCloseSeconds, {});
}
void UI_ClosePageLayerByName(std::string_view name, int closeAction, double duration) {
    UI_ClosePageLayerByName(name, closeAction, duration, {});
}
void UI_ClosePageLayerByName(std::string_view name, int closeAction, double duration,
                             UIEndCall endCall) {
    qorex::CUIManger* ui = manager();
    // Without a manager the end call is dropped unrun, so a caller can't count on it for cleanup.
    if (ui) ui->ClosePageLayerByName(name, closeAction, duration, std::move(endCall));
}

void UI_CloseAllPageLayerByZOrder() {
    UI_CloseAllPageLayerByZOrder(enZorderUI, false);
}
void UI_CloseAllPageLayerByZOrder(int zOrder) {
    UI_CloseAllPageLayerByZOrder(zOrder, false);
}
void UI_CloseAllPageLayerByZOrder(int zOrder, bool includePersistent) {
    qorex::CUIManger* ui = manager();
    if (ui) ui->CloseAllPageLayerByZOrder(zOrder, includePersistent);
}

// Finds the page or, if `create` is set, makes it as a persistent one at enZorderUI. The result is
// null when the page is absent and `create` is false, and may be null when creation fails.
engine::Widget* UI_GetUIMainPage(std::string_view name, bool create) {
    if (engine::Widget* page = UI_GetPageLayerByName(name)) return page;
    if (!create) return nullptr;
    return UI_CreatePageLayerByFileName(name, EUIOpenAction_None, enZorderUI, true);
}

// ---------------------------------------------------------------------------------------------
// Close and on-top hooks, listeners

void UI_SetCloseListener(engine::Widget* page, UIListenerFunc func, std::any params) {
    setListener(closeListeners(), page, std::move(func), std::move(params));
}

void UI_SetOnTopListener(engine::Widget* page, UIListenerFunc func, std::any params) {
    setListener(onTopListeners(), page, std::move(func), std::move(params));
}

const UIListener* UI_GetCloseListener(std::string_view pageName) {
    return findListener(closeListeners(), pageName);
}

const UIListener* UI_GetOnTopListener(std::string_view pageName) {
    return findListener(onTopListeners(), pageName);
}

void UI_ExecuteClosePage(engine::Widget* page) {
    if (!page) return;
    const std::string name = page->getName();
    // Goes before the close listener is looked up, so it is dropped even for a page without one.
    // An on-top listener that the close listener registers for a reopened page is therefore kept.
    onTopListeners().erase(name);
    ListenerTable& close = closeListeners();
    auto it = close.find(name);
    if (it == close.end()) return;
    // Taken out before it runs: the listener may register another one under the same name (a
    // page opened again at once), which must survive this close.
    UIListener listener = std::move(it->second);
    // Must come before the call: a registration made by the listener can rehash the table and
    // invalidate `it`.
    close.erase(it);
    if (listener.func) listener.func(listener.params);
}

// Runs the listener without removing it, so it fires again each time this hook is called, until
// the page's close hook erases it.
void UI_ExecuteSetOnTop(engine::Widget* page) {
    if (!page) return;
    const UIListener* listener = findListener(onTopListeners(), page->getName());
    if (!listener || !listener->func) return;
    // A copy: the listener may replace itself while it runs.
    UIListener copy = *listener;
    // Runs on the local copy, parameters included, so it stays valid even if the listener closes
    // its own page and the table entry goes.
    copy.func(copy.params);
}

// ---------------------------------------------------------------------------------------------
// The module

namespace {

// The two bare calls discard their results; they only make both tables pass through the kept
// globals at load. Neither table is cleared here.
void loadUIManger() {
    closeListeners();
    onTopListeners();
    auto& registry = script::Registry::instance();
    registry.define(byname::UI_PlayOpenAction, UI_PlayOpenAction);
    registry.define(byname::UI_ClosePageLayerInScript, UI_ClosePageLayerInScript);
    registry.define(byname::UI_ExecuteClosePage, UI_ExecuteClosePage);
    registry.define(byname::UI_ExecuteSetOnTop, UI_ExecuteSetOnTop);
}

// The last argument is null because there is no module state to drop: the listener tables belong
// to the kept globals.
script::ModuleRegistrar uiMangerModule({"UISystem/UIManger", {}, loadUIManger, nullptr});

}  // namespace
