// The state of the module `ui/Rename`, one struct replaced whole at each load, and the helpers
// its two pages share.
#pragma once

#include "script/ModuleState.h"

#include <string>

namespace engine {
class Node;
class ImageView;
}  // namespace engine

namespace game::rename {

struct State {
    std::string inputName;   // what confirm sends: the last text reported or random name drawn
    bool cinematic = false;  // tutorial mode of the rename page
    // The head icon page: the chosen portrait (1 to 8), the cell (1 to 4) and row (from 0) that
    // show its mark (tag 0: none), and whether the own picture is chosen instead.
    int currentIconImageID = 0;
    int currentImagePanelTag = 0;
    int currentImageGrpPanelIndex = 0;
    int useCustomIcon = 0;
};

script::ModuleState<State>& renameState();

// The price display on a confirm button: the label when free or paid by the item, else the
// diamond icon and the shop price (the fallback without a shop row). Nothing when a part or the
// account is missing.
void drawPrice(engine::Node* confirm, int labelTag, int diamondTag, int priceTag, int bit,
               int itemId, int fallbackPrice, const char* labelKey);
// The player's own loaded picture, else the system portrait.
void showOwnOrPortrait(engine::ImageView* image);

}  // namespace game::rename
