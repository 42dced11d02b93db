// The native page manager: pages built from layout files by name, one per name, on the layers of
// enZorder; their open and close movements, played by the layer's hooks called by name; whole
// layers closed with their persistent pages kept; the UI layer's order of pages on top; the back
// key.
//
// Hooks, called through script::Registry with the signatures in qorex::calls below:
//   UI_PlayOpenAction          a page opens with a movement (not EUIOpenAction_None)
//   UI_ClosePageLayerInScript  a page closes with a movement (not EUICloseAction_None)
//   UI_ExecuteClosePage        a page of the UI layer closes (when its close is asked)
//   UI_ExecuteSetOnTop         a page of the UI layer comes back on top
//   Gamelogic_closePageByBackKey  after the back key closed the page on top
// A movement hook receives an end action (an engine call-function action) to run as the last step
// of its movement: after an open it ends the page's EUIWidgetFlag_HasUIAction, after a close it
// removes the page and runs the close's end call. It takes effect once however often it runs.
// When the hook is not defined, or the page has no "BGLayout" to move, the manager ends at once;
// when the hook never runs it, the manager ends the movement itself a second after its time.
#pragma once

#include "engine/Action.h"
#include "engine/Scheduler.h"
#include "engine/Widget.h"
#include "qorex/TextHash.h"
#include "qorex/UIConstants.h"
#include "script/Registry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

namespace calls {
// UI_PlayOpenAction (page, open kind, duration in seconds, start delay in seconds, end action).
using UIPlayOpenAction = void(engine::Widget* page, int openKind, double duration, double delay,
                              engine::ActionPtr endAction);
// UI_ClosePageLayerInScript (page, close kind, duration given to the close, end action).
using UIClosePageLayerInScript = void(engine::Widget* page, int closeKind, double duration,
                                      engine::ActionPtr endAction);
// UI_ExecuteClosePage and UI_ExecuteSetOnTop (page).
using UIPageHook = void(engine::Widget* page);
// Gamelogic_closePageByBackKey (name of the page the back key closed).
using PageClosedByBackKey = void(const std::string& pageName);
}  // namespace calls

class CUIManger {
  public:
    // The manager, made on first use; DestroyInstance drops it (pages leave the scene, no hook
    // is called) and the next GetInstance makes a fresh one.
    static CUIManger* GetInstance();
    static void DestroyInstance();
    ~CUIManger();
    CUIManger(const CUIManger&) = delete;
    CUIManger& operator=(const CUIManger&) = delete;

    // Where the layouts are read from (UILayoutReader); "assets/layouts" by default.
    void SetLayoutFolder(std::string folder);
    const std::string& GetLayoutFolder() const;
    // The duration and start delay handed to UI_PlayOpenAction: 0.3 s and 0 s by default.
    void SetOpenActionTiming(double duration, double delay);

    // Opens the page `name` (its layout's path) on layer `zorder`. While a page of that name is
    // open, it is returned as it is and no second one is made. Returns nullptr when the layout
    // cannot be built or the layer is not one of enZorder.
    engine::Widget* CreatePageLayerByFileName(std::string_view name,
                                              int openAction = EUIOpenAction_None,
                                              int zorder = enZorderUI, bool addExcept = false);
    // A free-standing layer built from a layout, on no page layer; the caller places it. With
    // `moveAnchor` its anchor is moved to its middle, so its position centres it.
    engine::WidgetPtr CreatePageLayer(std::string_view layoutName, bool moveAnchor = true);
    // The open page of that name. With `checkFlag` off, a page whose close has been asked is
    // found too, until it is removed.
    engine::Widget* GetPageLayerByName(std::string_view name, bool checkFlag = true) const;
    bool HasPageLayer(std::string_view name) const;
    // Closes the open page of that name (a name that is not open is ignored). `endCall` runs
    // once the page is removed: at once without a movement, after the movement otherwise.
    void ClosePageLayerByName(std::string_view name, int closeAction = EUICloseAction_None,
                              double duration = 0.3, std::function<void()> endCall = {});
    // Closes every page of a layer at once, persistent pages only when asked.
    void CloseAllPageLayerByZOrder(int zorder = enZorderUI, bool includeExcept = false);
    // Puts an open page on top of its layer; on the UI layer it becomes the current page and
    // UI_ExecuteSetOnTop is called.
    void SetOnTop(std::string_view name);
    // The device's back key: closes the visible page on top of the UI layer and calls
    // Gamelogic_closePageByBackKey with its name. Nothing happens (false) while a loading page, a
    // message box, a pop-up, a system page or the waiting page shows, or when the page on top is
    // persistent.
    bool OnBackKey();

    // What tests and the harness read.
    // Open pages of a layer, from the bottom of its drawing order up.
    std::vector<std::string> GetOpenPageNames(int zorder) const;
    // The current page of the UI layer, or nullptr.
    engine::Widget* GetTopPage() const;
    engine::Node* GetLayerNode(int zorder) const;
    bool IsPagePersistent(std::string_view name) const;
    // The layer of the open page, or -1.
    int GetPageZOrder(std::string_view name) const;
    // Pages whose close was asked and that are not removed yet.
    size_t GetClosingPageCount() const { return closing_.size(); }

  private:
    CUIManger();

    struct Page;
    using PagePtr = std::shared_ptr<Page>;

    void ensureAttached();
    static bool validLayer(int zorder) {
        return zorder >= enZorderBottom && zorder < enZorderCount;
    }
    void startOpenMovement(const PagePtr& page, int openAction);
    void closePage(const PagePtr& page, int closeAction, double duration,
                   std::function<void()> endCall, bool announceTop);
    void removePage(const PagePtr& page);
    void announceTop();
    engine::ScheduleId armWatchdog(double seconds, std::function<void()> end,
                                   const std::string& name);
    static void cancelWatchdog(Page& page);

    std::shared_ptr<engine::Node> root_;
    std::vector<std::shared_ptr<engine::Node>> layers_;
    using OpenPages = std::unordered_map<std::string, PagePtr, TextHash, std::equal_to<>>;
    // The open page named `name`. Only a few pages are open at a time and the refreshers ask on
    // every notice, so a short table is walked comparing lengths first instead of hashing.
    OpenPages::const_iterator findOpen(std::string_view name) const;

    OpenPages open_;
    std::vector<PagePtr> closing_;
    std::vector<PagePtr> uiStack_;  // open pages of the UI layer, the current one last
    double openDuration_ = 0.3;
    double openDelay_ = 0;
    // Lets end actions and watchdogs that outlive the manager find it gone.
    std::shared_ptr<CUIManger*> self_;
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<qorex::calls::UIPlayOpenAction> UI_PlayOpenAction{"UI_PlayOpenAction"};
inline const script::Fn<qorex::calls::UIClosePageLayerInScript> UI_ClosePageLayerInScript{
    "UI_ClosePageLayerInScript"};
inline const script::Fn<qorex::calls::UIPageHook> UI_ExecuteClosePage{"UI_ExecuteClosePage"};
inline const script::Fn<qorex::calls::UIPageHook> UI_ExecuteSetOnTop{"UI_ExecuteSetOnTop"};
inline const script::Fn<qorex::calls::PageClosedByBackKey> Gamelogic_closePageByBackKey{
    "Gamelogic_closePageByBackKey"};
}  // namespace byname
