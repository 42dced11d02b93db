// Helpers the event pages share: table rows, row caches, labels, countdowns and item slots.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/SceneMap/worldmap_widgets.h"
#include "game/UISystem/UIManger.h"
#include "game/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"

namespace event_detail {

const qorex::CDataRow* eventClientRow(int type) {
    return qorex::CDataManager::GetInstance()->GetGameData(DataFileEventClient, type);
}

engine::Widget* eventCachedRow(RowCache& cache, int index, const engine::Widget* templ) {
    if (index < 1) return nullptr;
    const auto at = static_cast<size_t>(index);
    if (at <= cache.size() && cache[at - 1]) return cache[at - 1].get();
    const auto* layout = dynamic_cast<const engine::Layout*>(templ);
    if (!layout) return nullptr;
    if (cache.size() < at) cache.resize(at);
    cache[at - 1] = UI_GetCloneLayout(layout);
    return cache[at - 1].get();
}

void setEventText(engine::Node* parent, int tag, const std::string& text) {
    worldmap_widgets::setText(UI_GetNode(parent, tag), text);
}

void loadEventImage(engine::Node* parent, int tag, const std::string& picture, bool keepInsets) {
    engine::ImageView* image = UI_GetImageView(parent, tag);
    if (!image) return;
    const engine::Rect insets = image->getCapInsets();
    image->loadTexture(picture, engine::TextureResType::Plist);
    if (keepInsets) image->setCapInsets(insets);
}

void startEventCountdown(engine::Node* parent, int tag, double seconds) {
    if (engine::TextBMFont* label = UI_GetTextBMFont(parent, tag))
        qorex::StartCountDown(label, seconds);
}

void fillItemSlot(engine::Node* slot, const protocol::ProItemInfo& item) {
    const qorex::CDataRow* row = Util_GetItemRow(item.id());
    setEventText(slot, 3, std::to_string(item.amount()));
    if (!row) return;
    Util_SetIcon(UI_GetImageView(slot, 1), row);
    setEventText(slot, 2, GetGameTextChar(row->GetChar("STR_LC_T")));
    const std::string& corner = row->GetChar("STR_Pic");
    setEventText(slot, 4, corner == "-1" ? "" : corner);
}

void showPhase(engine::Node* parent, int labelTag, int countdownTag, int imageTag,
               const protocol::EventInfo& e) {
    const event_rules::Phase p =
        event_rules::phaseOf(e.begintime(), e.readytime(), e.lasttime(), GetCurrServerTime());
    setEventText(parent, labelTag, GetGameTextChar(p.label));
    startEventCountdown(parent, countdownTag, p.seconds);
    loadEventImage(parent, imageTag, p.image, true);
}

}  // namespace event_detail
