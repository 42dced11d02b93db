// The map scene's layer containers, its map actor panel and the city's extras: walls, level signs,
// unscaled nodes and the flag.
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "qorex/CActorManger.h"
#include "qorex/CGameMapLevel.h"
#include "qorex/CMapManager.h"
#include "qorex/HostCalls.h"
#include "qorex/UILayoutReader.h"
#include "script/Log.h"
#include "script/Registry.h"

namespace qorex {
namespace {

constexpr int kBottomLayer = 0;
// Shared by the level signs and the unscaled nodes.
constexpr int kNormalUILayer = 13;
constexpr int kFlagTag = 158;

}  // namespace

// Builds the node tree before anything is placed in it: the containers first, then the city's
// flag, which goes into one of them. A running scene must exist by now, since the map node is
// added to it without a test.
CGameMapLevel::CGameMapLevel(int type) : type_(type), mapNode_(engine::Node::create()) {
    for (size_t layer = 0; layer < containers_.size(); ++layer) {
        engine::NodePtr container = engine::Node::create();
        // The raw pointer is taken before the move. The map node owns the container from then on,
        // so containers_ holds good only as long as mapNode_ keeps its children.
        containers_[layer] = container.get();
        mapNode_->addChild(std::move(container), static_cast<int>(layer));
    }
    if (type_ == GameMapLevelType_City) {
        CMapManager* map = CMapManager::GetInstance();
        // The layout is loaded before the inner size and the flag's position are read from the
        // manager.
        map->LoadCityLayout();
        innerSize_ = map->GetCityInnerSize();
        auto flag = std::make_shared<engine::ImageView>();
        flag->setTag(kFlagTag);
        flag->setPosition(map->GetCityFlagPosition().value_or(engine::Vec2{0, 0}));
        containers_[kBottomLayer]->addChild(std::move(flag));
    }
    // Under every page: the map is the bottom of the running scene.
    engine::Director::instance().getRunningScene()->addChild(mapNode_, -100);
    InitTouch();
}

engine::Node* CGameMapLevel::GetMapNode() {
    return mapNode_.get();
}

engine::Node* CGameMapLevel::GetContainer(int layer) const {
    // With 22 containers, layers 0 and 21 pass while -1 and 22 give null.
    if (layer < 0 || layer >= static_cast<int>(containers_.size())) return nullptr;
    return containers_[layer];
}

void CGameMapLevel::AddInMap(std::shared_ptr<engine::Node> node, int layer) {
    engine::Node* container = GetContainer(layer);
    if (!container || !node) return;
    // A node has one parent, so it leaves the old one first; our shared pointer keeps it alive in
    // between. For a bad layer the method has already returned, and the node stays where it was.
    if (node->getParent()) node->removeFromParent(false);
    container->addChild(std::move(node));
}

engine::Node* CGameMapLevel::GetNodeFromContainerByTag(int layer, int tag) const {
    const engine::Node* container = GetContainer(layer);
    return container ? container->getChildByTag(tag) : nullptr;
}

void CGameMapLevel::AddNodeToNoScaleNodes(std::shared_ptr<engine::Node> node) {
    AddInMap(std::move(node), kNormalUILayer);
}

engine::Node* CGameMapLevel::GetBuildLvNode(int posId) {
    if (type_ != GameMapLevelType_City) return nullptr;
    auto it = levelSigns_.find(posId);
    // Only signs that were made are kept, so a slot without a spot or a layout is tried again at
    // the next call.
    if (it != levelSigns_.end()) return it->second.get();
    const CMapPosInfo* spot = CMapManager::GetInstance()->GetBuildLvInfoByPosId(posId);
    if (!spot) return nullptr;
    engine::WidgetPtr sign = UILayoutReader::instance().createLayout("UI/BuildLvSign");
    if (!sign) return nullptr;
    sign->setPosition(spot->GetPosition());
    // The container and levelSigns_ share the sign, so the pointer handed out stays good while the
    // map keeps its entry.
    containers_[kNormalUILayer]->addChild(sign);
    return levelSigns_.emplace(posId, std::move(sign)).first->second.get();
}

void CGameMapLevel::RunScripts() {
    byname::GameLevel_RunScript(type_);
    if (type_ == GameMapLevelType_City) byname::City_Cinematic_Run();
    if (type_ != GameMapLevelType_City || !byname::MainCityBuilding_Update.defined()) return;
    const CActorManger* actors = CActorManger::GetInstance();
    // The length is read again on each pass, as an update may change the number of buildings.
    for (int i = 0; i < actors->GetMainCityBuildingLen(); ++i)
        byname::MainCityBuilding_Update(actors->GetMainCityBuildingByIndex(i));
}

}  // namespace qorex
