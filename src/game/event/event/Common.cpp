// Helpers the event pages share: table rows, row caches, labels, countdowns and item slots.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/event/event/Rules.h"
#include "game/event/event/State.h"
#include "qorex/CDataManager.h"
#include "qorex/CTimedWidgets.h"

#include <algorithm>
#include <memory>

namespace event_detail {

// Gives the event pages their table rows, reused list rows, labels, item slots and phase display.
// A cached row is cloned on first use; the cache keeps it alive and callers get a plain pointer.
// The phase display acts on its own later: its countdown carries the event's times and draws the
// next phase when it runs out.
const qorex::CDataRow* eventClientRow(int type) {
    return qorex::CDataManager::GetInstance()->GetGameData(DataFileEventClient, type);
}

engine::Widget* eventCachedRow(RowCache& cache, int index, const engine::Widget* templ) {
    if (index < 1) return nullptr;
    const auto at = static_cast<size_t>(index);
    // A row already made is returned before the template is looked at, so it needs none.
    if (at <= cache.size() && cache[at - 1]) return cache[at - 1].get();
    const auto* layout = dynamic_cast<const engine::Layout*>(templ);
    if (!layout) return nullptr;
    // Places skipped over stay null until asked for: row 4 of an empty cache makes four entries
    // and fills only the last.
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
    // Read before the load, so that the insets put back are those the image had with its former
    // picture.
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
    // Set before the row check, so an item missing from the table still shows its amount.
    setEventText(slot, 3, std::to_string(item.amount()));
    if (!row) return;
    Util_SetIcon(UI_GetImageView(slot, 1), row);
    setEventText(slot, 2, GetGameTextChar(row->GetChar("STR_LC_T")));
    const std::string corner = Util_GetItemCaption(row);
    setEventText(slot, 4, corner);
    UI_SetVisibleByTag(slot, 4, !corner.empty());
}

namespace {

struct CommonPhaseTags {
    int label, countdown, image;
};

// Draws the phase at `nowMs` or later; a countdown that runs out draws the next phase, so a row
// or header left open moves from getting ready to running to ended by itself.
void commonDrawPhase(engine::Node* parent, CommonPhaseTags tags, int64_t beginMs, int64_t readyMs,
                     int64_t lastMs, int64_t nowMs) {
    const event_rules::Phase p = event_rules::phaseOf(beginMs, readyMs, lastMs, nowMs);
    setEventText(parent, tags.label, GetGameTextChar(p.label));
    loadEventImage(parent, tags.image, p.image, true);
    engine::TextBMFont* countdown = UI_GetTextBMFont(parent, tags.countdown);
    if (!countdown) return;
    countdown->setVisible(!p.ended);
    if (p.ended) {
        // An earlier draw may have left a countdown running on this label.
        qorex::StopCountDown(countdown);
        return;
    }
    // The next draw is at the phase's edge or later, even if the clocks differ a little.
    const int64_t edge = p.untilMs;
    // Held weakly, since the page can be closed while the countdown runs; the callback then finds
    // nothing and does not draw.
    std::weak_ptr<engine::Node> held = parent->weak_from_this();
    // With an edge of 10000 and a clock reading 9990 the next draw uses 10000, so it does not land
    // in the same phase again.
    qorex::StartCountDown(countdown, p.seconds, [held, tags, beginMs, readyMs, lastMs, edge] {
        if (auto own = held.lock())
            commonDrawPhase(own.get(), tags, beginMs, readyMs, lastMs,
                            std::max(edge, GetCurrServerTime()));
    });
}

}  // namespace

void showPhase(engine::Node* parent, int labelTag, int countdownTag, int imageTag,
               const protocol::EventInfo& e) {
    // The drawing calls weak_from_this on the parent, so a missing one has to be stopped here.
    if (!parent) return;
    commonDrawPhase(parent, {labelTag, countdownTag, imageTag}, e.begintime(), e.readytime(),
                    e.lasttime(), GetCurrServerTime());
}

}  // namespace event_detail
