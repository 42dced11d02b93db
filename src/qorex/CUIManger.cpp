// The native page manager.
#include "qorex/CUIManger.h"

#include "engine/Director.h"
#include "engine/Lookup.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"

#include <algorithm>

namespace qorex {
namespace {
// The pages' layers sit above whatever else the scene shows.
constexpr int kRootZOrder = 1000;
// How long past its own time a movement may run before the manager ends it.
constexpr double kMovementGrace = 1.0;
// The shortest time an open movement takes whatever duration it is given (the enlarge movement).
constexpr double kShortestOpen = 0.201;
constexpr const char* kBackgroundName = "BGLayout";

// Holding the manager in a slot lets DestroyInstance empty it and a later GetInstance build a new
// one.
std::unique_ptr<CUIManger>& instanceSlot() {
    static std::unique_ptr<CUIManger> slot;
    return slot;
}
}  // namespace

// A page goes from Open to Closing to Removed and never back. It is listed in open_ while Open and
// in closing_ while Closing; the movement callbacks hold it weakly, so they don't prolong its
// life.
struct CUIManger::Page {
    enum class State { Open, Closing, Removed };
    std::string name;
    engine::WidgetPtr node;
    int layer = enZorderUI;
    bool persistent = false;
    State state = State::Open;
    engine::ScheduleId watchdog = 0;
    std::function<void()> endCall;
};

CUIManger* CUIManger::GetInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new CUIManger());
    return slot.get();
}

void CUIManger::DestroyInstance() {
    instanceSlot().reset();
}

// Builds one child node per layer, so that a layer number is also the index into layers_. self_ is
// a shared cell with the manager's address, which close callbacks read to learn whether the
// manager still exists.
CUIManger::CUIManger() : root_(engine::Node::create()), self_(std::make_shared<CUIManger*>(this)) {
    root_->setName("UIManager");
    for (int z = 0; z < enZorderCount; ++z) {
        auto layer = engine::Node::create();
        layer->setTag(z);
        root_->addChild(layer, z);
        layers_.push_back(std::move(layer));
    }
    ensureAttached();
}

CUIManger::~CUIManger() {
    *self_ = nullptr;
    // Pending watchdogs must not fire for pages of a manager that is gone. Close movements still
    // running find the cell cleared above and do nothing.
    for (auto& [name, page] : open_) cancelWatchdog(*page);
    for (auto& page : closing_) cancelWatchdog(*page);
    root_->removeFromParent(true);
}

void CUIManger::SetLayoutFolder(std::string folder) {
    UILayoutReader::instance().setFolder(std::move(folder));
}

const std::string& CUIManger::GetLayoutFolder() const {
    return UILayoutReader::instance().getFolder();
}

void CUIManger::SetOpenActionTiming(double duration, double delay) {
    openDuration_ = duration > 0 ? duration : 0;
    openDelay_ = delay > 0 ? delay : 0;
}

// Runs again for every page created, so a manager built before a scene was running, or under an
// earlier one, gets its root into the current scene and takes the current screen size.
void CUIManger::ensureAttached() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene && root_->getParent() != scene) scene->addChild(root_, kRootZOrder);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    root_->setContentSize(screen);
    for (auto& layer : layers_) layer->setContentSize(screen);
}

engine::Widget* CUIManger::CreatePageLayerByFileName(std::string_view name, int openAction,
                                                     int zorder, bool addExcept) {
    if (!validLayer(zorder)) {
        script::log().warn("page \"{}\": {} is not a page layer", name, zorder);
        return nullptr;
    }
    // A page already open is returned as it is: its layer, its persistence and its movement are
    // not touched. A page of that name still in its close movement does not count, so a new one
    // can open beside it.
    if (auto it = findOpen(name); it != open_.end()) return it->second->node.get();
    engine::WidgetPtr node = UILayoutReader::instance().createLayout(name);
    if (!node) return nullptr;

    auto page = std::make_shared<Page>();
    page->name = std::string(name);
    page->node = node;
    page->layer = zorder;
    page->persistent = addExcept;
    node->setName(page->name);
    ensureAttached();
    layers_[static_cast<size_t>(zorder)]->addChild(node, 0);
    open_.emplace(page->name, page);
    // Only pages of the UI layer enter uiStack_, whose back is the top page.
    if (zorder == enZorderUI) uiStack_.push_back(page);
    script::log().info("page {} opens", page->name);
    // Started last, because the script it calls may look up or close the page, which needs the
    // page in the lists already.
    if (openAction != EUIOpenAction_None) startOpenMovement(page, openAction);
    return node.get();
}

// The widget is handed to the caller without being recorded, so lookups and closes by name do not
// know it.
engine::WidgetPtr CUIManger::CreatePageLayer(std::string_view layoutName, bool moveAnchor) {
    if (layoutName.empty()) return nullptr;
    engine::WidgetPtr layer = UILayoutReader::instance().createLayout(layoutName);
    if (layer && moveAnchor) layer->setAnchorPoint({0.5f, 0.5f});
    return layer;
}

// Up to 8 open pages are walked, comparing lengths before characters; more go through the
// container's own lookup. Both ways find the same page.
CUIManger::OpenPages::const_iterator CUIManger::findOpen(std::string_view name) const {
    constexpr size_t kWalkedAtMost = 8;
    if (open_.size() > kWalkedAtMost) return open_.find(name);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->first.size() == name.size() && it->first == name) return it;
    }
    return open_.end();
}

engine::Widget* CUIManger::GetPageLayerByName(std::string_view name, bool checkFlag) const {
    if (auto it = findOpen(name); it != open_.end()) return it->second->node.get();
    if (checkFlag) return nullptr;
    // Without checkFlag a leaving page is found too, the one closed last first, as several of the
    // same name may be leaving.
    for (auto it = closing_.rbegin(); it != closing_.rend(); ++it)
        if ((*it)->name == name) return (*it)->node.get();
    return nullptr;
}

bool CUIManger::HasPageLayer(std::string_view name) const {
    return findOpen(name) != open_.end();
}

// Movements

engine::ScheduleId CUIManger::armWatchdog(double seconds, std::function<void()> end,
                                          const std::string& name) {
    return engine::Director::instance().getScheduler().schedule(
        [end = std::move(end), name](double) {
            script::log().warn("page \"{}\": its movement did not end; the page manager ended it",
                               name);
            end();
        },
        seconds, 0);
}

// An id of 0 means that none is armed, so a second call does nothing.
void CUIManger::cancelWatchdog(Page& page) {
    if (page.watchdog) engine::Director::instance().getScheduler().unschedule(page.watchdog);
    page.watchdog = 0;
}

// The movement can be ended by its own final action, by the fallback below or by the watchdog. All
// three run the same end, and the shared ran flag lets only the first take effect.
void CUIManger::startOpenMovement(const PagePtr& page, int openAction) {
    page->node->addSubFlag(EUIWidgetFlag_HasUIAction);
    auto ran = std::make_shared<bool>(false);
    std::weak_ptr<Page> weak = page;
    auto end = [weak, ran] {
        if (*ran) return;
        *ran = true;
        PagePtr p = weak.lock();
        if (!p) return;
        cancelWatchdog(*p);
        // A page whose close began meanwhile keeps the flag for its close movement.
        if (p->state == Page::State::Open) p->node->removeSubFlag(EUIWidgetFlag_HasUIAction);
    };
    const bool called =
        byname::UI_PlayOpenAction(page->node.get(), openAction, openDuration_, openDelay_,
                                  engine::ActionPtr(engine::CallFunc::create(end)));
    // The script may have run the final action inside the call; a watchdog armed now would have
    // nothing to end.
    if (*ran) return;
    // With no script movement, no background widget, or a page closed during the call, the
    // movement is ended here instead of being waited for.
    if (!called || page->state != Page::State::Open ||
        !engine::findByName(page->node.get(), kBackgroundName)) {
        end();
        return;
    }
    // A delay of 0.3 and a duration of 0.1 give 0.3 + 0.201 + 1.0 = 1.501 seconds.
    page->watchdog = armWatchdog(
        openDelay_ + std::max(openDuration_, kShortestOpen) + kMovementGrace, end, page->name);
}

void CUIManger::ClosePageLayerByName(std::string_view name, int closeAction, double duration,
                                     std::function<void()> endCall) {
    auto it = open_.find(name);
    if (it == open_.end()) return;
    // This copy keeps the page alive while closePage erases its entry from open_; a reference into
    // the container would be left dangling.
    PagePtr page = it->second;
    closePage(page, closeAction, duration, std::move(endCall), true);
}

// The page leaves open_ and uiStack_ before any script is called, so scripts run by the close see
// it as no longer open and can open another of its name. Its node stays in the layer until
// removePage.
void CUIManger::closePage(const PagePtr& page, int closeAction, double duration,
                          std::function<void()> endCall, bool announce) {
    if (page->state != Page::State::Open) return;
    auto it = open_.find(page->name);
    if (it != open_.end() && it->second == page) open_.erase(it);
    // Must be read before the page is taken off the stack in the next step.
    const bool wasTop = !uiStack_.empty() && uiStack_.back() == page;
    uiStack_.erase(std::remove(uiStack_.begin(), uiStack_.end(), page), uiStack_.end());
    // Frees the watchdog slot of an unfinished open movement for the close movement.
    cancelWatchdog(*page);
    page->state = Page::State::Closing;
    page->endCall = std::move(endCall);
    closing_.push_back(page);
    script::log().info("page {} closes", page->name);

    if (page->layer == enZorderUI) byname::UI_ExecuteClosePage(page->node.get());

    // The script just called can come back into the manager, for instance to close the whole
    // layer, which removes this page as well. Then no movement starts, and removePage returns at
    // its state check.
    if (closeAction == EUICloseAction_None || page->state != Page::State::Closing) {
        removePage(page);
    } else {
        page->node->addSubFlag(EUIWidgetFlag_HasUIAction);
        auto ran = std::make_shared<bool>(false);
        std::weak_ptr<Page> weak = page;
        std::weak_ptr<CUIManger*> owner = self_;
        // This may run after the manager was destroyed, so it reaches removePage only through the
        // shared cell and a page that still exists.
        auto end = [weak, ran, owner] {
            if (*ran) return;
            *ran = true;
            auto self = owner.lock();
            PagePtr p = weak.lock();
            if (self && *self && p) (*self)->removePage(p);
        };
        const bool called =
            byname::UI_ClosePageLayerInScript(page->node.get(), closeAction, duration,
                                              engine::ActionPtr(engine::CallFunc::create(end)));
        if (!*ran) {
            if (!called || !engine::findByName(page->node.get(), kBackgroundName)) {
                end();
            } else if (page->state == Page::State::Closing) {
                // A duration of 0.3 gives 1.3 seconds; a negative one counts as 0.
                page->watchdog =
                    armWatchdog(std::max(duration, 0.0) + kMovementGrace, end, page->name);
            }
        }
    }
    // The new top page is told as soon as the close has begun, without waiting for the movement to
    // end.
    if (announce && wasTop) announceTop();
}

// The state check makes removal, and with it endCall, happen once whichever path comes first.
// endCall runs last, when the page is out of the lists and the scene, so it may open or close
// pages itself.
void CUIManger::removePage(const PagePtr& page) {
    if (page->state != Page::State::Closing) return;
    page->state = Page::State::Removed;
    cancelWatchdog(*page);
    closing_.erase(std::remove(closing_.begin(), closing_.end(), page), closing_.end());
    page->node->removeFromParent(true);
    if (auto call = std::move(page->endCall)) call();
}

void CUIManger::announceTop() {
    if (uiStack_.empty()) return;
    // The copy holds the page while its script runs, since that script may close it.
    PagePtr top = uiStack_.back();
    byname::UI_ExecuteSetOnTop(top->node.get());
}

void CUIManger::CloseAllPageLayerByZOrder(int zorder, bool includeExcept) {
    if (!validLayer(zorder)) return;
    // Kept only to compare addresses at the end; it is not dereferenced.
    const Page* topBefore = uiStack_.empty() ? nullptr : uiStack_.back().get();
    // Top of the layer first, as the pages would be closed by hand.
    std::vector<PagePtr> victims;
    // Gathered first, because closePage erases from open_ and would upset this loop.
    for (const auto& [name, page] : open_)
        if (page->layer == zorder && (includeExcept || !page->persistent)) victims.push_back(page);
    const auto& drawn = layers_[static_cast<size_t>(zorder)]->getChildren();
    // The position in the layer's child list: for children A, B, C the depths are 0, 1, 2, and the
    // pages close as C, B, A.
    auto depth = [&drawn](const PagePtr& p) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [&p](const engine::NodePtr& n) { return n == p->node; }) -
               drawn.begin();
    };
    std::sort(victims.begin(), victims.end(),
              [&](const PagePtr& a, const PagePtr& b) { return depth(a) > depth(b); });
    // Single closes do not announce a new top, so scripts are not told of pages about to close as
    // well. A victim that a script closed meanwhile is passed over by closePage.
    for (const auto& page : victims) closePage(page, EUICloseAction_None, 0, {}, false);
    // Pages still in their close movement on this layer go too.
    std::vector<PagePtr> leaving;
    for (const auto& page : closing_)
        if (page->layer == zorder) leaving.push_back(page);
    for (const auto& page : leaving) removePage(page);
    // One announcement for the whole batch, and only if a different page is now on top.
    if (zorder == enZorderUI && !uiStack_.empty() && uiStack_.back().get() != topBefore)
        announceTop();
}

// Reorders the page within its own layer; it does not change layers. Only a UI page also moves to
// the back of uiStack_ and is announced, even if it was on top already.
void CUIManger::SetOnTop(std::string_view name) {
    auto it = open_.find(name);
    if (it == open_.end()) return;
    PagePtr page = it->second;
    layers_[static_cast<size_t>(page->layer)]->reorderChild(page->node.get(), 0);
    if (page->layer != enZorderUI) return;
    uiStack_.erase(std::remove(uiStack_.begin(), uiStack_.end(), page), uiStack_.end());
    uiStack_.push_back(page);
    byname::UI_ExecuteSetOnTop(page->node.get());
}

// Returns true only when a page was closed. A visible page on one of the layers listed here leaves
// the key unhandled.
bool CUIManger::OnBackKey() {
    for (int z :
         {enZorderLoading, enZorderMsgBox, enZorderPopUp, enZorderSystem, enZorderWaitingConnect}) {
        for (const auto& [name, page] : open_)
            if (page->layer == z && page->node->isVisible()) return false;
    }
    for (auto it = uiStack_.rbegin(); it != uiStack_.rend(); ++it) {
        PagePtr page = *it;
        if (!page->node->isVisible()) continue;
        // A persistent page ends the search, so pages beneath it are not closed in its place;
        // hidden pages are skipped.
        if (page->persistent) return false;
        const std::string name = page->name;
        // Changes uiStack_ and so invalidates the loop's iterator, which is why the function
        // returns without another pass.
        closePage(page, EUICloseAction_None, 0, {}, true);
        byname::Gamelogic_closePageByBackKey(name);
        return true;
    }
    return false;
}

// Reads

std::vector<std::string> CUIManger::GetOpenPageNames(int zorder) const {
    std::vector<std::string> names;
    if (!validLayer(zorder)) return names;
    // Names come in the layer's child order. Leaving pages are still children but no longer in
    // open_, so they are left out.
    for (const auto& node : layers_[static_cast<size_t>(zorder)]->getChildren()) {
        for (const auto& [name, page] : open_) {
            if (page->node == node) {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

// The top of the UI layer alone, visible or not; pages on other layers do not count.
engine::Widget* CUIManger::GetTopPage() const {
    return uiStack_.empty() ? nullptr : uiStack_.back()->node.get();
}

engine::Node* CUIManger::GetLayerNode(int zorder) const {
    return validLayer(zorder) ? layers_[static_cast<size_t>(zorder)].get() : nullptr;
}

bool CUIManger::IsPagePersistent(std::string_view name) const {
    auto it = findOpen(name);
    return it != open_.end() && it->second->persistent;
}

// Gives -1 for a page that is not open, including one still in its close movement.
int CUIManger::GetPageZOrder(std::string_view name) const {
    auto it = findOpen(name);
    return it == open_.end() ? -1 : it->second->layer;
}

}  // namespace qorex
