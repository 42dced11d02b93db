// The scout report page and the report layout it shares with the common and relocation pages.
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"

#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/ReportRows.h"
#include "game/ui/troops/SoldierCamp_Train/SoldierCamp_Train.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "qorex/UIConstants.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

// A tag that is missing or belongs to something other than a Layout makes the cast null, so each
// caller checks the clone before using it.
std::shared_ptr<engine::Layout> cloneOf(engine::Node* page, int tag) {
    return UI_GetCloneLayout(dynamic_cast<const engine::Layout*>(UI_GetNode(page, tag)));
}

std::string targetName(const stMailRecord& r) {
    const QXProperty* b = r.GetSubParam();
    return mail::PlayerName(b->GetChar("Abbr"), b->GetChar("Name"), false);
}

// Index 1 is the troops, 2 the rally troops, and any other value falls through to the
// reinforcements. The numbering has to match the titles array in setArmy.
const qorex::QXPropertyList& section(const stMailRecord& r, int index) {
    return index == 1 ? r.troops() : index == 2 ? r.rallyTroops() : r.reinforTroops();
}

// Adds one title row to the troop list. A null number leaves the number field as the template has
// it. The row comes back through made as a plain pointer, which the list keeps alive, and made is
// written only when a row was really built, so callers start it at null.
void appendTitleRow(engine::Node* page, engine::ListView* troops, const char* key,
                    const std::string* number, engine::Layout** made = nullptr) {
    std::shared_ptr<engine::Layout> title = cloneOf(page, kMailScoutArmyTitle);
    if (!title || !troops) return;
    UI_SetTextByTag(title.get(), kMailScoutArmyName, GetGameTextChar(key));
    if (number) UI_SetTextByTag(title.get(), kMailScoutArmyNumber, *number);
    if (made) *made = title.get();
    troops->pushBackCustomItem(title);
}

// One troop section: its title row, then the troop kinds two to a row. The rally and
// reinforcement titles run crosswise to their key names, as the text table has them.
void setArmy(engine::Node* page, engine::ListView* troops, const stMailRecord& r, int index) {
    // An empty section gets no title either, so a report without any troops would leave the list
    // blank; setScoutItem covers that case with its own row.
    if (section(r, index).Count() <= 0) return;
    static const char* const titles[] = {"LC_MAIL_Mail_scout_DefenseTroop",
                                         "LC_MAIL_Mail_scout_ReinforcingTroops",
                                         "LC_MAIL_Mail_scout_RallyTroops"};
    engine::Layout* title = nullptr;
    // The title goes in first without a number, then is passed on together with the tag of its
    // number field. The index must be 1 to 3, since index - 1 picks the title: index 2 reads
    // titles[1].
    appendTitleRow(page, troops, titles[index - 1], nullptr, &title);
    mail::AddTroopPairs(
        troops, dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailScoutArmyRow)), title,
        kMailScoutArmyNumber, section(r, index), r.GetSubParam()->GetBoolean("IsExact"));
}

// Prefers the player's own avatar and falls back to the numbered icon. The avatar is requested and
// then tested at once, without waiting, so one that is not ready yet gives the icon.
void loadPicture(engine::Node* widget, const QXProperty* b) {
    auto* image = dynamic_cast<engine::ImageView*>(widget);
    if (!image) return;
    const std::string avatar = b->GetChar("Avatar");
    const int64_t userId = b->GetInt64("UserID");
    if (!avatar.empty()) {
        Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(avatar));
        if (Chat_Helper_GetIconTextureReady(userId)) {
            // The avatar is loaded as a local texture, while the icon below comes from a plist;
            // the resource type has to match the source.
            image->loadTexture(Chat_Helper_GetIconTexture(userId), engine::TextureResType::Local);
            return;
        }
    }
    // Reached both when no avatar is set and when its texture is not ready.
    image->loadTexture(Util_GetIconImageFile(b->GetInt("Icon")), engine::TextureResType::Plist);
}

// Builds the card of a successful scout: header and resources in the top block, then the troop
// list, then the sizing, and only then is the card added to the page's list.
void setScoutItem(engine::Node* page, engine::ListView* list, const stMailRecord& r) {
    std::shared_ptr<engine::Layout> item = cloneOf(page, kMailScoutItem);
    if (!item || !list) return;
    const QXProperty* b = r.GetSubParam();
    engine::Node* top = UI_GetNode(item.get(), kMailScoutTop);
    UI_SetTextByTag(top, kMailScoutItemTitle, GetGameTextChar("LC_MAIL_Mail_scout"));
    mail::FillReportHeader(top, r, kMailScoutTime, kMailScoutPos, kMailScoutGoTo);
    UI_SetTextByTag(top, kMailScoutDesc, GetGameTextChar("LC_MAIL_Mail_scout_suc"));
    UI_SetTextByTag(top, kMailScoutPlayerTitle, GetGameTextChar("LC_MAIL_Mail_investigation_1"));
    UI_SetTextByTag(top, kMailScoutName, targetName(r));
    UI_SetTextByTag(top, kMailScoutResTitle, GetGameTextChar("LC_MAIL_Mail_scout_EnemyRss"));
    loadPicture(UI_GetNode(top, kMailScoutPicture), b);

    // Ties a resource type to the two widgets that show it, so a further resource needs just one
    // more entry in the table.
    struct Cell {
        int type, icon, amount;
    };
    static const Cell cells[] = {{RES_FOOD, kMailScoutFoodIcon, kMailScoutFood},
                                 {RES_WOOD, kMailScoutWoodIcon, kMailScoutWood},
                                 {RES_IRON, kMailScoutIronIcon, kMailScoutIron},
                                 {RES_COIN, kMailScoutCoinIcon, kMailScoutCoin}};
    auto setRes = [top](const Cell& c, int64_t amount) {
        Util_SetIconInWidget(dynamic_cast<engine::Widget*>(UI_GetNode(top, c.icon)),
                             CommUIFunc_GetBigIconByResType(c.type), 1);
        UI_SetTextByTag(top, c.amount, GetFormatNumberString(static_cast<double>(amount), true));
    };
    // Zeros go in first, so a resource the report does not list still shows an amount. A report
    // with only 1200 food sets food to 1200 and leaves wood, iron and coin at 0. Types without a
    // cell are passed over, and a type listed twice shows its last amount, not the sum: 500 then
    // 300 wood shows 300.
    for (const Cell& c : cells) setRes(c, 0);
    for (int i = 0; i < r.GetResInfoLen(); ++i)
        if (const QXProperty* res = r.GetResInfoByIndex(i))
            for (const Cell& c : cells)
                if (c.type == res->GetInt("Type")) setRes(c, res->GetInt64("Amount"));

    engine::ListView* troops = UI_GetListView(item.get(), kMailScoutTroopList);
    // CanGet decides whether the troop sections are shown at all; IsExact, read in setArmy,
    // matters only on this branch.
    if (b->GetBoolean("CanGet")) {
        for (int section = 1; section <= 3; ++section) setArmy(page, troops, r, section);
        // With all three lengths at zero the sections add nothing, so one defence title with "~0"
        // tells the player that no troops were found.
        if (r.GetTroopLen() + r.GetRallyTroopLen() + r.GetReinforTroopLen() <= 0) {
            const std::string none = "~0";
            appendTitleRow(page, troops, "LC_MAIL_Mail_scout_DefenseTroop", &none);
        }
    } else {
        // The scout learned no total: the title shows no number.
        engine::Layout* title = nullptr;
        appendTitleRow(page, troops, "LC_MAIL_Mail_scout_DefenseTroop", nullptr, &title);
        UI_SetVisibleByTag(title, kMailScoutArmyNumber, false);
        // The explaining row is added only if its template was found and there is a list to hold
        // it.
        if (std::shared_ptr<engine::Layout> row = cloneOf(page, kMailScoutCannotGet);
            row && troops) {
            UI_SetTextByTag(row.get(), kMailScoutCannotGetText,
                            GetGameTextChar("LC_MAIL_Mail_investigation_4"));
            troops->pushBackCustomItem(row);
        }
    }

    // The item grows with its troop list; the top block sits right above the list.
    mail::SizeCard(item.get(), troops, top, UI_GetNode(top, kMailScoutItemTitle),
                   UI_GetNode(item.get(), kMailScoutBackImage));
    // Added after SizeCard, so the list receives the card at its final size.
    list->pushBackCustomItem(item);
}

// The part that the failed scout and the scouted-by-others reports have in common. It leaves the
// info text unset and does not add the item to a list; both are up to the caller. Null when the
// template is missing.
std::shared_ptr<engine::Layout> blockItem(engine::Node* page, const stMailRecord& r,
                                          const char* descKey) {
    std::shared_ptr<engine::Layout> item = cloneOf(page, kMailScoutBlockItem);
    if (!item) return nullptr;
    UI_SetTextByTag(item.get(), kMailBlockTitle, GetGameTextChar("LC_MAIL_Mail_scout"));
    mail::FillReportHeader(item.get(), r, kMailBlockTime, kMailBlockPos, kMailBlockGoTo);
    UI_SetTextByTag(item.get(), kMailBlockDesc, GetGameTextChar(descKey));
    UI_SetTextByTag(item.get(), kMailBlockHeading, GetGameTextChar("LC_MAIL_Mail_investigation_1"));
    return item;
}

void setScoutFailedItem(engine::Node* page, engine::ListView* list, const stMailRecord& r) {
    std::shared_ptr<engine::Layout> item = blockItem(page, r, "LC_MAIL_Mail_scout_fail");
    if (!item || !list) return;
    // Only the shield and anti-scout causes have a text. Any other FailType starts from an empty
    // string, so no reason is given.
    const int cause = r.GetSubParam()->GetInt("FailType");
    const std::string text = cause == SCOUT_FAILURE_SHIELD ? GetGameTextChar("LC_MAIL_Scout_Fail")
                             : cause == SCOUT_FAILURE_ANTISCOUT
                                 ? GetGameTextChar("LC_MAIL_Scout_Fail2")
                                 : std::string();
    UI_SetTextByTag(item.get(), kMailBlockInfo, GameTextStringReplace(text, targetName(r), 1));
    list->pushBackCustomItem(item);
}

// The report for the player who was scouted; it covers successful and failed attempts alike.
void setBeScoutItem(engine::Node* page, engine::ListView* list, const stMailRecord& r) {
    std::shared_ptr<engine::Layout> item = blockItem(page, r, "LC_MAIL_Mail_reports_title_scouted");
    if (!item || !list) return;
    const QXProperty* b = r.GetSubParam();
    std::string text = GetGameTextChar("LC_MAIL_Mail_scout_suc_detail") + "\n" + targetName(r);
    // The extra line needs both a failed result and the anti-scout cause. A scout stopped by a
    // shield gets just the detail text and the name.
    if (b->GetInt("Result") == SCOUT_FAIL && b->GetInt("FailType") == SCOUT_FAILURE_ANTISCOUT)
        text += "\n" + GetGameTextChar("LC_MAIL_Scout_Anti_tips");
    UI_SetTextByTag(item.get(), kMailBlockInfo, text);
    list->pushBackCustomItem(item);
}

void loadMailCombatListDetailScout() {
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Combat_List_Detail_Scout_OpenPage,
             Mail_Combat_List_Detail_Scout_OpenPage);
}

// A namespace-scope object, so its constructor hands the loader over during static initialisation,
// before any page can be opened by name.
script::ModuleRegistrar mailCombatListDetailScoutModule(
    {"ui/Mail_Combat_List_Detail_Scout", {}, loadMailCombatListDetailScout, nullptr});

}  // namespace

namespace mail {

// Opens the layout that several report pages share and returns it with its record. The record is
// looked up before anything is closed, so an unknown mail id leaves the current page as it was.
// The output pointer is written only on full success, and it points into the mail store, so the
// caller does not own it.
engine::Widget* OpenReportPage(int64_t mailId, stMailRecord** record) {
    qorex::stMailInfo* store = Mail_GetMailInfo();
    stMailRecord* r = store ? store->GetMailDetailInfo(mailId) : nullptr;
    if (!r) return nullptr;
    // All reports on this layout use one layer name, so the previous one is closed before the new
    // one is created.
    UI_ClosePageLayerByName(kMailScoutPage);
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kMailScoutPage, qorex::EUIOpenAction_None, qorex::enZorderUI);
    if (!page) return nullptr;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    // The back button is searched for inside the top bar. The handler captures nothing and closes
    // by name, so it holds no pointer to a page that may be gone.
    UI_OnRelease(UI_GetNode(UI_GetNode(page, kMailScoutTopBar), kMailScoutBack),
                 [] { CloseReportPage(); });
    *record = r;
    return page;
}

void CloseReportPage() {
    UI_ClosePageLayerByName(kMailScoutPage);
    Script_gc();
}

// The tags are parameters because the scout card and the block item number their time, position
// and go-to widgets differently. The time comes from the sub parameter, the position from the
// record itself.
void FillReportHeader(engine::Node* item, const stMailRecord& record, int timeTag, int posTag,
                      int goToTag) {
    FillTile(item, record.GetSubParam()->GetInt64("CreateTime"), *record.GetPos(), timeTag, posTag,
             goToTag);
}

}  // namespace mail

// The second argument is ignored; the record's own MailType selects the item to build.
void Mail_Combat_List_Detail_Scout_OpenPage(int64_t mailId, int) {
    stMailRecord* r = nullptr;
    engine::Widget* page = mail::OpenReportPage(mailId, &r);
    if (!page) return;
    UI_SetTextByTag(page, kMailScoutTitle, GetGameTextChar("LC_MAIL_Mail_scout"));
    engine::ListView* list = UI_GetListView(page, kMailScoutList);
    const QXProperty* b = r->GetSubParam();
    switch (b->GetInt("MailType")) {
        case REPORT_PLAYER_SCOUT:
            // Every result other than SCOUT_SUCC is shown as a failure.
            if (b->GetInt("Result") == SCOUT_SUCC)
                setScoutItem(page, list, *r);
            else
                setScoutFailedItem(page, list, *r);
            break;
        case REPORT_PLAYER_BE_SCOUT:
            setBeScoutItem(page, list, *r);
            break;
        // Another mail type leaves the page open with its title and an empty list.
        default:
            break;
    }
}

void Mail_Combat_List_Detail_Scout_ClosePage() {
    mail::CloseReportPage();
}
