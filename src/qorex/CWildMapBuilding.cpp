// The native world-map actor.
#include "qorex/CWildMapBuilding.h"

namespace qorex {

CWildMapBuilding::CWildMapBuilding(int sequenceId, WildTileRecord record, engine::Vec2 mapPosition)
    : seq_(sequenceId), r_(std::move(record)), widget_(engine::Node::create()) {
    widget_->setPosition(mapPosition);
}

void CWildMapBuilding::Update(WildTileRecord record) {
    // The compare comes before the move, which overwrites the old record. A notice taking the wall
    // from 50 to 40 sets the flag; an equal one leaves a flag already set as it is.
    const bool wallChanged = record.wall != r_.wall || record.wallMax != r_.wallMax;
    r_ = std::move(record);
    if (wallChanged) wallDirty_ = true;
}

void CWildMapBuilding::attach(engine::NodePtr& slot, engine::NodePtr node) {
    // Without this return, the node already shown would be taken off and added again.
    if (slot == node) return;
    if (slot) slot->removeFromParent(true);
    slot = std::move(node);
    if (slot && slot->getParent() != widget_.get()) {
        if (slot->getParent()) slot->removeFromParent(false);
        widget_->addChild(slot);
    }
}

}  // namespace qorex
