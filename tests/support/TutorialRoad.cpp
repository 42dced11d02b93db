// The tutorial played by presses.
#include "tests/support/TutorialRoad.h"

#include "game/Cinematic/Cinematic_Guide.h"
#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Cinematic_func_guide/Cinematic_func_guide.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/ui/options/Rename/Rename.h"

#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Lookup.h"
#include "engine/Widget.h"
#include "qorex/CGameLogic.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/PageProbe.h"
#include "tests/support/WorldMapFixture.h"

#include <nlohmann/json.hpp>

namespace polis::test {
namespace {

// Whether the running step waits for the monster's page (which a tap on the monster opens).
bool monsterPageAwaited() {
    const CinematicScript script = Cinematic_GetRunningScript();
    const int step = Cinematic_GetStepIndex();
    if (!script || step < 1 || step > static_cast<int>(script->size())) return false;
    const CinematicStep& record = (*script)[static_cast<size_t>(step - 1)];
    return record.command() == Cinematic_CMD_WaitingForPageOpen &&
           record.textField("Name") == kWorldMapAttackMonsterPage;
}

}  // namespace

void OpeningPlayer::act() {
    if (PageProbe::isOpen(kBeginDialogPage))
        PageProbe::press(kBeginDialogPage, EUIBeginDialog_Advance);
    if (!named && PageProbe::isOpen("UI/Rename")) {
        auto* edit = dynamic_cast<engine::EditBox*>(PageProbe::widget("UI/Rename", EUIRename_Edit));
        if (edit && shownFirst.empty()) shownFirst = edit->getText();
        if (edit && !edit->getText().empty() &&
            (edit->getText() != shownFirst || ++framesOnName > kLookFrames)) {
            name = edit->getText();
            named = PageProbe::press("UI/Rename", EUIRename_Confirm);
        }
    }
    if (!chose && PageProbe::isOpen(kSelectGodPage) && !Cinematic_func_Begin_IsSliding()) {
        // The middle of the carousel, where the screen shows it.
        if (auto* mask = dynamic_cast<engine::Widget*>(
                PageProbe::widget(kSelectGodPage, EUISelectGod_TouchMask))) {
            PageProbe::tapAt(mask->getWorldCenter());
            chose = true;
        }
    }
    if (chose && !confirmed && PageProbe::isOpen(kMessageBoxPage)) {
        PageProbe::run(0.5);
        confirmed =
            PageProbe::tap(kMessageBoxPage, {EUIMessageBox_TwoPanel, EUIMessageBox_RightButton});
    }
}

engine::Widget* GuideRingedControl() {
    engine::Node* ring =
        engine::findByName(engine::Director::instance().getRunningScene(), kGuideFocusRingName);
    return ring ? dynamic_cast<engine::Widget*>(ring->getParent()) : nullptr;
}

std::pair<int, int> GuidePlayer::monsterAtServer() const {
    std::pair<int, int> at{0, 0};
    e2e_.server().run([&] {
        for (const auto& r : e2e_.server().world().doc("rebels")["rebels"])
            if (r.value("guideFor", int64_t{0}) == user_) at = {r.value("x", 0), r.value("y", 0)};
    });
    return at;
}

void GuidePlayer::act() {
    // The player waits while an answer or a map change's clouds lie over the screen: the page it
    // would press may be gone once they lift.
    if (PageProbe::screenBusy()) return;
    if (PageProbe::isOpen(kGuideTipBoxPage)) {
        PageProbe::press(kGuideTipBoxPage, kGuideTipBoxNext);
        return;
    }
    // The senate's level-up notice the player reads and closes.
    if (PageProbe::isOpen(kLevelUpNoticePage)) {
        PageProbe::press(kLevelUpNoticePage, kLevelUpNoticeClose);
        return;
    }
    // A message box (a refusal, say) the player reads and closes; the ring stays, and the next
    // press asks again. The roads read what was shown.
    if (PageProbe::isOpen(kMessageBoxPage)) {
        const MessageBoxRecord* box = MessageBox_GetMessagesLen() > 0
                                          ? MessageBox_GetRecord(MessageBox_GetMessagesLen())
                                          : nullptr;
        boxesRead.push_back(box ? box->info : std::string());
        PageProbe::dismissBox();
        return;
    }
    const int guide = Cinematic_Guide_GetCurrRunGuideID();
    if (monsterPageAwaited() && tappedForGuide_ != guide) {
        monster = monsterAtServer();
        qorex::CWildMapBuilding* actor =
            monster.first > 0 && currentGameState() == qorex::enGameState_WildMap
                ? actorAt(monster.first, monster.second)
                : nullptr;
        sawMonster = sawMonster || actor != nullptr;
        if (actor && e2e_.tapTile(monster.first, monster.second)) {
            tappedMonster = true;
            tappedForGuide_ = guide;
        }
        return;
    }
    engine::Widget* control = GuideRingedControl();
    if (control && control->isVisibleInTree()) PageProbe::press(control);
}

}  // namespace polis::test
