// The battle report page, its loss page and the share picker.
#include "game/ui/mail/Mail_Combat_List_Detail_Fight.h"
#include "game/Util/GameConstant.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatHelper/Translate.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Saturating.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginAnswers.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/chat/Chat_Share.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CMailInfo.h"
#include "qorex/UIConstants.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <list>
#include <map>

namespace {

using qorex::QXProperty;
using qorex::stMailRecord;

// Shows a battle report with both sides' figures, opens a fighter's losses troop by troop, and
// shares the report to chat. OpenPage stores the mail id and sub-type in FightState, and the
// button handlers, the loss requests and sharing read them from there. Loss answers are kept in a
// small cache: a tap on a fighter opens the loss page from it or asks the server. Sharing runs in
// two steps: sendShare stores link, text and channel, and ShareFightConfirm finishes with the
// replay id. Sub-type -1 marks a shared report, whose id is a replay id.
constexpr engine::Color4B kGreen{0x2B, 0x9D, 0x43, 255};
constexpr engine::Color4B kPassGreen{0x2A, 0x9C, 0x44, 255};
constexpr engine::Color4B kRed{0xA2, 0x23, 0x23, 255};
constexpr engine::Color4B kPlain{0x3D, 0x2F, 0x24, 255};

using LossKey = std::pair<int64_t, int64_t>;

// One state serves the battle page, the loss page and the share picker, so opening another report
// changes what their handlers act on. losses and lossIndex describe the same entries and must
// change together.
struct FightState {
    int64_t mailId = 0;
    int subType = 0;
    int persianPass = 0;
    // The loss answers by (mail id, fighter id), least recently used first.
    std::list<std::pair<LossKey, protocol::FightMailAck>> losses;
    // Holds iterators into the losses list. This relies on std::list, whose iterators stay valid
    // while other entries are added, erased or moved.
    std::map<LossKey, std::list<std::pair<LossKey, protocol::FightMailAck>>::iterator> lossIndex;
    std::string attackerName, defenderName;
    // Channel, link and text wait here between the share request and the server's confirmation; a
    // channel of -1 stands for the private chat window.
    int shareChannel = 0;
    std::string shareLink, shareText;
};

script::ModuleState<FightState>& mailCombatListDetailFightState() {
    static auto* s = new script::ModuleState<FightState>();
    return *s;
}

// Gives 0 while there is no account data.
int64_t myId() {
    const qorex::CAccountData* a = GetAccountData();
    return a ? a->GetInt64Param("ID") : 0;
}

// The cached record of the report on the page: a shared report (sub-type -1) sits under its
// replay's own key, never under a mail id of the player's.
stMailRecord* cached(int64_t mailId, int subType) {
    qorex::stMailInfo* store = Mail_GetMailInfo();
    const int64_t key = subType == -1 ? Mail_Main_List_ReplayCacheKey(mailId) : mailId;
    // A missing store, a key of 0 and a record not yet cached all come back as null, so callers
    // need one test. This also covers the time before the first page, when the stored mail id is
    // still 0.
    return store && key != 0 ? store->GetMailDetailInfo(key) : nullptr;
}

void setColor(engine::Node* parent, int tag, engine::Color4B color) {
    if (engine::Text* t = UI_GetText(parent, tag)) t->setTextColor(color);
}

// These ids stand for computer-run fighters rather than players. They have fixed names and
// pictures, and Mail_Combat_List_Detail_Fight_EventFightDetail ignores taps on them.
bool isSpecial(int64_t id) {
    return id == PERSIAN_INVASION_UID || id == TEMPLE_REBEL || id == BOSS_REBEL;
}

// The portrait of a fighter or participant: the avatar picture when it is cached, else the head
// icon. The avatar text comes from other players; the chat helper checks it before any fetch.
void loadPortrait(engine::Node* widget, int64_t userId, int icon, const std::string& avatar) {
    auto* image = dynamic_cast<engine::ImageView*>(widget);
    if (!image) return;
    if (!avatar.empty()) {
        Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(avatar));
        // The picture is asked for first and then tested. If it isn't ready at this moment, the
        // code falls through to the head icon, so the widget doesn't stay without a portrait.
        if (Chat_Helper_GetIconTextureReady(userId)) {
            image->loadTexture(Chat_Helper_GetIconTexture(userId), engine::TextureResType::Local);
            return;
        }
    }
    image->loadTexture(Util_GetIconImageFile(icon), engine::TextureResType::Plist);
}

std::string displayName(const QXProperty* fighter) {
    return mail::PlayerName(fighter->GetChar("Abbr"), fighter->GetChar("Name"), false);
}

// An empty result means an ordinary fighter; setFighterData relies on that to fall back to the
// fighter's own name.
std::string specialName(int64_t id) {
    if (id == PERSIAN_INVASION_UID) return GetGameTextChar("LC_COMMON_Persian_soldiers");
    if (id == TEMPLE_REBEL) return GetGameTextChar("LC_MAIL_Mail_Monster_1");
    if (id == BOSS_REBEL) return GetGameTextChar("LC_EVENT_EVENT_World_BOSS_8");
    return {};
}

int persianPass() {
    FightState& s = mailCombatListDetailFightState().get();
    // Only a positive value counts as cached. A constant that reads as 0 is looked up again at the
    // next call, so an early miss doesn't stick.
    if (s.persianPass > 0) return s.persianPass;
    s.persianPass = static_cast<int>(GameConstant_Int(gameconst::PersianVictory));
    return s.persianPass;
}

// A loss block grows with its troop rows: the list takes their height, the block the list's and
// the top node's, the background the block's less the top node plus the heading image; the top
// part (top node, heading image, column titles) keeps its place above the list.
void sizeLossBlock(engine::Layout& block, engine::ListView* troops) {
    engine::Node* top = UI_GetNode(&block, kMailLossTop);
    if (!troops || !top) return;
    // The rows' own heights: the list's inner area is never lower than the list itself.
    float listHeight = 0;
    // Three rows of 40 with a margin of 5 give 120 + 2 * 5 = 130. Margins lie between rows, hence
    // one fewer than the rows; the test for an empty list keeps size() - 1 from wrapping around.
    for (const auto& row : troops->getItems()) listHeight += row->getContentSize().height;
    if (!troops->getItems().empty())
        listHeight += troops->getItemsMargin() * static_cast<float>(troops->getItems().size() - 1);
    // Must be taken before the list is resized, because it compares the new height with the old
    // one. From 100 to 130 the shift is 30; a list with few rows gives a negative shift and the
    // top part moves down.
    const float shift = listHeight - troops->getContentSize().height;
    troops->setContentSize({troops->getContentSize().width, listHeight});
    troops->doLayout();
    troops->setPosition(0, 0);
    const float topHeight = top->getContentSize().height;
    block.setContentSize({block.getContentSize().width, listHeight + topHeight});
    // Y grows upwards and the list sits at the bottom of the block, so the parts above it have to
    // move by the same amount the list grew. A tag the layout lacks is skipped.
    for (int tag : {kMailLossTop, kMailLossHeadingImage, kMailLossColumnTroops,
                    kMailLossColumnTotal, kMailLossColumnWounded, kMailLossColumnDead})
        if (engine::Node* n = UI_GetNode(&block, tag))
            n->setPosition(n->getPositionX(), n->getPositionY() + shift);
    engine::Node* heading = UI_GetNode(&block, kMailLossHeadingImage);
    if (engine::Node* back = UI_GetNode(&block, kMailLossBackground))
        back->setContentSize({back->getContentSize().width,
                              listHeight + (heading ? heading->getContentSize().height : 0.0f)});
}

// Fills one side's panel; side is 1 for the attacker and 2 for the defender. The report supplies
// the result, the fighter record the figures. With hidden set, the troop figures turn into
// question marks and the loss page can't be reached from the panel.
void setFighterData(engine::Node* panel, int side, const stMailRecord& report,
                    const stMailRecord& fighter, bool hidden) {
    if (!panel) return;
    const QXProperty* f = fighter.GetSubParam();
    const int64_t id = f->GetInt64("UserID");
    const int result = report.GetSubParam()->GetInt("Result");
    // Result is compared per side, so a value that is neither ATK_WIN nor DEF_WIN draws both
    // panels as defeated.
    const bool won = (side == 1 && result == ATK_WIN) || (side == 2 && result == DEF_WIN);
    // Switched on first; the branches for hidden, Persian, temple and boss fighters below turn it
    // off again, so the order matters.
    UI_SetVisibleByTag(panel, kMailSideDetailSign, true);
    if (auto* sign = UI_GetImageView(panel, kMailSideSign))
        sign->loadTexture(won ? "ui_sign_voctory.png" : "ui_sign_defeated.png",
                          engine::TextureResType::Plist);
    if (auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(panel, kMailSideResultBack))) {
        back->setGray(!won);
        back->setColor(won ? engine::Color3B{0xF8, 0xE3, 0x9B} : engine::Color3B{});
    }
    UI_SetVisibleByTag(panel, kMailSideMask, !won);
    if (auto* detail = dynamic_cast<engine::Widget*>(UI_GetNode(panel, kMailSideDetail))) {
        // The tap handler gets nothing but the widget, so the fighter id travels in its user
        // value. For a hidden side the mark takes its place, and the handler answers with a
        // message instead of asking for losses.
        detail->setUserInt64(hidden ? kMailFightHiddenMark : id);
        UI_OnRelease(detail,
                     [](engine::Widget* w) { Mail_Combat_List_Detail_Fight_EventFightDetail(w); });
    }
    if (hidden) UI_SetVisibleByTag(panel, kMailSideDetailSign, false);

    // Name and portraits.
    std::string name = specialName(id);
    if (name.empty()) name = displayName(f);
    if (id == myId()) name = GetGameTextChar("LC_COMMON_Me");
    const int parts = fighter.GetParticipantLen();
    // The single portrait and the small faces share the panel, so everything is hidden before the
    // matching set is shown. The faces use the tags that follow kMailSideDetail.
    UI_SetVisibleByTag(panel, kMailSidePortrait, false);
    for (int i = 1; i <= 10; ++i) UI_SetVisibleByTag(panel, kMailSideDetail + i, false);
    if (parts <= 1) {
        // One face: the special fighters have their own pictures, a player the avatar rule.
        engine::Node* portrait = UI_GetNode(panel, kMailSidePortrait);
        if (portrait) portrait->setVisible(true);
        const char* picture = id == PERSIAN_INVASION_UID ? "ui_icon_head_PersianSoldiers.png"
                              : id == TEMPLE_REBEL       ? "icon_H_MonsterGuardian.png"
                              : id == BOSS_REBEL         ? "ui_mail_WorldBoss.png"
                                                         : nullptr;
        if (auto* image = dynamic_cast<engine::ImageView*>(portrait); image && picture)
            image->loadTexture(picture, engine::TextureResType::Plist);
        else
            loadPortrait(portrait, id, f->GetInt("Icon"), f->GetChar("Avatar"));
    } else {
        name = GetGameTextChar(side == 1 ? "LC_COMMON_Rally" : "LC_MAP_March_Reinforce");
        // Participants count from 0 and face tags from 1. Eight participants show eight faces;
        // with nine or more, eight faces appear and the ninth place shows the ellipsis picture.
        for (int i = 1; i <= std::min(9, parts); ++i) {
            engine::Node* face = UI_GetNode(panel, kMailSideDetail + i);
            if (!face) continue;
            face->setVisible(true);
            if (auto* image = dynamic_cast<engine::ImageView*>(face)) {
                if (i == 9)
                    image->loadTexture("ui_sign_Ellipsis.png", engine::TextureResType::Plist);
                else if (const QXProperty* p = fighter.GetParticipantByIndex(i - 1))
                    image->loadTexture(Util_GetIconImageFile(p->GetInt("Icon")),
                                       engine::TextureResType::Plist);
            }
        }
    }
    UI_SetTextByTag(panel, kMailSideName, name);

    // Bonuses in hundredths of a per cent, one text per troop kind.
    const std::pair<int, int> bonusTags[] = {{TROOP_INFANTRY, kMailSideInfantry},
                                             {TROOP_ARCHER, kMailSideArcher},
                                             {TROOP_CAVALRY, kMailSideCavalry},
                                             {TROOP_CATAPULT, kMailSideCatapult}};
    // The report lists bonuses just for some kinds, so every kind starts at +0% and the loop below
    // overwrites those that have an entry.
    for (auto [kind, tag] : bonusTags) {
        UI_SetTextByTag(panel, tag, "+0%");
        setColor(panel, tag, kGreen);
    }
    for (int i = 0; i < fighter.GetAddLen(); ++i) {
        const QXProperty* a = fighter.GetAddByIndex(i);
        // Widened to 64 bits before adding, so three large int values can't overflow. Attack 1250,
        // Health 300 and Defence 200 add up to 1750, which is 17.5 per cent after the division by
        // 100.
        const int64_t sum =
            int64_t{a->GetInt("Attack")} + a->GetInt("Health") + a->GetInt("Defence");
        for (auto [kind, tag] : bonusTags)
            if (kind == a->GetInt("ArmyType"))
                UI_SetTextByTag(panel, tag,
                                "+" + Util_NumberText(static_cast<double>(sum) / 100) + "%");
    }

    const int64_t troops = f->GetInt64("TroopCnt"), dead = f->GetInt64("TroopLostCnt"),
                  wounded = f->GetInt64("TroopRepairCnt"), lost = f->GetInt64("PowerLost");
    const char* titles[5] = {"LC_MAIL_Mail_PVP_1", "LC_MAIL_Mail_PVP_2", "LC_MAIL_Mail_PVP_3",
                             "LC_MAIL_Mail_PVP_4", "LC_MAIL_Mail_PVP_5"};
    std::string values[5];
    // The Persian side shows another set of rows: troops, dead, the share of dead, the share
    // needed and the verdict. The row titles are replaced to match, and the hidden switch plays no
    // part because Mail_Fight_DefenderHidden excludes this fighter.
    if (id == PERSIAN_INVASION_UID) {
        UI_SetVisibleByTag(panel, kMailSideDetailSign, false);
        // The verdict is a pass when the Persians stand on the attacking side and the attack did
        // not win; the share row and the verdict row take the same colour.
        const bool pass = side == 1 && result != ATK_WIN;
        values[0] = GetFormatNumberString(static_cast<double>(troops));
        values[1] = GetFormatNumberString(static_cast<double>(dead));
        values[2] = Mail_Fight_DeadShareText(dead, troops);
        values[3] = std::to_string(persianPass()) + "%";
        values[4] =
            GetGameTextChar(pass ? "LC_MAIL_Mail_stencil_pvp_3" : "LC_MAIL_Mail_stencil_pvp_4");
        setColor(panel, kMailSideTroops + 2, pass ? kPassGreen : kRed);
        setColor(panel, kMailSideTroops + 4, pass ? kPassGreen : kRed);
        const char* persian[5] = {"LC_MAIL_Mail_PVP_1", "LC_MAIL_Mail_PVP_2",
                                  "LC_MAIL_Mail_stencil_pvp_1", "LC_MAIL_Mail_stencil_pvp_2",
                                  "LC_COMMON_Level"};
        std::copy(std::begin(persian), std::end(persian), titles);
    } else {
        if (id == TEMPLE_REBEL || id == BOSS_REBEL)
            UI_SetVisibleByTag(panel, kMailSideDetailSign, false);
        const bool shortForm = id == BOSS_REBEL;
        // Survivors are worked out here, not sent: 1000 troops with 200 dead and 300 wounded leave
        // 500. The subtraction stops at the limits of int64 instead of wrapping.
        const int64_t survivors =
            game::util::SaturatingSub(game::util::SaturatingSub(troops, dead), wounded);
        const int64_t shown[5] = {troops, dead, wounded, survivors, lost};
        for (int i = 0; i < 5; ++i)
            values[i] =
                hidden ? "???" : GetFormatNumberString(static_cast<double>(shown[i]), shortForm);
        // Sets the plain colour on the same two rows the Persian branch colours, so both branches
        // leave them with a defined colour.
        setColor(panel, kMailSideTroops + 2, kPlain);
        setColor(panel, kMailSideTroops + 4, kPlain);
        if (id == BOSS_REBEL) {
            const char* boss[5] = {"LC_EVENT_EVENT_World_BOSS_2", "LC_EVENT_EVENT_World_BOSS_4",
                                   "LC_MAIL_Mail_PVP_3", "LC_EVENT_EVENT_World_BOSS_3",
                                   "LC_MAIL_Mail_PVP_5"};
            std::copy(std::begin(boss), std::end(boss), titles);
        }
    }
    // Relies on five consecutive tags from kMailSideTroops and five from kMailSideRowTitle, in the
    // same order as values and titles.
    for (int i = 0; i < 5; ++i) {
        UI_SetTextByTag(panel, kMailSideTroops + i, values[i]);
        UI_SetTextByTag(panel, kMailSideRowTitle + i, GetGameTextChar(titles[i]));
    }
}

// Fills the battle page from the viewer's point of view: the role picks the coordinates, the
// verdict and whether the defender's figures are hidden. It also leaves both fighters' names in
// FightState for sharing.
void fillPage(engine::Widget* page, stMailRecord& report) {
    const int64_t me = myId();
    const FightRole role = Mail_Fight_Role(report, me);
    const QXProperty* b = report.GetSubParam();
    stMailRecord* attacker = report.GetAttacker();
    stMailRecord* defender = report.GetDefender();
    const QXProperty* a = attacker->GetSubParam();
    const QXProperty* d = defender->GetSubParam();

    // Coordinates.
    const QXProperty* tile =
        role == FightRole::Attacker ? report.GetPos() : report.GetAttackerPos();
    engine::Node* header = UI_GetNode(page, kMailFightHeader);
    const int x = tile->GetInt("XPos"), y = tile->GetInt("YPos");
    UI_SetTextByTag(header, kMailFightHeaderPos,
                    "X:" + std::to_string(x) + " Y:" + std::to_string(y));
    if (auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(header, kMailFightHeaderGoTo))) {
        // X goes into the user int and Y into the 64-bit user value, because the handler is given
        // nothing but the widget.
        go->setUserInt(x);
        go->setUserInt64(y);
        UI_OnRelease(go, [](engine::Widget* w) { Mail_Main_List_EventGoTo(w); });
    }

    // Header.
    UI_SetTextByTag(header, kMailFightHeaderTime, mail::MailTimeText(b->GetInt64("CreateTime")));
    UI_SetTextByTag(header, kMailFightHeaderResTitle,
                    GetGameTextChar("LC_MAIL_Mail_scout_EnemyRss"));
    const int result = b->GetInt("Result");
    // An onlooker is shown the result from the attacker's side.
    const bool won = role == FightRole::Defender ? result == DEF_WIN : result == ATK_WIN;
    if (auto* back = UI_GetImageView(page, kMailFightResultBack))
        back->loadTexture(won ? "ui_bg_CombatRPT2.png" : "ui_bg_CombatRPT1.png",
                          engine::TextureResType::Plist);
    UI_SetTextByTag(header, kMailFightHeaderResult,
                    GetGameTextChar(won ? "LC_OTHER_File_Battle_details2001"
                                        : "LC_OTHER_File_Battle_details2002"));

    // Names and title.
    FightState& s = mailCombatListDetailFightState().get();
    // The state keeps the fighters' real names and the header uses copies. The word "me" goes into
    // a copy alone, since the link built from the stored names is read by other players.
    s.attackerName = displayName(a);
    s.defenderName = displayName(d);
    // A special fighter's record name is replaced by its fixed game text, in the stored names too,
    // so the shared link carries it as well.
    for (int64_t special : {PERSIAN_INVASION_UID, TEMPLE_REBEL, BOSS_REBEL}) {
        if (a->GetInt64("UserID") == special)
            s.attackerName = specialName(special);
        else if (d->GetInt64("UserID") == special)
            s.defenderName = specialName(special);
    }
    std::string left = s.attackerName, right = s.defenderName;
    if (a->GetInt64("UserID") == me)
        left = GetGameTextChar("LC_COMMON_Me");
    else if (d->GetInt64("UserID") == me)
        right = GetGameTextChar("LC_COMMON_Me");
    UI_SetTextByTag(header, kMailFightHeaderTitle, left + " VS " + right);

    // Resources of one side.
    const int64_t owner = b->GetInt64("ShareUserID") > 0 ? b->GetInt64("ShareUserID") : me;
    const stMailRecord* side = owner == a->GetInt64("UserID") ? attacker : defender;
    const std::pair<int, int> slots[] = {{RES_FOOD, kMailFightResFood},
                                         {RES_WOOD, kMailFightResWood},
                                         {RES_IRON, kMailFightResIron},
                                         {RES_COIN, kMailFightResCoin}};
    for (auto [type, tag] : slots) {
        engine::Node* slot = UI_GetNode(page, tag);
        Util_SetIconInWidget(dynamic_cast<engine::Widget*>(UI_GetNode(slot, kMailFightResIcon)),
                             CommUIFunc_GetBigIconByResType(type), 1);
        // Written first so that a resource the report doesn't list shows zero instead of the
        // layout's text. If a type is listed twice, the later entry stays.
        UI_SetTextByTag(slot, kMailFightResAmount, GetFormatNumberString(0, true));
        for (int i = 0; i < side->GetResInfoLen(); ++i)
            if (const QXProperty* r = side->GetResInfoByIndex(i); r && r->GetInt("Type") == type)
                UI_SetTextByTag(
                    slot, kMailFightResAmount,
                    GetFormatNumberString(static_cast<double>(r->GetInt64("Amount")), true));
    }

    setFighterData(UI_GetNode(page, kMailFightAttacker), 1, report, *attacker, false);
    setFighterData(UI_GetNode(page, kMailFightDefender), 2, report, *defender,
                   Mail_Fight_DefenderHidden(report, role));
}

// First step of sharing: stores what will be posted and asks the server for a replay id. Nothing
// goes to chat until Mail_Combat_List_Detail_Fight_ShareFightConfirm is called.
void sendShare(int tag) {
    engine::Widget* picker = UI_GetPageLayerByName(kMailSharePage);
    FightState& s = mailCombatListDetailFightState().get();
    // Starts the link afresh at each share; the confirmation appends its id to this text, so a
    // leftover link would end up with two ids.
    s.shareLink = s.attackerName + " VS " + s.defenderName;
    engine::EditBox* field = UI_GetTextField(picker, kMailShareText);
    s.shareText = field ? field->getText() : std::string();
    // A tag other than world, club or god, which here is the private button, gives -1 and later
    // opens the chat share window.
    s.shareChannel = tag == kMailShareWorld  ? CHANNEL_TAG_WORLD
                     : tag == kMailShareClub ? CHANNEL_TAG_CLUB
                     : tag == kMailShareGod  ? CHANNEL_TAG_PARLIAMENT
                                             : -1;
    WaitingConnnect_Start();
    protocol::ShareFightReportInfo req;
    req.set_mailid(s.mailId);
    Packet_Full(SHARE_FIGHT_REPORT_REQ, req);
}

// Drops the state, loss cache included, before the functions are defined for calls by name.
void loadMailCombatListDetailFight() {
    mailCombatListDetailFightState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Combat_List_Detail_Fight_OpenPage,
             Mail_Combat_List_Detail_Fight_OpenPage);
    r.define(byname::Mail_Combat_List_Detail_Fight_RefreshInfo,
             Mail_Combat_List_Detail_Fight_RefreshInfo);
    r.define(byname::Mail_Combat_List_Detail_Fight_SetFightDetailInfo,
             Mail_Combat_List_Detail_Fight_SetFightDetailInfo);
    r.define(byname::Mail_Combat_List_Detail_Fight_OpenDetailPage,
             Mail_Combat_List_Detail_Fight_OpenDetailPage);
    r.define(byname::Mail_Combat_List_Detail_Fight_ShareFightConfirm,
             Mail_Combat_List_Detail_Fight_ShareFightConfirm);
    r.define(byname::Mail_Combat_List_Detail_Fight_OpenShareFightMail,
             Mail_Combat_List_Detail_Fight_OpenShareFightMail);
}

script::ModuleRegistrar mailCombatListDetailFightModule(
    {"ui/Mail_Combat_List_Detail_Fight", {}, loadMailCombatListDetailFight, nullptr});

}  // namespace

// Finds the side the given player fought on. The two leaders are tested before the participants,
// and the attacker before the defender, so an id found in several places resolves in that order.
// An id found nowhere is an onlooker.
FightRole Mail_Fight_Role(const stMailRecord& report, int64_t me) {
    const stMailRecord* a = report.GetAttacker();
    const stMailRecord* d = report.GetDefender();
    if (a && a->GetSubParam()->GetInt64("UserID") == me) return FightRole::Attacker;
    if (d && d->GetSubParam()->GetInt64("UserID") == me) return FightRole::Defender;
    for (const stMailRecord* side : {a, d}) {
        if (!side) continue;
        for (int i = 0; i < side->GetParticipantLen(); ++i)
            if (side->GetParticipantByIndex(i)->GetInt64("UserID") == me)
                return side == a ? FightRole::Attacker : FightRole::Defender;
    }
    return FightRole::Onlooker;
}

// Tells whether the defender's figures are withheld because the attacking force was too small.
// This holds for the attacker and for onlookers, while the defender's side always sees its own
// numbers.
bool Mail_Fight_DefenderHidden(const stMailRecord& report, FightRole role) {
    const stMailRecord* a = report.GetAttacker();
    const stMailRecord* d = report.GetDefender();
    if (!a || !d) return false;
    const int64_t attackers = a->GetSubParam()->GetInt64("TroopCnt");
    const int64_t defenders = d->GetSubParam()->GetInt64("TroopCnt");
    const int64_t defenderId = d->GetSubParam()->GetInt64("UserID");
    // Fewer than 100000 attackers and less than a twentieth of the defenders: 5000 attackers
    // against 100001 defenders hide the figures, against 100000 they don't. Boss and Persian
    // defenders are exempt.
    return attackers < 100000 && game::util::SaturatingMul(20, attackers) < defenders &&
           role != FightRole::Defender && defenderId != BOSS_REBEL &&
           defenderId != PERSIAN_INVASION_UID;
}

std::string Mail_Fight_DeadShareText(int64_t dead, int64_t troops) {
    // Tenths of a per cent, rounded down in whole numbers; no troops shows 0%.
    const int64_t tenths = troops > 0 ? game::util::SaturatingMul(dead, 1000) / troops : 0;
    return Util_NumberText(static_cast<double>(tenths) / 10) + "%";
}

// Opens the battle page for a record that is already cached; without one it returns and leaves the
// page and state as they were. A sub-type of -1 means mailId is a replay id.
void Mail_Combat_List_Detail_Fight_OpenPage(int64_t mailId, int subType) {
    stMailRecord* report = cached(mailId, subType);
    if (!report) return;
    FightState& s = mailCombatListDetailFightState().get();
    // Stored before the page is built, since the button handlers read the id and sub-type from the
    // state when they are tapped.
    s.mailId = mailId;
    s.subType = subType;
    UI_ClosePageLayerByName(kMailFightPage);
    engine::Widget* page =
        UI_CreatePageLayerByFileName(kMailFightPage, qorex::EUIOpenAction_None, qorex::enZorderUI);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    UI_OnRelease(UI_GetNode(UI_GetNode(page, 305), 30),
                 [] { Mail_Combat_List_Detail_Fight_ClosePage(); });
    UI_OnRelease(UI_GetNode(page, kMailFightShare),
                 [] { Mail_Combat_List_Detail_Fight_EventFightShare(); });
    // Asks the server to save the report but leaves the button as it is.
    // Mail_Combat_List_Detail_Fight_RefreshInfo disables it once the cached record carries the
    // mark.
    UI_OnRelease(UI_GetNode(page, kMailFightSave), [] {
        protocol::SaveMailReqInfo req;
        req.set_subtype(mailCombatListDetailFightState()->subType);
        req.set_mailid(mailCombatListDetailFightState()->mailId);
        req.set_action(true);
        Packet_Full(SAVE_MAIL_REQ, req);
    });
    UI_OnRelease(UI_GetNode(page, kMailFightDelete), [] {
        protocol::MailReqInfo req;
        req.set_operatetype(0);
        req.add_idlist(mailCombatListDetailFightState()->mailId);
        req.set_subtype(mailCombatListDetailFightState()->subType);
        Packet_Full(DELETE_MAIL_REQ, req);
        // The page closes as soon as the request is sent, without waiting for an answer.
        Mail_Combat_List_Detail_Fight_ClosePage();
    });
    UI_SetTextByTag(page, kMailFightTitle, GetGameTextChar("LC_MAIL_Mail_Combat"));
    UI_SetTextByTag(page, kMailFightSaveLabel, GetGameTextChar("LC_MAIL_Mail_title3"));
    UI_SetTextByTag(page, kMailFightDeleteLabel, GetGameTextChar("LC_MAIL_Mail_button2"));
    // A report that is already saved can't be saved again from here, so the button stays visible
    // but disabled.
    if (report->GetSubParam()->GetBoolean("Saved"))
        if (auto* save = dynamic_cast<engine::Widget*>(UI_GetNode(page, kMailFightSave)))
            save->setEnabled(false);
    // In the saved box there is nothing left to save, so that button goes. A shared report isn't a
    // mail of the player's, so share, delete and save are all hidden.
    if (subType == SAVEBOX) {
        UI_SetVisibleByTag(page, kMailFightSave, false);
    } else if (subType == -1) {
        UI_SetVisibleByTag(page, kMailFightShare, false);
        UI_SetVisibleByTag(page, kMailFightDelete, false);
        UI_SetVisibleByTag(page, kMailFightSave, false);
    }
    fillPage(page, *report);
}

void Mail_Combat_List_Detail_Fight_ClosePage() {
    UI_ClosePageLayerByName(kMailFightPage);
    Script_gc();
}

// Brings the save button in line with the cached record. It can be called at any time: with no
// visible page, no record or no saved mark it does nothing, and it never enables the button again.
void Mail_Combat_List_Detail_Fight_RefreshInfo() {
    engine::Widget* page = UI_GetPageLayerByName(kMailFightPage);
    const FightState& s = mailCombatListDetailFightState().get();
    const stMailRecord* report = cached(s.mailId, s.subType);
    if (!page || !page->isVisible() || !report || !report->GetSubParam()->GetBoolean("Saved"))
        return;
    if (auto* save = dynamic_cast<engine::Widget*>(UI_GetNode(page, kMailFightSave)))
        save->setEnabled(false);
}

// Handles a tap on a fighter's panel. Special fighters are ignored, a hidden defender gets an
// explanation, and for the rest the loss page opens from the cache or the losses are requested.
void Mail_Combat_List_Detail_Fight_EventFightDetail(engine::Widget* button) {
    if (!button) return;
    const int64_t id = button->getUserInt64();
    if (isSpecial(id)) return;
    // The mark is not a fighter id, so it has to be caught before the cache lookup and the
    // request.
    if (id == kMailFightHiddenMark) {
        MessageBox_CreateOne(GetGameTextChar("LC_MAIL_Mail_Too_little"), "",
                             GetGameTextChar("LC_COMMON_Ok"), {});
        return;
    }
    FightState& s = mailCombatListDetailFightState().get();
    if (Mail_Combat_List_Detail_Fight_GetFightDetailInfo(s.mailId, id)) {
        Mail_Combat_List_Detail_Fight_OpenDetailPage(s.mailId, id);
        return;
    }
    WaitingConnnect_Start();
    protocol::FightMailReq req;
    req.set_mailid(s.mailId);
    req.set_fighterid(id);
    // Type 1 tells the server that the id sent is that of a shared replay, type 0 that it is a
    // mail of the player's.
    req.set_type(s.subType == -1 ? 1 : 0);
    Packet_Full(FIGHT_MAIL_DETAIL, req);
}

namespace {

// The loss cache's key: a shared report's answers sit under its replay's own key (the report on
// the page is the one they answer), never under a mail id of the player's of the same number.
LossKey lossKey(const FightState& s, int64_t mailId, int64_t fighterId) {
    // The translation applies just to the report now on the page; an answer for another id is
    // filed under that id as it stands.
    const bool replay = s.subType == -1 && mailId == s.mailId;
    return {replay ? Mail_Main_List_ReplayCacheKey(mailId) : mailId, fighterId};
}

}  // namespace

// Files a loss answer as the most recently used one. It doesn't open the page; that is left to
// Mail_Combat_List_Detail_Fight_OpenDetailPage.
void Mail_Combat_List_Detail_Fight_SetFightDetailInfo(int64_t mailId, int64_t fighterId,
                                                      const protocol::FightMailAck& ack) {
    FightState& s = mailCombatListDetailFightState().get();
    const LossKey key = lossKey(s, mailId, fighterId);
    // An older answer for the same fighter is removed first, or the list would hold two entries
    // while the index knows one. The list entry goes before the index entry because its iterator
    // is stored there.
    if (auto it = s.lossIndex.find(key); it != s.lossIndex.end()) {
        s.losses.erase(it->second);
        s.lossIndex.erase(it);
    }
    s.losses.emplace_back(key, ack);
    s.lossIndex[key] = std::prev(s.losses.end());
    // The front is the entry unused for longest. With a cap of 2 and A, B stored, adding C drops
    // A; had A been read in between, B would go. The key is read from the front before the entry
    // is popped.
    while (s.losses.size() > kMailFightLossCacheCap) {
        s.lossIndex.erase(s.losses.front().first);
        s.losses.pop_front();
    }
}

// Returns the stored answer or null, and counts as a use. The pointer leads into the cache, so it
// holds until that entry is replaced, pushed out or dropped with the state.
const protocol::FightMailAck* Mail_Combat_List_Detail_Fight_GetFightDetailInfo(int64_t mailId,
                                                                               int64_t fighterId) {
    FightState& s = mailCombatListDetailFightState().get();
    auto it = s.lossIndex.find(lossKey(s, mailId, fighterId));
    if (it == s.lossIndex.end()) return nullptr;
    // Moves the entry to the recently used end without copying it; splice keeps the iterator held
    // in lossIndex valid.
    s.losses.splice(s.losses.end(), s.losses, it->second);
    return &it->second->second;
}

size_t Mail_Combat_List_Detail_Fight_LossCacheSize() {
    return mailCombatListDetailFightState()->losses.size();
}

// Builds the loss page from a cached answer, with one block per participant and one row per troop
// type. It sends no request, so the answer must have been stored before the call.
void Mail_Combat_List_Detail_Fight_OpenDetailPage(int64_t mailId, int64_t fighterId) {
    const protocol::FightMailAck* ack =
        Mail_Combat_List_Detail_Fight_GetFightDetailInfo(mailId, fighterId);
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!ack || !data) return;
    UI_ClosePageLayerByName(kMailFightDetailPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(
        kMailFightDetailPage, qorex::EUIOpenAction_None, qorex::enZorderUI);
    if (!page) return;
    UI_OnRelease(UI_GetNode(page, kMailLossBack),
                 [] { UI_ClosePageLayerByName(kMailFightDetailPage); });
    engine::ListView* list = UI_GetListView(page, kMailLossList);
    const auto* player = dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailLossPlayer));
    const auto* troopRow = dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailLossTroopRow));
    const auto* emptyRow = dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailLossEmpty));
    if (!list || !player || !troopRow || !emptyRow) return;
    for (const protocol::Participant& p : ack->part()) {
        std::shared_ptr<engine::Layout> block = UI_GetCloneLayout(player);
        if (!block) continue;
        block->setVisible(true);
        const std::pair<int, const char*> headings[] = {
            {kMailLossTroopsHeading, "LC_MAIL_Mail_PVP_1"},
            {kMailLossWoundedHeading, "LC_MAIL_Mail_PVP_3"},
            {kMailLossDeadHeading, "LC_MAIL_Mail_PVP_2"},
            {kMailLossColumnTroops, "LC_COMMON_Troops"},
            {kMailLossColumnTotal, "LC_COMMON_Total"},
            {kMailLossColumnWounded, "LC_MAIL_Mail_PVP_3"},
            {kMailLossColumnDead, "LC_MAIL_Mail_PVP_2"}};
        for (auto [tag, key] : headings) UI_SetTextByTag(block.get(), tag, GetGameTextChar(key));
        UI_SetTextByTag(block.get(), kMailLossName, mail::PlayerName(p.abbr(), p.name(), false));
        loadPortrait(UI_GetNode(block.get(), kMailLossPortrait), p.userid(), p.icon(),
                     p.has_avatar() ? p.avatar() : std::string());
        engine::ListView* troops = UI_GetListView(block.get(), kMailLossTroopList);
        int64_t total = 0, wounded = 0, dead = 0;
        // A participant without losses gets one row that says so, instead of an empty list.
        if (p.lost_size() == 0 && troops) {
            std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(emptyRow);
            if (row) {
                row->setVisible(true);
                UI_SetTextByTag(row.get(), kMailLossEmptyText,
                                GetGameTextChar("LC_MAIL_Mail_details"));
                troops->pushBackCustomItem(row);
            }
        }
        for (const protocol::FightArmyLost& lost : p.lost()) {
            const qorex::CDataRow* w = data->GetGameData(DataFileWarriorData, lost.armytype());
            std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(troopRow);
            // A troop type missing from the warrior data is left out of the rows and, because the
            // jump comes before the sums, out of the totals as well, so the totals match the rows
            // shown.
            if (!w || !row || !troops) continue;
            row->setVisible(true);
            if (auto* icon = UI_GetImageView(row.get(), kMailLossRowIcon))
                icon->loadTexture(w->GetChar("Icon"));
            if (auto* star = UI_GetImageView(row.get(), kMailLossRowStar)) {
                star->loadTexture(CommUIFunc_GetSoldierStartIconByStarLv(w->GetInt("INT_Level")),
                                  engine::TextureResType::Plist);
                star->ignoreContentAdaptWithSize(true);
            }
            UI_SetTextByTag(row.get(), kMailLossRowTroops, GetFormatNumberString(lost.armycnt()));
            UI_SetTextByTag(row.get(), kMailLossRowWounded,
                            GetFormatNumberString(lost.repaircnt()));
            UI_SetTextByTag(row.get(), kMailLossRowDead, GetFormatNumberString(lost.killedcnt()));
            // Counts of a hostile report: the sums stop at the top instead of wrapping.
            total = game::util::SaturatingAdd(total, lost.armycnt());
            wounded = game::util::SaturatingAdd(wounded, lost.repaircnt());
            dead = game::util::SaturatingAdd(dead, lost.killedcnt());
            troops->pushBackCustomItem(row);
        }
        UI_SetTextByTag(block.get(), kMailLossTroopsValue,
                        GetFormatNumberString(static_cast<double>(total)));
        UI_SetTextByTag(block.get(), kMailLossWoundedValue,
                        GetFormatNumberString(static_cast<double>(wounded)));
        UI_SetTextByTag(block.get(), kMailLossDeadValue,
                        GetFormatNumberString(static_cast<double>(dead)));
        // Has to follow the rows, whose heights it adds up, and comes before the block joins the
        // outer list, so the block enters with its final size.
        sizeLossBlock(*block, troops);
        list->pushBackCustomItem(block);
    }
}

// Opens the channel picker for the report on the page. Nothing is sent until a channel is tapped.
void Mail_Combat_List_Detail_Fight_EventFightShare() {
    const qorex::CAccountData* account = GetAccountData();
    if (!account) return;
    UI_ClosePageLayerByName(kMailSharePage);
    engine::Widget* picker =
        UI_CreatePageLayerByFileName(kMailSharePage, qorex::EUIOpenAction_None, qorex::enZorderUI);
    if (!picker) return;
    UI_SetTextByTag(picker, kMailShareTitle, GetGameTextChar("LC_MAIL_Mail_button4"));
    UI_SetVisibleByTag(picker, kMailSharePos, false);
    UI_SetTextByTag(picker, 1056, GetGameTextChar("LC_CHAT_Button_nations"));
    UI_SetTextByTag(picker, 1058, GetGameTextChar("LC_CHAT_Button_alliance"));
    UI_SetTextByTag(picker, 1060, GetGameTextChar("LC_CHAT_ChatRoom_channel_11"));
    UI_SetTextByTag(picker, 1062, GetGameTextChar("LC_CHAT_ChatRoom_paging"));
    UI_OnRelease(UI_GetNode(picker, kMailShareBack),
                 [] { UI_ClosePageLayerByName(kMailSharePage); });
    const int god = account->GetIntParam("GodID");
    // One entry per button, in the same order as tags below: world is always open, club needs an
    // alliance, god needs a GodID other than 0 and -1, and private needs at least one private
    // chat.
    const bool open[] = {true, Login_Store().simpleAllianceInfo.allianceid() != 0,
                         god != 0 && god != -1, Chat_Share_PrivateChatCount() > 0};
    const int tags[] = {kMailShareWorld, kMailShareClub, kMailShareGod, kMailSharePrivate};
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<engine::Widget*>(UI_GetNode(picker, tags[i]));
        if (!button) continue;
        button->setEnabled(open[i]);
        // The tag is captured by value because the array is gone by the time of the tap. A closed
        // channel is disabled and gets no handler.
        if (open[i]) UI_OnRelease(button, [tag = tags[i]] { sendShare(tag); });
    }
}

// Second step of sharing: the replay id completes the stored link, so "A VS B" with id 42 becomes
// "A VS B#42", the form Mail_Combat_List_Detail_Fight_ParseShareLink reads. It depends on
// sendShare having set link, text and channel.
void Mail_Combat_List_Detail_Fight_ShareFightConfirm(int64_t replayId) {
    FightState& s = mailCombatListDetailFightState().get();
    s.shareLink += "#" + std::to_string(replayId);
    if (s.shareChannel == -1)
        Chat_Share_OpenWindow(s.shareLink, s.shareText, SHARE_MAIL_MESSAGE);
    else
        byname::Chat_Helper_ShareMail2PublicChannel(s.shareChannel, s.shareLink, s.shareText);
}

// Opens a report shared in chat by its replay id. Ids of zero or below are refused before the
// cache or the server is asked.
void Mail_Combat_List_Detail_Fight_OpenShareFightMail(int64_t replayId) {
    if (replayId <= 0 || !Mail_GetMailInfo()) return;
    // Looked up with sub-type -1, as the page itself will do. On a miss the report is requested
    // and this call opens nothing.
    if (cached(replayId, -1)) {
        Mail_Combat_List_Detail_Fight_OpenPage(replayId, -1);
        return;
    }
    WaitingConnnect_Start();
    protocol::ReadReplayInfo req;
    req.set_replayid(replayId);
    Packet_Full(READ_REPLAY_REQ, req);
}

// Reads the replay id from the end of a shared link: "A VS B#123" gives 123. Text without a proper
// id gives nullopt rather than 0, so the caller can tell the two apart.
std::optional<int64_t> Mail_Combat_List_Detail_Fight_ParseShareLink(const std::string& link) {
    // Searches from the end because a player's name may itself contain the sign; the id follows
    // the last one.
    const size_t hash = link.rfind('#');
    // Refuses a link without the sign, one that ends in it, and more than 18 digits. The
    // difference counts the sign too, so 19 means 18 digits, and the largest such number still
    // fits into int64 without overflow.
    if (hash == std::string::npos || hash + 1 >= link.size() || link.size() - hash > 19)
        return std::nullopt;
    int64_t id = 0;
    for (size_t i = hash + 1; i < link.size(); ++i) {
        // One character that isn't a digit spoils the whole link, so signs, blanks and trailing
        // text are refused instead of being cut off.
        if (link[i] < '0' || link[i] > '9') return std::nullopt;
        id = id * 10 + (link[i] - '0');
    }
    return id;
}
