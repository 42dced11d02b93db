// The senate's level-up notice "UI/levelup_notice": the new level, the march queues, up to five
// rewards and the function the level opens. Closing it starts the first pending guide.
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/SceneMap/maincity/Neighbours.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CDataManager.h"
#include "qorex/CParticleEffect.h"
#include "qorex/CParticleManager.h"
#include "qorex/CQXUtils.h"

#include <string>

namespace {

// Tags of widgets in the notice page. kRewardIcon and kRewardCount are looked up inside a reward
// panel rather than in the page, so one pair of tags serves all the panels. The order of
// kRewardPanels is the order in which rewards fill them.
constexpr int kBackground = 133;
constexpr int kCloseButton = 258;
constexpr int kFullScreenClose = 1472;
constexpr int kLeftImage = 4;
constexpr int kRightImage = 5;
constexpr int kLevelText = 11;
constexpr int kQueueLabel = 12;
constexpr int kQueueCount = 13;
constexpr int kRewardPanels[] = {21, 36, 41, 46, 51};
constexpr int kRewardIcon = 18;
constexpr int kRewardCount = 34;
constexpr int kRewardTitle = 56;
constexpr int kFunctionPanel = 58;
constexpr int kFunctionTitle = 57;
constexpr int kFunctionText = 59;

// Shared by both close buttons. Touch events before the end of the touch are ignored, so one tap
// closes the page and starts the guide once. The page is closed before the guide is started.
void closeNotice(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    UI_ClosePageLayerByName(kLevelUpNoticePage);
    neighbour::Gamelogic_InitGuide(false);
}

// Accepts a null parent, because the full-screen button it is given may not have been found; a
// missing effect is skipped as well, and the notice opens without it.
void addParticle(engine::Node* parent, const char* file) {
    if (!parent) return;
    auto effect = qorex::CParticleManager::GetInstance()->CreateParticleEffect(file);
    if (!effect) return;
    effect->setPosition(qorex::CQXUtils::GetScreenCenterPos());
    parent->addChild(effect);
    qorex::PlayParticleEffect(*effect, 0);
}

// Reads `list` as entries split by ";", each an item id and a count split by "#". For example
// "7#2;9#5" puts item 7 with count 2 in panel 21 and item 9 with count 5 in panel 36.
void fillRewards(engine::Widget* page, const std::string& list) {
    // The page may be one that was already open, so panels filled for an earlier level are hidden
    // before this list is laid out.
    for (int tag : kRewardPanels)
        if (engine::Node* panel = UI_GetNode(page, tag)) panel->setVisible(false);
    UI_SetTextByTag(page, kRewardTitle, GetGameTextChar("LC_BUILD_Update_new_reward"));
    size_t filled = 0;
    for (const std::string& entry : StringSplite(list, ";")) {
        // Checked before the panel is picked: a sixth valid entry would otherwise index past the
        // end of kRewardPanels.
        if (filled == std::size(kRewardPanels)) break;
        const std::vector<std::string> parts = StringSplite(entry, "#");
        // An entry without a count, such as the empty piece of an empty list, is passed over
        // without using up a panel.
        if (parts.size() < 2) continue;
        engine::Node* panel = UI_GetNode(page, kRewardPanels[filled++]);
        if (!panel) continue;
        panel->setVisible(true);
        const qorex::CDataRow* item = qorex::CDataManager::GetInstance()->GetGameData(
            DataFileItem, static_cast<int64_t>(ToNumber(parts[0])));
        Util_SetIcon(UI_GetImageView(panel, kRewardIcon), item);
        UI_SetTextByTag(panel, kRewardCount, parts[1]);
    }
}

}  // namespace

void maincity_openSenateUpgradePage() {
    const int level = maincity_getMainCityBuildingLvByType(MainCity_Type_Senate);
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data->GetGameData(DataFileSenate, level);
    // The previous level's row is only tested for existence: at level 6, rows 6 and 5 must both be
    // there or no notice opens.
    if (!row || !data->GetGameData(DataFileSenate, level - 1)) return;

    engine::Widget* page = UI_GetPageLayerByName(kLevelUpNoticePage);
    if (!page) page = UI_CreatePageLayerByFileName(kLevelUpNoticePage);
    engine::Node* background = page ? UI_GetNode(page, kBackground) : nullptr;
    if (!background) return;

    engine::Audio::instance().playEffect("Sfx_Level_Up_City.ogg", false);
    engine::Node* fullScreen = nullptr;
    for (int tag : {kCloseButton, kFullScreenClose}) {
        if (engine::Button* b = UI_GetButton(page, tag)) {
            b->addTouchEventListener(closeNotice);
            if (tag == kFullScreenClose) fullScreen = b;
        }
    }
    addParticle(fullScreen, "UI_LevelUp_down.bin");
    addParticle(background, "UI_LevelUp_up.bin");

    // These three widgets are required. Without them the page is closed directly, not through
    // closeNotice, so no guide is started.
    if (!UI_GetImageView(page, kLeftImage) || !UI_GetImageView(page, kRightImage) ||
        !UI_GetText(page, kLevelText)) {
        UI_ClosePageLayerByName(kLevelUpNoticePage);
        return;
    }
    UI_SetTextByTag(page, kLevelText, "LV. " + std::to_string(level));
    if (UI_GetText(page, kQueueLabel) && UI_GetText(page, kQueueCount)) {
        UI_SetTextByTag(page, kQueueLabel,
                        GetGameTextChar("LC_BUILD_New_building_info_queue_number"));
        UI_SetTextByTag(page, kQueueCount, std::to_string(row->GetInt("INT_MarchProgCnt")));
    }
    fillRewards(page, row->GetChar("Item"));

    engine::Node* function = UI_GetNode(page, kFunctionPanel);
    const std::string& key = row->GetChar("EVENT_Info");
    // An empty key means the level opens no function: the panel is hidden and its texts are left
    // untouched.
    if (function) function->setVisible(!key.empty());
    if (!key.empty()) {
        UI_SetTextByTag(page, kFunctionTitle, GetGameTextChar("LC_TUT_HQ_upgrade_box3"));
        UI_SetTextByTag(page, kFunctionText, GetGameTextChar(key));
    }
}
