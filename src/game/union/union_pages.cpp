// The alliance's page closing that other features call (the march list's rally cancel).
#include "game/UISystem/UIManger.h"
#include "game/union/union.h"

void Union_CloseAllPage() {
    if (UI_HasPageLayer("UI/union_build")) UI_CloseAllPageLayerByZOrder();
}
