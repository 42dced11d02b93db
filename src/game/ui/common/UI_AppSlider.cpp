// The two-state slider over the timeline of the slider layout.
#include "game/ui/common/UI_AppSlider.h"

#include "engine/Timeline.h"
#include "qorex/UILayoutReader.h"
#include "script/Module.h"

namespace {

constexpr const char* kSliderLayout = "UI/app_slider";
// Frame 0 is the left end, frame 20 the right end, frames 20 to 39 the way back.
constexpr int kLeftFrame = 0;
constexpr int kRightFrame = 20;
constexpr int kBackEndFrame = 39;

}  // namespace

std::shared_ptr<engine::Timeline> UI_AppSlider_CreateOneAction(engine::Node* node) {
    if (!node) return nullptr;
    std::shared_ptr<engine::Timeline> timeline =
        qorex::UILayoutReader::instance().createTimeline(kSliderLayout);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    return timeline;
}

void UI_AppSlider_RunLeftToRight(engine::Timeline* slider) {
    if (slider) slider->gotoFrameAndPlay(kLeftFrame, kRightFrame, false);
}

void UI_AppSlider_RunRightToLeft(engine::Timeline* slider) {
    if (slider) slider->gotoFrameAndPlay(kRightFrame, kBackEndFrame, false);
}

void UI_AppSlider_SetSliderPos(engine::Timeline* slider, int position) {
    if (!slider) return;
    if (position == SLIDER_ACTION_AT_LEFT) {
        slider->gotoFrameAndPause(kLeftFrame);
    } else if (position == SLIDER_ACTION_AT_RIGHT) {
        slider->gotoFrameAndPause(kRightFrame);
    }
}

namespace {
// The slider keeps no state of its own.
script::ModuleRegistrar uiAppSliderModule({"ui/UI_AppSlider", {}, [] {}, nullptr});
}  // namespace
