// The overlays the world map draws above its actors: a city's name plate with flag, title and
// wall endurance, the royal city's skills in force on a city, a temple's plate and count-down,
// a rebel's hit points and a resource tile's occupation count-down.
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/SceneMap/worldmap/worldmap_widgets.h"
#include "game/SceneMap/worldmap_view/worldmap_view.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/names/Rezerur_Job_Names.h"
#include "game/names/Rezerur_Msg_Names.h"
#include "game/names/Rezerur_SkillEffect_Names.h"
#include "game/names/UserOption_language_Names.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CMapManager.h"
#include "qorex/CWildMapBuilding.h"

namespace ww = worldmap_widgets;

namespace {

constexpr engine::Color4B kOwn{0xED, 0xED, 0xD7, 0xFF};
constexpr engine::Color4B kAlly{0x5F, 0xD4, 0x56, 0xFF};
constexpr engine::Color4B kOther{0xE2, 0x50, 0x41, 0xFF};
constexpr engine::Color4B kPresident{0xF8, 0xDF, 0x25, 0xFF};
constexpr engine::Color3B kWallHigh{0x2B, 0xC6, 0x36};
constexpr engine::Color3B kWallMid{0xFF, 0xD3, 0x39};
constexpr engine::Color3B kWallLow{0xF1, 0x2C, 0x2C};
// One day, 86,400,000 ms: the length of a temple's protection bar when the temple gives no free
// time of its own.
constexpr int64_t kDefaultProtectionMs = 24LL * 60 * 60 * 1000;

// The actor's overlay, or a new one from the layout (not yet handed to the actor).
engine::NodePtr overlayOf(qorex::CWildMapBuilding& actor, const char* layout) {
    // A layer the actor already holds is returned whatever `layout` asks for, so repeated calls
    // refill one overlay. shared_from_this joins the existing ownership; a second shared_ptr made
    // from the raw pointer would delete the node twice.
    if (engine::Node* held = actor.GetCommShowLayer()) return held->shared_from_this();
    return UI_CreatePageLayer(layout);
}

// Called last by the overlay functions, once the content is filled in. If one of them returns
// earlier, a newly created overlay is released with its last pointer and the actor never gets it.
void handOver(qorex::CWildMapBuilding& actor, const engine::NodePtr& overlay) {
    overlay->setVisible(true);
    actor.SetCommShowLayer(overlay);
    overlay->setLocalZOrder(1);
}

// A flag or title image from the sprite sheet, centred in the name; hidden for an empty name.
bool placeImage(engine::Node* parent, int tag, const std::string& picture, float shiftLeft) {
    // A null parent counts as a missing image, so callers may pass a name label that was not
    // found. The result is true only when a picture is really shown; the city plate relies on that
    // to read the flag's width.
    engine::ImageView* image = parent ? UI_GetImageView(parent, tag) : nullptr;
    if (!image) return false;
    if (picture.empty()) {
        image->setVisible(false);
        return false;
    }
    image->loadTexture(picture, engine::TextureResType::Plist);
    image->setVisible(true);
    // The width is read after the texture is loaded, since it depends on the picture. A flag 40
    // wide with no shift stands at -20; a title icon 30 wide, shifted by that flag's 40, stands at
    // -55, which with centred anchors puts it directly left of the flag.
    image->setPositionX(-(image->getContentSize().width / 2) - shiftLeft);
    return true;
}

}  // namespace

void WoldMapMsg_SetCityCommUI(qorex::CWildMapBuilding* city) {
    const qorex::CAccountData* account = GetAccountData();
    if (!city || !account) return;
    engine::NodePtr overlay = overlayOf(*city, kWorldMapOverlayLayout);
    engine::Node* panel = overlay ? UI_GetNode(overlay.get(), kOverlayNamePanel) : nullptr;
    if (!panel) return;
    // Temples and resource tiles use this layout too; their panels are hidden here so that a city
    // shows just its name and wall.
    for (int tag : {kOverlayOccupyPanel, kOverlayTimePanel, kOverlayInfoLine}) {
        ww::setShown(UI_GetNode(overlay.get(), tag), false);
    }
    const int64_t owner = city->GetOwnderUserId();
    std::string name;
    engine::Color4B colour = kOther;
    // The player's own city shows a fixed text instead of the owner's name. Other cities show
    // "(abbreviation)owner" when they have an alliance. Ally colour is tested only in that branch,
    // so two players without an alliance do not appear as allies.
    if (owner == account->GetPlayerUserID()) {
        name = GetGameTextChar("LC_OTHER_Map_Cityname");
        colour = kOwn;
    } else if (!city->GetCityAllianceNameAbbr().empty()) {
        name = "(" + city->GetCityAllianceNameAbbr() + ")" + city->GetCityOwnerName();
        colour = city->GetAllianceId() == account->GetPlayerAllianceID() ? kAlly : kOther;
    } else {
        name = city->GetCityOwnerName();
    }
    // Tested after the relation colours because it overrides them all, the player's own included.
    // If the call by name gives no result, the owner counts as no president.
    if (byname::Rezerur_Msg_CheckIsPresident(owner).value_or(false)) colour = kPresident;
    engine::Text* nameText = UI_GetText(panel, kOverlayName);
    if (nameText) {
        nameText->setString(name);
        nameText->setTextColor(colour);
    }
    ww::setShown(UI_GetNode(panel, kOverlayVipBadge), false);
    ww::setShown(UI_GetNode(panel, kOverlayVipLevel), false);
    float flagWidth = 0;
    if (placeImage(
            nameText, kOverlayFlag,
            byname::UserOption_language_GetFlagImageByFlag(city->GetCityNation()).value_or(""),
            0)) {
        // The node is sure to exist here, because placeImage has just shown it. Without a flag the
        // width stays 0 and the title icon moves up to the flag's place.
        flagWidth = UI_GetNode(nameText, kOverlayFlag)->getContentSize().width;
    }
    placeImage(nameText, kOverlayTitleIcon,
               byname::Rezerur_Job_GetJobIconByUserID(owner).value_or(""), flagWidth);

    engine::Node* wall = UI_GetNode(overlay.get(), kOverlayWallPanel);
    // The wall part is touched only when the city reports a change, so an ordinary refresh of the
    // name leaves the bar and the fire as they are.
    if (wall && city->IsNeedRefreshEndureBar()) {
        const int current = city->GetCurrentWallEndure();
        const int full = city->GetMaxWallEndure();
        // An undamaged wall hides the bar and ends the fire. A current and a full value of 0 also
        // end up here, which keeps that pair away from the division below.
        if (current >= full) {
            wall->setVisible(false);
            city->EndFireParicle();
        } else {
            wall->setVisible(true);
            engine::Node* bar = UI_GetNode(wall, kOverlayWallBar);
            // Thresholds in integer arithmetic: current / full against 60 % and 30 %.
            const int64_t c100 = static_cast<int64_t>(current) * 100;
            ww::setBarPercent(bar, static_cast<double>(current) * 100.0 / full);
            // A wall with 450 of 1500 gives 45,000 against 90,000 and then 45,000, so exactly 30 %
            // is still the middle colour; 449 is low. The products are 64-bit because 100 times an
            // int can exceed an int's range.
            if (bar)
                bar->setColor(c100 >= 60LL * full   ? kWallHigh
                              : c100 >= 30LL * full ? kWallMid
                                                    : kWallLow);
            city->PlayFireParicle();
        }
        city->SyncWallEndure();
    }
    handOver(*city, overlay);
}

void WoldMapMsg_SetCityBuffUI(qorex::CWildMapBuilding* city) {
    if (!city) return;
    // A call by name that gives no result is treated as an alliance without skills in force, so a
    // layer from before is hidden rather than left standing.
    const std::vector<int> buffs = byname::Rezerur_SkillGetBuffByAllianceId(city->GetAllianceId())
                                       .value_or(std::vector<int>{});
    // A city that never had a skill gets no layer at all. One that already has a layer must go on,
    // so that the layer can be hidden or refilled.
    if (!city->GetBuffDisplayLayer() && buffs.empty()) return;
    engine::NodePtr layer = city->GetBuffDisplayLayer()
                                ? city->GetBuffDisplayLayer()->shared_from_this()
                                : UI_CreatePageLayer(kWorldMapBuffLayout);
    if (!layer) return;
    layer->setVisible(!buffs.empty());
    const int count = static_cast<int>(buffs.size());
    // The layout holds one panel for each number of icons, tagged by that number. With 3 skills
    // panel 3 is shown and panels 1, 2 and 4 are hidden; its icons 1 to 3 take entries 0 to 2 of
    // the list.
    for (int n = 1; n <= 4; ++n) {
        engine::Node* panel = layer->getChildByTag(n);
        if (!panel) continue;
        panel->setVisible(n == count);
        if (n != count) continue;
        for (int j = 1; j <= n; ++j) {
            engine::ImageView* icon = UI_GetImageView(panel, j);
            const std::string sign =
                byname::Rezerur_SkillGetBuffSmallSign(buffs[static_cast<size_t>(j - 1)])
                    .value_or("");
            // A skill without a sign leaves the icon's picture as it was.
            if (icon && !sign.empty()) icon->loadTexture(sign, engine::TextureResType::Plist);
        }
    }
    city->SetBuffDisplayLayer(layer);
    layer->setLocalZOrder(1);
}

void WoldMapMsg_SetTempleCommUI(qorex::CWildMapBuilding* temple) {
    if (!temple) return;
    engine::NodePtr overlay = overlayOf(*temple, kWorldMapOverlayLayout);
    if (!overlay) return;
    engine::Node* panel = UI_GetNode(overlay.get(), kOverlayNamePanel);
    engine::Node* time = UI_GetNode(overlay.get(), kOverlayTimePanel);
    engine::Node* nameBg = UI_GetNode(overlay.get(), kOverlayNameBg);
    // The three nodes are checked before anything changes, so an incomplete layout leaves the
    // temple as it was.
    if (!panel || !time || !nameBg) return;
    ww::setShown(UI_GetNode(overlay.get(), kOverlayOccupyPanel), false);
    ww::setShown(UI_GetNode(overlay.get(), kOverlayWallPanel), false);
    // The temple's texts come from its data row, found through the id of the tile it stands on.
    // Without a row the function ends before any text is set.
    const int templeId = qorex::CMapManager::GetInstance()->GetTempleIdFromPos(
        temple->GetTilePosX(), temple->GetTilePosY());
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row = data ? data->GetGameData(DataFileMapTemple, templeId) : nullptr;
    if (!row) return;
    // The table has two sets of texts: one for the map of 512 by 512 tiles, and the columns ending
    // in `_Big` for any other size.
    const bool small = worldmap_MapWidth() == 512 && worldmap_MapHeight() == 512;
    engine::Node* info = UI_GetNode(overlay.get(), kOverlayInfoLine);
    ww::setText(info, GetGameTextChar(row->GetChar(small ? "Des" : "Des_Big")));
    ww::setShown(info, true);
    engine::Text* nameText = UI_GetText(panel, kOverlayName);
    if (temple->GetOwnderUserId() > 0) {
        std::string name = temple->GetTempleOwnerName();
        if (temple->GetAllianceId() > 0)
            name = "(" + temple->GetTempleAllianceNameAbbr() + ")" + name;
        ww::setText(nameText, name);
        placeImage(
            nameText, kOverlayFlag,
            byname::UserOption_language_GetFlagImageByFlag(temple->GetTempleOwnerNationLanguage())
                .value_or(""),
            0);
    } else {
        ww::setText(nameText, GetGameTextChar(row->GetChar(small ? "Name" : "Name_Big")));
        // The overlay is reused, so the flag of an earlier owner has to be hidden when the temple
        // has none.
        ww::setShown(nameText ? UI_GetNode(nameText, kOverlayFlag) : nullptr, false);
    }
    for (int tag : {kOverlayVipBadge, kOverlayVipLevel})
        ww::setShown(UI_GetNode(panel, tag), false);
    ww::setShown(nameText ? UI_GetNode(nameText, kOverlayTitleIcon) : nullptr, false);

    const int64_t begin = temple->GetTempleChgOwnBeginTime();
    const int64_t end = temple->GetTempleChgOwnEndTime();
    const int64_t openAt = temple->GetTempleNextOpenTime();
    // The free time is in seconds and is widened before the multiplication: as an int, the product
    // would overflow from 2,147,484 seconds, about 25 days.
    const int64_t length = temple->GetTempleFreeTime() > 0
                               ? static_cast<int64_t>(temple->GetTempleFreeTime()) * 1000
                               : kDefaultProtectionMs;
    const int64_t now = GetCurrServerTime();
    engine::Node* bar = UI_GetNode(time, kOverlayTimeBar);
    engine::Node* countdown = UI_GetNode(time, kOverlayTimeCountdown);
    // A change of owner in progress goes before the protection time. The end must lie after the
    // begin, so the bar gets a real span. With begin 1,000,000, end 1,600,000 and now 1,300,000
    // the bar starts half full and the label counts from 300 seconds.
    if (end > 0 && now < end && end > begin) {
        time->setVisible(true);
        ww::fillBetween(bar, begin, end);
        ww::startCountdown(countdown,
                           static_cast<double>(game::util::SaturatingSub(end, now)) / 1000.0);
        ww::setText(UI_GetNode(time, kOverlayTimeCaption),
                    GetGameTextChar("LC_MAP_Conversion_Time"));
    } else if (openAt > 0 && openAt > now) {
        time->setVisible(true);
        // Only the end of the protection is known, so its start is reckoned back by its length.
        // With an hour of free time the bar starts 3,600,000 ms before the opening.
        ww::fillBetween(bar, openAt - length, openAt);
        // The callback holds the panel weakly: it does not keep a removed overlay alive, and at
        // zero it does nothing if the panel has gone by then.
        std::weak_ptr<engine::Node> weak = time->shared_from_this();
        ww::startCountdown(countdown,
                           static_cast<double>(game::util::SaturatingSub(openAt, now)) / 1000.0,
                           [weak] {
                               if (auto panelNow = weak.lock())
                                   panelNow->setVisible(false);  // protection over
                           });
        ww::setText(UI_GetNode(time, kOverlayTimeCaption),
                    GetGameTextChar("LC_POPBOX_Protectzone_text3"));
    } else {
        time->setVisible(false);
    }
    handOver(*temple, overlay);
}

void WoldMapMsg_SetRebelCommUI(qorex::CWildMapBuilding* rebel) {
    if (!rebel) return;
    const int64_t full = rebel->GetRebelMaxHP();
    // Without a maximum there is no percentage to show, and the division below would be by zero.
    // An overlay from before is hidden and no new one is made.
    if (full <= 0) {
        ww::setShown(rebel->GetCommShowLayer(), false);
        return;
    }
    engine::NodePtr overlay = overlayOf(*rebel, kWorldMapRebelOverlayLayout);
    engine::Node* panel = overlay ? UI_GetNode(overlay.get(), kOverlayRebelPanel) : nullptr;
    engine::Node* bar = panel ? UI_GetNode(panel, kOverlayRebelBar) : nullptr;
    if (!bar) return;
    // Rounded up in integers: 1 of 1000 shows 1 %, 999 of 1000 shows 100 %; a current above the
    // maximum is a full bar.
    const int64_t current = std::clamp<int64_t>(rebel->GetRebelCurHP(), 0, full);
    // Adding full - 1 before the division rounds up. Of 1000 points, 500 gives 50,999 / 1000 = 50,
    // and 0 gives 999 / 1000 = 0, so the text reads 0 % only when no points are left.
    const int64_t percent = (current * 100 + full - 1) / full;
    ww::setBarPercent(bar, static_cast<double>(percent));
    ww::setText(UI_GetNode(panel, kOverlayRebelText), std::to_string(percent) + "%");
    handOver(*rebel, overlay);
}

void WoldMapMsg_SetResLandCommUI(qorex::CWildMapBuilding* resource) {
    if (!resource) return;
    const int64_t begin = resource->GetResLandBeginTime();
    const int64_t end = resource->GetResLandEndTime();
    // Either time at 0 means that nobody occupies the tile. An overlay from before is hidden, and
    // a tile that never had one does not get one.
    if (begin == 0 || end == 0) {
        ww::setShown(resource->GetCommShowLayer(), false);
        return;
    }
    engine::NodePtr overlay = overlayOf(*resource, kWorldMapOverlayLayout);
    if (!overlay) return;
    engine::Node* occupy = UI_GetNode(overlay.get(), kOverlayOccupyPanel);
    // This loop only checks; the hiding waits for the second loop, so a layout that lacks one of
    // the panels is left unchanged.
    for (int tag : {kOverlayNamePanel, kOverlayWallPanel, kOverlayTimePanel}) {
        if (!UI_GetNode(overlay.get(), tag)) return;
    }
    if (!occupy) return;
    for (int tag : {kOverlayNamePanel, kOverlayWallPanel, kOverlayTimePanel}) {
        ww::setShown(UI_GetNode(overlay.get(), tag), false);
    }
    const int64_t now = GetCurrServerTime();
    // The occupation shows only while it runs. The label gets the rest in seconds with its
    // fraction, 1,500 ms as 1.5, and no callback; a call made at or after the end hides the panel.
    if (end > 0 && now < end && end > begin) {
        occupy->setVisible(true);
        ww::fillBetween(UI_GetNode(occupy, kOverlayOccupyBar), begin, end);
        ww::startCountdown(UI_GetNode(occupy, kOverlayOccupyCountdown),
                           static_cast<double>(game::util::SaturatingSub(end, now)) / 1000.0);
        ww::setText(UI_GetNode(occupy, kOverlayOccupyCaption), GetGameTextChar("LC_MAP_Occupying"));
    } else {
        occupy->setVisible(false);
    }
    handOver(*resource, overlay);
}
