// Widget helpers of the world-map pages.
#include "game/SceneMap/worldmap/worldmap_widgets.h"

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/Widget.h"
#include "game/Util/Util.h"
#include "qorex/CTimedWidgets.h"

#include <algorithm>
#include <unordered_map>

namespace worldmap_widgets {
namespace {

// Running countdowns by label. A label that goes away takes its schedule with it on the next
// start or stop; the schedule itself only touches the label while it is still kept here.
struct Countdown {
    int64_t schedule = 0;
    std::weak_ptr<engine::Node> label;
};
std::unordered_map<const engine::Node*, Countdown>& countdowns() {
    static std::unordered_map<const engine::Node*, Countdown> c;
    return c;
}

}  // namespace

void setText(engine::Node* label, std::string text) {
    if (auto* t = dynamic_cast<engine::Text*>(label)) {
        t->setString(std::move(text));
    } else if (auto* b = dynamic_cast<engine::TextBMFont*>(label)) {
        b->setString(std::move(text));
    } else if (auto* a = dynamic_cast<engine::TextAtlas*>(label)) {
        a->setString(std::move(text));
    } else if (auto* button = dynamic_cast<engine::Button*>(label)) {
        button->setTitleText(std::move(text));
    }
}

std::string textOf(const engine::Node* label) {
    if (auto* t = dynamic_cast<const engine::Text*>(label)) return t->getString();
    if (auto* b = dynamic_cast<const engine::TextBMFont*>(label)) return b->getString();
    if (auto* a = dynamic_cast<const engine::TextAtlas*>(label)) return a->getString();
    return "";
}

void stopCountdown(engine::Node* label) {
    auto it = countdowns().find(label);
    if (it == countdowns().end()) return;
    RemoveSchedule(it->second.schedule);
    countdowns().erase(it);
}

void startCountdown(engine::Node* label, double seconds, std::function<void()> onEnd) {
    if (!label) return;
    stopCountdown(label);
    const double start = std::max(0.0, seconds);
    setText(label, GetFormatTimeString(start));
    auto left = std::make_shared<double>(start);
    const engine::Node* key = label;
    Countdown c;
    c.label = label->shared_from_this();
    // Ticks once a second, and a last time at zero.
    c.schedule = AddSchedule(
        [key, left, onEnd](double elapsed) {
            auto it = countdowns().find(key);
            if (it == countdowns().end()) return;
            std::shared_ptr<engine::Node> node = it->second.label.lock();
            *left -= elapsed;
            if (!node) {
                RemoveSchedule(it->second.schedule);
                countdowns().erase(it);
                return;
            }
            if (*left > 1e-6) {
                setText(node.get(), GetFormatTimeString(*left));
                return;
            }
            setText(node.get(), GetFormatTimeString(0));
            RemoveSchedule(it->second.schedule);
            countdowns().erase(it);
            if (onEnd) onEnd();
        },
        std::min(1.0, start > 0 ? start : 0.0));
    countdowns()[key] = c;
}

void setBarPercent(engine::Node* bar, double percent) {
    if (auto* b = dynamic_cast<engine::LoadingBar*>(bar)) {
        // A fixed share ends the fill a reused bar may still be running.
        b->stopActionByTag(qorex::kTimedWidgetActionTag);
        b->setPercent(static_cast<float>(percent));
    }
}

void stopFill(engine::Node* bar) {
    if (auto* b = dynamic_cast<engine::LoadingBar*>(bar))
        b->stopActionByTag(qorex::kTimedWidgetActionTag);
}

double barPercent(const engine::Node* bar) {
    if (auto* b = dynamic_cast<const engine::LoadingBar*>(bar)) return b->getPercent();
    return 0;
}

void fillBetween(engine::Node* bar, int64_t startMs, int64_t endMs) {
    // The core's self-filling bar: it goes on filling as the server time passes.
    qorex::StartTimedLoadingBar(dynamic_cast<engine::LoadingBar*>(bar), startMs, endMs);
}

void bind(engine::Node* widget, Handler handler) {
    auto* w = dynamic_cast<engine::Widget*>(widget);
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener(std::move(handler));
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace worldmap_widgets
