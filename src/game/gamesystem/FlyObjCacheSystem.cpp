// The module `gamesystem/FlyObjCacheSystem`: the flying-icon node pool.
#include "game/gamesystem/FlyObjCacheSystem.h"

#include "engine/Button.h"
#include "engine/Layout.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"

#include <memory>
#include <vector>

namespace {

// Marks the nodes the pool made on its page, so that a pool loaded afresh can tell them from
// the page's own widgets.
constexpr const char* kFlyNodeName = "FlyObjCacheNode";

struct Entry {
    bool used = false;
    std::weak_ptr<engine::Layout> node;  // owned by the page
};

struct FlyObjCacheState {
    std::weak_ptr<engine::Node> page;
    // Index i holds the node tagged i + 1; entries are never removed.
    std::vector<Entry> entries;
};

script::ModuleState<FlyObjCacheState>& flyObjCacheSystemState() {
    static auto* s = new script::ModuleState<FlyObjCacheState>();
    return *s;
}

// Someone closed the page (the pool never does): its nodes went with it, so the pool starts
// over on a new page rather than hand out nodes that are no longer shown.
void forgetClosedPage(FlyObjCacheState& s) {
    if (s.page.expired() && s.entries.empty()) return;
    std::shared_ptr<engine::Node> page = s.page.lock();
    if (page && page.get() == UI_GetPageLayerByName(kFlyObjCachePage)) return;
    s.page.reset();
    s.entries.clear();
}

// The award layer is not closed at logout and the page is persistent, so a pool loaded afresh
// may find the page of its predecessor still open. It takes that page over instead of opening a
// second one, and removes the nodes made before: they are no longer in its list and would stay
// for good, and their flights (stopped here) would give back indices of the new pool.
void dropStaleNodes(engine::Widget* page) {
    std::vector<engine::Node*> stale;
    for (const engine::NodePtr& child : page->getChildren()) {
        if (child->getName() == kFlyNodeName) stale.push_back(child.get());
    }
    for (engine::Node* node : stale) page->removeChild(node, true);
}

engine::Widget* poolPage(FlyObjCacheState& s) {
    if (std::shared_ptr<engine::Node> page = s.page.lock()) {
        return static_cast<engine::Widget*>(page.get());
    }
    engine::Widget* page = UI_GetPageLayerByName(kFlyObjCachePage);
    if (page) {
        dropStaleNodes(page);
    } else {
        page = UI_CreatePageLayerByFileName(kFlyObjCachePage, EUIOpenAction_None, enZorderAwardDrop,
                                            true);
    }
    if (!page) {
        script::log().warn("fly pool page {} could not be opened", kFlyObjCachePage);
        return nullptr;
    }
    s.page = page->weak_from_this();
    return page;
}

engine::Layout* makeNode(FlyObjCacheState& s) {
    engine::Widget* page = poolPage(s);
    if (!page) return nullptr;
    engine::Layout* source = UI_GetLayout(page, kFlyObjTemplateTag);
    std::shared_ptr<engine::Layout> node = UI_GetCloneLayout(source);
    if (!node) {
        script::log().warn("fly pool page {} has no template {}", kFlyObjCachePage,
                           kFlyObjTemplateTag);
        return nullptr;
    }
    source->setVisible(false);
    node->setName(kFlyNodeName);
    page->addChild(node);
    s.entries.push_back(Entry{true, node});
    node->setTag(static_cast<int>(s.entries.size()));
    return node.get();
}

void loadFlyObjCacheSystem() {
    flyObjCacheSystemState().reset();
}

script::ModuleRegistrar flyObjCacheSystemModule({"gamesystem/FlyObjCacheSystem",
                                                 {},
                                                 loadFlyObjCacheSystem,
                                                 [] { flyObjCacheSystemState().drop(); }});

}  // namespace

engine::Layout* FlyObjCacheSystem_GetUnusedFromCache() {
    FlyObjCacheState& s = flyObjCacheSystemState().get();
    forgetClosedPage(s);
    engine::Layout* node = nullptr;
    for (Entry& entry : s.entries) {
        if (entry.used) continue;
        if (std::shared_ptr<engine::Layout> free = entry.node.lock()) {
            entry.used = true;
            node = free.get();
            break;
        }
    }
    if (!node && static_cast<int>(s.entries.size()) < m_MaxCache) node = makeNode(s);
    if (!node) return nullptr;
    // The item icon of its last flight goes.
    if (engine::Button* icon = UI_GetButton(node, kFlyObjIconButtonTag)) {
        icon->removeChildByTag(kItemIconChildTag);
    }
    return node;
}

void FlyObjCacheSystem_ReleaseCacheByIndex(int index) {
    FlyObjCacheState& s = flyObjCacheSystemState().get();
    if (index < 1 || index > static_cast<int>(s.entries.size())) return;
    Entry& entry = s.entries[static_cast<size_t>(index - 1)];
    entry.used = false;
    if (std::shared_ptr<engine::Layout> node = entry.node.lock()) node->setVisible(false);
}

int FlyObjCacheSystem_GetCacheCount() {
    return static_cast<int>(flyObjCacheSystemState()->entries.size());
}
