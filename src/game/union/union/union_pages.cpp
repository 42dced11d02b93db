// The alliance's main page with its function list, the manage page, the header panel they share
// with the recruitment pages, and the closing of every alliance page.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "game/union/union/union_chests.h"
#include "game/union/union/union_territory.h"
#include "game/union/union_change_information.h"
#include "game/union/union_change_notice.h"
#include "game/union/union_rally.h"
#include "game/union/union_recruit.h"
#include "game/union/union_research.h"
#include "game/union/union_shop.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <array>

namespace {

// Draws the alliance's main page and manage page from an alliance record passed in by the caller.
// Union_BaseInfo_Open prepares the permissions and the page, then Union_BaseInfo_Refresh fills the
// header, the notice and the function list; Union_Manage does the same for the manage page. Both
// lists come from fixed tables whose entries are filtered through Union_HasPerm and turned into
// clones of a template row. The header is filled by setPanel, which has one front for the full
// alliance record and one for the recruitment record. Pages are looked up by name on each refresh,
// so a refresh with no page open does nothing.
constexpr int kTitle = 1111;
constexpr int kHeader = 305;
constexpr int kBack = 30;
constexpr int kDesc = 431;
constexpr int kList = 217;
constexpr int kRowTemplate = 441;
constexpr int kRowButton = 4460;
constexpr int kRowIcon = 442;
constexpr int kRowTitle = 444;
constexpr int kRowDesc = 445;
constexpr int kRowRed = 518;
// Added to a manage row's position to form its button tag, giving 666667 to 666672 for the six
// entries, well apart from the main list's 1 to 8.
constexpr int kManageTagBase = 666666;

// One row of the main page's list: its picture, two text keys, the permission that shows it, the
// tap handler and the test for its red point. The handler takes the alliance record because the
// mail and manage entries pass it on.
struct BaseEntry {
    const char* icon;
    const char* title;
    const char* desc;
    int permission;
    std::function<void(const protocol::AllianceBriefInfo&)> open;
    bool (*redPoint)();
};

bool noRedPoint() {
    return false;
}
// An empty result from the call by name counts as no red point.
bool chestRedPoint() {
    return byname::Union_CheckChestRedPoint().value_or(false);
}

// Built on the first call and kept until the program ends, which lets the tap handlers hold
// references to the entries. The order here is the order on screen, and it also sets the button
// tags.
const std::array<BaseEntry, 8>& baseEntries() {
    static const std::array<BaseEntry, 8> entries = {{
        {"icon_U_members.png", "LC_ALLIANCE_Function7", "LC_ALLIANCE_Function7_Detail", 0,
         [](const protocol::AllianceBriefInfo&) { Union_Members(false); }, noRedPoint},
        {"icon_U_Territory.png", "LC_ALLIANCE_Function14", "LC_ALLIANCE_Function14_Detail", 0,
         [](const protocol::AllianceBriefInfo&) { byname::Union_Dominion(); }, noRedPoint},
        {"icon_U_war.png", "LC_ALLIANCE_Function2", "LC_ALLIANCE_Function2_Detail", 0,
         [](const protocol::AllianceBriefInfo&) { byname::Union_GuildWar(); }, noRedPoint},
        {"icon_union_award.png", "LC_ALLIANCE_Function15", "LC_ALLIANCE_Function15_Detail", 0,
         [](const protocol::AllianceBriefInfo&) { byname::Union_GuildChest(); }, chestRedPoint},
        {"icon_U_mail.png", "LC_ALLIANCE_Function5", "LC_ALLIANCE_Function5_Detail", PERM_SEND_MAIL,
         [](const protocol::AllianceBriefInfo& r) { Union_MailAll(r); }, noRedPoint},
        {"icon_U_manage.png", "LC_ALLIANCE_Function12", "LC_ALLIANCE_Function12_Detail", 0,
         [](const protocol::AllianceBriefInfo& r) { Union_Manage(r); }, noRedPoint},
        {"icon_U_science.png", "LC_ALLIANCE_GuildRC_map_name",
         "LC_ALLIANCE_GuildRC_upgradepage_tips", 0,
         [](const protocol::AllianceBriefInfo&) { byname::Union_Research(); }, noRedPoint},
        {"icon_U_store.png", "LC_ALLIANCE_Function1", "LC_ALLIANCE_Function1_Detail", 0,
         [](const protocol::AllianceBriefInfo&) { byname::Union_Shop(); }, noRedPoint},
    }};
    return entries;
}

// One row of the manage page. The action takes no record, unlike BaseEntry::open, so what it opens
// has to find the alliance itself.
struct ControlEntry {
    const char* title;
    int permission;
    void (*action)();
};

// An entry's place in this table decides its button tag, so inserting one in the middle shifts the
// tags of those after it.
const std::array<ControlEntry, 6> kControlEntries = {{
    {"LC_ALLIANCE_Manage_description_button_enter", PERM_CHANGE_ALLIANCE_DESCRIPTION,
     [] { union_change_notice_OpenNotice(); }},
    {"LC_ALLIANCE_allianceAuthority_7", PERM_CHANGE_ALLIANCE_PROFILE,
     [] { union_change_information_OpenPage(); }},
    {"LC_ALLIANCE_Function19", PERM_MANAGE_INVITE, [] { Union_Recruit_Open(); }},
    {"LC_ALLIANCE_allianceAuthority_8", PERM_DISBAND_ALLIANCE, Union_Disband},
    {"LC_ALLIANCE_Manage_transfer_button_enter", PERM_TRANSFER_LEADSHIP, Union_Transfer},
    {"LC_ALLIANCE_Manage_leave_button_enter", 0, Union_Leave},
}};

void loadPlist(engine::Node* parent, int tag, const std::string& image) {
    if (engine::ImageView* view = UI_GetImageView(parent, tag))
        view->loadTexture(image, engine::TextureResType::Plist);
}

// The header's god badge and tint show the reading player's own god.
void setGodMarks(engine::Node* panel) {
    const int god = game::union_::myGod();
    const bool known = god >= 1 && god <= 3;
    if (engine::ImageView* icon = UI_GetImageView(panel, 290)) {
        icon->setVisible(known);
        if (known) icon->loadTexture(CommUIFunc_GetGodIconByID(god), engine::TextureResType::Plist);
    }
    if (known) {
        if (engine::Node* bg = UI_GetNode(panel, 73)) {
            const engine::Color4B c = Union_GetGodColorByGodID(god);
            // The tint takes red, green and blue and leaves out the alpha of the god's colour.
            bg->setColor({c.r, c.g, c.b});
        }
    }
}

// Shared filling of the header, with the values already taken out of whichever record the caller
// has. The members text comes ready made because the two records show it differently.
void setPanel(engine::Node* panel, int logo, const std::string& lang, const std::string& abbr,
              const std::string& name, const std::string& owner, const std::string& members,
              int64_t power, int land, std::function<void()> close) {
    // The callers hand over the result of a node lookup unchecked, so a layout without the header
    // ends here.
    if (!panel) return;
    if (engine::Button* back = UI_GetButton(panel, kBack)) UI_OnRelease(back, std::move(close));
    loadPlist(panel, 71, Union_LogoImage(logo));
    loadPlist(panel, 367, UserOption_language_GetFlagImageByLanguage(lang));
    setGodMarks(panel);
    UI_SetTextByTag(panel, 206, Union_AbbrName(abbr, name));
    if (engine::Text* leader = UI_GetText(panel, 207)) {
        leader->setFontName("");
        leader->setString(owner);
    }
    UI_SetTextByTag(panel, 208, members);
    // The cast to double keeps whole numbers exact up to 2^53, about 9 quadrillion.
    UI_SetTextByTag(panel, 210, GetFormatNumberString(static_cast<double>(power)));
    UI_SetTextByTag(panel, 614, GetFormatNumberString(land));
}

// Shows the clone explicitly, so the template itself can stay hidden in the layout. The result can
// be null, and both list loops then skip that entry.
std::shared_ptr<engine::Layout> cloneRow(engine::Node* page, int templateTag) {
    auto row = UI_GetCloneLayout(UI_GetLayout(page, templateTag));
    if (row) row->setVisible(true);
    return row;
}

}  // namespace

// The tag goes in front in brackets without a space: "ABC" and "Wolves" give "(ABC)Wolves".
std::string Union_AbbrName(const std::string& abbr, const std::string& name) {
    return "(" + abbr + ")" + name;
}

// Logo 3 gives "ui_icon_union_3.png". The number is not checked against a range here.
std::string Union_LogoImage(int logo) {
    return "ui_icon_union_" + std::to_string(logo) + ".png";
}

// The main page decides: while it is not open this does nothing, otherwise the layers are closed
// through the general call, which is given no page name.
void Union_CloseAllPage() {
    if (UI_HasPageLayer(kUnionMainPage)) UI_CloseAllPageLayerByZOrder();
}

// Members are shown as current and maximum, such as "37/50".
void Union_SetInfoPanel(engine::Node* panel, const protocol::AllianceBriefInfo& r,
                        std::function<void()> close) {
    setPanel(panel, r.logo(), r.lang(), r.abbr(), r.name(), r.ownername(),
             std::to_string(r.membercnt()) + "/" + std::to_string(r.maxmembercnt()), r.power(),
             r.landcount(), std::move(close));
}

// Logo, tag and name sit in the nested simplealliance, the rest in the recruitment record itself.
// The members text is the bare count, such as "37".
void Union_SetRecuitInfoPanel(engine::Node* panel, const protocol::RecruitInfo& r,
                              std::function<void()> close) {
    const protocol::SimpleAlliance& s = r.simplealliance();
    setPanel(panel, s.logo(), r.lang(), s.abbr(), s.name(), r.ownername(),
             std::to_string(r.membercnt()), r.power(), r.landcount(), std::move(close));
}

void Union_BaseInfo_Open(const protocol::AllianceBriefInfo& record) {
    // Cleared before the page is created, so the flag is down even when the creation fails.
    game::union_::unionState()->openBasePage = false;
    if (!UI_HasPageLayer(kUnionMainPage)) {
        // Has to come before the refresh below, which filters the rows by permission. It runs when
        // the page is created, not when an open page is merely refreshed.
        Union_InitPermisson();
        engine::Widget* page = UI_CreatePageLayerByFileName(kUnionMainPage);
        if (!page) {
            script::log().warn("alliance: the main page cannot be created");
            return;
        }
        page->addSubFlag(EUIWidgetFlag_HideMapLevel);
        UI_SetTextByTag(page, kTitle, GetGameTextChar("LC_COMMON_Alliance"));
    }
    Union_BaseInfo_Refresh(record);
}

void Union_BaseInfo_Refresh(const protocol::AllianceBriefInfo& record) {
    engine::Widget* page = UI_GetPageLayerByName(kUnionMainPage);
    if (!page) return;
    Union_SetInfoPanel(UI_GetNode(page, kHeader), record,
                       [] { UI_ClosePageLayerByName(kUnionMainPage); });
    if (engine::Text* desc = UI_GetText(page, kDesc)) {
        // An alliance without a notice shows none; its function row still edits it.
        desc->setVisible(!record.desc().empty());
        desc->setString(record.desc());
        // Has to follow setString, since the line count is that of the new text. Three lines or
        // more start at the top, one or two are centred.
        desc->setTextVerticalAlignment(desc->getLines().size() >= 3
                                           ? engine::TextVAlignment::Top
                                           : engine::TextVAlignment::Center);
        UI_OnRelease(desc, [] { union_change_notice_OpenNotice(); });
    }
    engine::ListView* list = UI_GetListView(page, kList);
    if (!list) return;
    // Emptying the list first lets the refresh run repeatedly without doubling the rows.
    list->removeAllItems();
    // The handlers run long after this call, when the caller's record may be gone, so they capture
    // this copy.
    const protocol::AllianceBriefInfo shown = record;
    int number = 0;
    for (const BaseEntry& entry : baseEntries()) {
        // Counted before the permission test, so a hidden entry still uses up its number and the
        // fifth entry has tag 5 for every player.
        ++number;
        if (!Union_HasPerm(entry.permission)) continue;
        auto row = cloneRow(page, kRowTemplate);
        if (!row) continue;
        if (engine::Button* button = UI_GetButton(row.get(), kRowButton)) {
            // Replaces kRowButton as the button's tag, so the button has to be fetched by the
            // template's tag before this.
            button->setTag(number);
            UI_OnRelease(button, [&entry, shown] { entry.open(shown); });
        }
        loadPlist(row.get(), kRowIcon, entry.icon);
        UI_SetTextByTag(row.get(), kRowTitle, GetGameTextChar(entry.title));
        UI_SetTextByTag(row.get(), kRowDesc, GetGameTextChar(entry.desc));
        // The red point is tested once per refresh; a later change shows when the list is built
        // again.
        UI_SetVisibleByTag(row.get(), kRowRed, entry.redPoint());
        list->pushBackCustomItem(row);
    }
}

// Creates the page and builds its rows once. The header goes through Union_Manage_Refresh, which
// finds the page by name and so must run after the creation.
void Union_Manage(const protocol::AllianceBriefInfo& record) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionManagePage);
    if (!page) {
        script::log().warn("alliance: the manage page cannot be created");
        return;
    }
    UI_SetTextByTag(page, kTitle, GetGameTextChar("LC_ALLIANCE_Function12"));
    Union_Manage_Refresh(record);
    engine::ListView* list = UI_GetListView(page, kList);
    if (!list) return;
    list->removeAllItems();
    int number = 0;
    for (const ControlEntry& entry : kControlEntries) {
        ++number;
        if (!Union_HasPerm(entry.permission)) continue;
        auto row = cloneRow(page, kRowTemplate);
        if (!row) continue;
        if (engine::Button* button = UI_GetButton(row.get(), kRowButton)) {
            UI_OnRelease(button, entry.action);
            // The third entry, recruitment, gets 666669 whether or not the two before it are
            // shown.
            button->setTag(number + kManageTagBase);
        }
        UI_SetTextByTag(row.get(), kRowTitle, GetGameTextChar(entry.title));
        list->pushBackCustomItem(row);
    }
}

// Updates the header alone. The rows stay as Union_Manage built them, so a change of permissions
// does not alter them here.
void Union_Manage_Refresh(const protocol::AllianceBriefInfo& record) {
    engine::Widget* page = UI_GetPageLayerByName(kUnionManagePage);
    if (!page) return;
    Union_SetInfoPanel(UI_GetNode(page, kHeader), record,
                       [] { UI_ClosePageLayerByName(kUnionManagePage); });
}
