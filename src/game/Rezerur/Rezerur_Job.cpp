// The module `Rezerur/Rezerur_Job`: titles, appointments, the kingdom mail and the announcement.
#include "game/Rezerur/Rezerur_Job.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "engine/Tweens.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatHelper/Translate.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/const.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/Translation.h"
#include "game/Norvath/TranslationPool.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_UI.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CDataManager.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

// Draws the title panel of the menu page and carries out what its buttons ask: appointing,
// dismissing, mailing, and reading or editing the announcement. Server answers are kept in one
// JobState, and the pages are redrawn from that copy instead of from the packets. A tap on a title
// opens the detail page, whose buttons carry the title id to the confirm handlers, which check
// ranks again before sending a request. Ranks count downwards, so a smaller number outranks a
// larger one. The login announcement may have to wait for the royal city's detail, so it is
// retried when that arrives.
constexpr int kTitlePanel = 11111;
// Title ids by list row and column. Title 1 is absent because Rezerur_Job_RefreshJobPage draws it
// separately above the list.
constexpr int kTitleRows[3][3] = {{2, 3, 4}, {5, 6, 7}, {8, 9, 10}};
// One caption for each row of kTitleRows, in the same order, so the two tables must change
// together.
constexpr const char* kRowCaptions[3] = {"LC_MAP_Title_Rank_2", "LC_MAP_Title_Rank_3",
                                         "LC_MAP_Title_Rank_4"};
// Tags of the three item panels inside one cloned row, indexed by column: the middle title of a
// row goes into panel 96.
constexpr int kItemPanels[3] = {94, 96, 103};

// State shared by the panel, the announcement pages and the by-name functions. It is reset when
// the module loads and dropped when it unloads.
struct JobState {
    // Null until the first answer is stored. The lookups then find no title, and the panel is left
    // undrawn.
    std::unique_ptr<protocol::GovernmentInfo> jobs;
    // The player to be given a title. It is set when the menu opens for appointing and read later
    // by the confirm button, so it has to outlive the page's opening call.
    int64_t employTarget = 0;
    std::string announce;
    // Meaningful only while translatedHeld is true. When the service gives an empty translation it
    // holds a copy of the original text.
    std::string translated;
    // Whether the announcement still has to be shown by Rezerur_Job_ShowAnnounce. It is cleared
    // only after the page is really there.
    bool showAnnounce = false;
    bool announceDue = false;  // the city was entered while the announcement waited to open
    bool detailAsked = false;  // the royal city's detail was asked for the announcement
    // True once a translation is held for the open read page. From then on the translate button
    // switches between the two texts without asking the service again.
    bool translatedHeld = false;
    // Which text the read page shows: 1 for the original, 2 for the translation. It also picks the
    // translate button's picture.
    int transType = 1;
    // The translation asked for; an answer to an earlier one (a page since reopened) is dropped.
    uint64_t transRequest = 0;
};

// The holder is created on first use and never deleted, so the order in which static objects are
// destroyed cannot take it away from code that still reaches it.
script::ModuleState<JobState>& rezerurJobState() {
    static auto* s = new script::ModuleState<JobState>();
    return *s;
}

// Gives null when the data manager does not exist yet, so callers test the row before reading a
// column.
const qorex::CDataRow* titleRow(int titleId) {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    return data ? data->GetGameData(DataFileTitle, titleId) : nullptr;
}

int64_t myId() {
    const qorex::CAccountData* account = GetAccountData();
    return account ? account->GetInt64Param("ID") : 0;
}

// The player's own rank from the kept titles, or kRezerurNoRank for a player without one.
// Permission checks compare it with a title's rank, where smaller is higher.
int myRank() {
    return Rezerur_Job_GetRankByUserID(myId());
}

// Looks the buff type up in a fixed list. A type that is not listed gives an empty caption, which
// buffLine takes as a sign to leave the caption alone.
std::string buffCaption(int type) {
    static const std::pair<int, const char*> names[] = {
        {227, "LC_MAP_Title_effect_1"},  {220, "LC_MAP_Title_effect_2"},
        {219, "LC_MAP_Title_effect_3"},  {101, "LC_MAP_Title_effect_4"},
        {110, "LC_MAP_Title_effect_5"},  {502, "LC_MAP_Title_effect_6"},
        {606, "LC_MAP_Title_effect_7"},  {609, "LC_MAP_Title_effect_8"},
        {108, "LC_MAP_Title_effect_9"},  {202, "LC_MAP_Title_effect_10"},
        {107, "LC_MAP_Title_effect_11"},
    };
    for (const auto& [t, key] : names)
        if (t == type) return GetGameTextChar(key);
    return {};
}

// The title's buff entries "type#value;..." as (type, value) pairs.
std::vector<std::pair<int, int>> buffsOf(const qorex::CDataRow& row) {
    std::vector<std::pair<int, int>> out;
    // For example, "227#10;220#-5" gives (227, 10) and (220, -5). An entry without "#", such as
    // "227", gets the value 0.
    for (const std::string& entry : StringSplite(row.GetChar("Buff"), ";")) {
        // Skips the empty piece that a trailing ";" can leave, which would otherwise become a buff
        // (0, 0) and take up a line.
        if (entry.empty()) continue;
        const std::vector<std::string> parts = StringSplite(entry, "#");
        out.emplace_back(parts.empty() ? 0 : static_cast<int>(ToNumber(parts[0])),
                         parts.size() < 2 ? 0 : static_cast<int>(ToNumber(parts[1])));
    }
    return out;
}

std::string buffValue(int value) {
    // Only positive values need a sign added, because to_string already writes the minus: 10
    // becomes "+10%", -5 becomes "-5%" and 0 becomes "0%".
    return (value > 0 ? "+" : "") + std::to_string(value) + "%";
}

void buffLine(engine::Node* parent, int captionTag, int valueTag, std::pair<int, int> buff) {
    const std::string caption = buffCaption(buff.first);
    // With an unknown type the caption keeps the text it already has, while the value is still
    // written.
    if (!caption.empty()) UI_SetTextByTag(parent, captionTag, caption);
    UI_SetTextByTag(parent, valueTag, buffValue(buff.second));
}

// Prefers the player's own picture and falls back to the built-in icon. The picture is requested
// first and used only if its texture is ready by then, so a head drawn before that shows the
// built-in icon until it is drawn again.
void headPicture(engine::ImageView* head, int64_t userId, const std::string& avatar, int icon) {
    if (!head) return;
    if (!avatar.empty()) {
        Chat_Helper_GetIcon(userId, Chat_Helper_GetFormattedIconUrl(avatar));
        if (Chat_Helper_GetIconTextureReady(userId)) {
            head->loadTexture(Chat_Helper_GetIconTexture(userId));
            return;
        }
    }
    head->loadTexture(Util_GetIconImageFile(icon), engine::TextureResType::Plist);
}

// Asks the server to give a title to a player. A target of 0 leaves the title without a holder,
// which is how Rezerur_Job_EventDismiss uses it.
void sendTitleChange(int titleId, int64_t target) {
    const qorex::CAccountData* account = GetAccountData();
    // Checked before the waiting page goes up, so that it never waits for a request that was not
    // sent.
    if (!account) return;
    WaitingConnnect_Start();
    protocol::TitleChangeInfo request;
    request.set_serverid(account->GetIntParam("LocationServerID"));
    request.set_titleid(titleId);
    request.set_targetid(target);
    Packet_Full(TITLE_CHANGE_REQ, request);
}

// Fills one title cell for either mode. With `appoint` set, a vacant title the player may give
// away gets the pulsing mark 6, and the detail page opens for appointing; otherwise it opens for
// viewing.
void fillTitle(engine::Node* item, int titleId, int rank, bool appoint) {
    const protocol::TitleInfo* info = Rezerur_Job_GetJobInfoByID(titleId);
    const qorex::CDataRow* row = titleRow(titleId);
    // Hidden first, so that only the vacant branch below in appointing mode can bring it back.
    UI_SetVisibleByTag(item, 6, false);
    auto* head = UI_GetImageView(item, 1);
    // A vacant title names no holder.
    UI_SetVisibleByTag(item, 2, info && info->userid() > 0);
    if (info && info->userid() > 0) {
        UI_SetTextByTag(item, 2, Rezerur_Msg_NameWithTag(info->alliance().abbr(), info->name()));
        headPicture(head, info->userid(), info->avatar(), info->icon());
        // Undoes the grey tint that a vacant cell puts on the same head picture.
        if (head) head->setColor({0xFF, 0xFF, 0xFF});
        UI_SetVisibleByTag(item, 3, false);
    } else {
        if (engine::ImageView* icon = UI_GetImageView(item, 3)) {
            // The title's own icon stands over a greyed background in place of a holder's picture.
            // The ids in kTitleRows run from 2 to 10, all inside the icon table.
            icon->loadTexture(g_Rezerur_Job_TableJobIcon()[titleId], engine::TextureResType::Plist);
            icon->setVisible(true);
        }
        UI_SetTextByTag(item, 2, "");
        if (head) {
            head->loadTexture("ui_icon_BG_Blue.png", engine::TextureResType::Plist);
            head->setColor({0x85, 0x85, 0x85});
        }
        if (appoint) {
            UI_SetVisibleByTag(item, 6, true);
            Rezerur_Job_RunActionFadeInOut(UI_GetNode(item, 6));
        }
    }
    if (row) UI_SetTextByTag(item, 5, GetGameTextChar(row->GetChar("DESC_LC")));
    if (engine::Button* button = UI_GetButton(item, 7)) {
        // The handlers capture nothing, so the button itself carries the title id they open.
        button->setUserInt(titleId);
        if (appoint) {
            UI_OnRelease(button, [](engine::Widget* sender) {
                if (GetAccountData()) Rezerur_Job_OpenJobDetail(sender->getUserInt(), true);
            });
            // Has to come after the vacant branch, which may just have shown the mark. A rank-2
            // player keeps it on a vacant rank-3 title but loses it on a rank-2 one, since 2 >= 2.
            if (rank >= Rezerur_Job_GetTitleRank(titleId)) UI_SetVisibleByTag(item, 6, false);
        } else {
            UI_OnRelease(button, [](engine::Widget* sender) {
                if (qorex::CDataManager::GetInstance())
                    Rezerur_Job_OpenJobDetail(sender->getUserInt(), false);
            });
        }
    }
}

// Readers of the announcement: the read page's text in place (the untranslated or translated).
const std::string& shownAnnounce() {
    // The reference points into the module state, so it should be used at once and not kept across
    // a new announcement or translation.
    return rezerurJobState()->transType == 2 ? rezerurJobState()->translated
                                             : rezerurJobState()->announce;
}

// Sends what is typed on the mail page. The subject may be blank, but an empty body only brings up
// a tip and nothing is sent.
void sendMail() {
    engine::Widget* page = UI_GetPageLayerByName(kRezerurMailPage);
    const qorex::CAccountData* account = GetAccountData();
    if (!page || !account) return;
    engine::EditBox* subject = UI_GetTextField(page, 4);
    engine::EditBox* body = UI_GetTextField(page, 1666);
    const std::string content = body ? body->getText() : "";
    if (content.empty()) {
        TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Chat_Empty"));
        return;
    }
    WaitingConnnect_Start();
    protocol::CreateMailInfo mail;
    mail.set_serverid(account->GetIntParam("LocationServerID"));
    mail.set_title(subject ? subject->getText() : "");
    mail.set_content(content);
    Packet_Full(CREATE_MAIL_REQ, mail);
}

void loadRezerurJob() {
    // Starts from a fresh state before the functions can be reached by name, so nothing from an
    // earlier load shows through.
    rezerurJobState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Rezerur_Job_ShowAnnounce, Rezerur_Job_ShowAnnounce);
    r.define(byname::Rezerur_Job_GetJobIconByUserID, Rezerur_Job_GetJobIconByUserID);
    r.define(byname::Rezerur_Job_CheckCanEmploy, Rezerur_Job_CheckCanEmploy);
    r.define(byname::Rezerur_Job_OpenForEmploy, Rezerur_Job_OpenForEmploy);
}

script::ModuleRegistrar rezerurJobModule({"Rezerur/Rezerur_Job", {}, loadRezerurJob, [] {
                                              rezerurJobState().drop();
                                          }});

}  // namespace

// Indexed directly by title id, so entry 0 belongs to no title. The file numbers do not follow the
// ids: title 1 uses picture 10, and titles 2 to 10 use pictures 01 to 09.
const std::array<std::string, 11>& g_Rezerur_Job_TableJobIcon() {
    static const std::array<std::string, 11> icons = {
        "",
        "icon_wonderRune_10.png",
        "icon_wonderRune_01.png",
        "icon_wonderRune_02.png",
        "icon_wonderRune_03.png",
        "icon_wonderRune_04.png",
        "icon_wonderRune_05.png",
        "icon_wonderRune_06.png",
        "icon_wonderRune_07.png",
        "icon_wonderRune_08.png",
        "icon_wonderRune_09.png",
    };
    return icons;
}

// Replaces the whole kept answer with a copy. Pointers returned earlier by
// Rezerur_Job_GetJobInfoByID go with the old one and must not be used afterwards.
void Rezerur_Job_SetJobInfo(const protocol::GovernmentInfo& info) {
    rezerurJobState()->jobs = std::make_unique<protocol::GovernmentInfo>(info);
}

// Overwrites the kept entry with the same title id. Before the first full answer, or for an id
// that is not in the list, nothing changes and no entry is added.
void Rezerur_Job_UpdateJobInfo(const protocol::TitleInfo& title) {
    protocol::GovernmentInfo* jobs = rezerurJobState()->jobs.get();
    if (!jobs) return;
    for (protocol::TitleInfo& t : *jobs->mutable_list())
        if (t.titleid() == title.titleid()) t = title;
}

// The pointer leads into the kept answer and is good only until that is replaced. Null means the
// title is not in the list; a vacant title is found, with a user id that is not above 0.
const protocol::TitleInfo* Rezerur_Job_GetJobInfoByID(int titleId) {
    const protocol::GovernmentInfo* jobs = rezerurJobState()->jobs.get();
    if (!jobs) return nullptr;
    for (const protocol::TitleInfo& t : jobs->list())
        if (t.titleid() == titleId) return &t;
    return nullptr;
}

// Finds the player's entry in the kept titles, then takes the rank from that title's data row,
// since the answer itself is not asked for a rank.
int Rezerur_Job_GetRankByUserID(int64_t userId) {
    const protocol::GovernmentInfo* jobs = rezerurJobState()->jobs.get();
    if (!jobs || !qorex::CDataManager::GetInstance()) return kRezerurNoRank;
    for (const protocol::TitleInfo& t : jobs->list()) {
        if (t.userid() != userId) continue;
        // An entry whose title has no data row does not end the search, so another title of the
        // same player can still give the rank.
        if (const qorex::CDataRow* row = titleRow(t.titleid())) return row->GetInt("Rank");
    }
    return kRezerurNoRank;
}

std::string Rezerur_Job_GetJobIconByUserID(int64_t userId) {
    const protocol::GovernmentInfo* jobs = rezerurJobState()->jobs.get();
    // Vacant titles carry no positive user id, so an id of 0 could otherwise match one and return
    // its icon.
    if (!jobs || userId <= 0) return {};
    for (const protocol::TitleInfo& t : jobs->list()) {
        if (t.userid() != userId) continue;
        const int id = t.titleid();
        // Guards the icon table, which has pictures for ids 1 to 10. A title outside that range
        // gives an empty name.
        return id >= 1 && id <= 10 ? g_Rezerur_Job_TableJobIcon()[id] : std::string();
    }
    return {};
}

// Holders of rank 1 and rank 2 may appoint others. Which titles they may give is decided later, in
// Rezerur_Job_EventEmployConfirm.
bool Rezerur_Job_CheckCanEmploy(int64_t userId) {
    if (!rezerurJobState()->jobs || !qorex::CDataManager::GetInstance()) return false;
    const int rank = Rezerur_Job_GetRankByUserID(userId);
    return rank == 1 || rank == 2;
}

int Rezerur_Job_GetTitleRank(int titleId) {
    const qorex::CDataRow* row = titleRow(titleId);
    return row ? row->GetInt("Rank") : kRezerurNoRank;
}

// Opens the menu page in appointing mode: the title panel is shown alone and the target is
// remembered until a title is confirmed.
void Rezerur_Job_OpenForEmploy(int64_t targetUserId) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurMenuPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    // Set before the panel is drawn, so the target is in place by the time a title can be tapped.
    rezerurJobState()->employTarget = targetUserId;
    UI_OnRelease(UI_GetButton(page, 1140), [] { Rezerur_UI_CloseRezerurMenuPage(); });
    UI_SetVisibleByTag(page, 88, false);
    UI_SetVisibleByTag(page, kTitlePanel, true);
    for (int tag : {40, 3911, 47, 42, 41, 48, 49, 97, 104, 111})
        UI_SetVisibleByTag(page, tag, false);
    Rezerur_Job_RefreshJobPage(page, true);
}

// Redraws the title panel from the kept answer. Without a page, titles, game data or an account it
// returns early and leaves the panel as it was.
void Rezerur_Job_RefreshJobPage(engine::Widget* page, bool appoint) {
    if (!page) page = UI_GetPageLayerByName(kRezerurMenuPage);
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    if (!page || !rezerurJobState()->jobs || !data || !GetAccountData()) return;
    const int rank = myRank();
    engine::Node* panel = UI_GetNode(page, kTitlePanel);
    if (!panel) return;
    // All four start hidden, so a redraw after a change of rank or city status does not leave an
    // old button standing.
    for (int tag : {128, 353, 982, 981}) UI_SetVisibleByTag(panel, tag, false);
    if (!appoint) {
        const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
        // The announcement button appears only while the city's status is MONUMENT_STAT_CLOSE, and
        // the mail button needs rank 1 as well.
        if (detail && detail->status().status() == MONUMENT_STAT_CLOSE) {
            UI_SetVisibleByTag(panel, 353, true);
            UI_SetVisibleByTag(panel, 981, true);
            UI_OnRelease(UI_GetButton(panel, 353), [] { Rezerur_Job_EventOpenAnnounce(); });
            if (rank == 1) {
                UI_SetVisibleByTag(panel, 128, true);
                UI_SetVisibleByTag(panel, 982, true);
                UI_OnRelease(UI_GetButton(panel, 128), [] { Rezerur_Job_EventSendServerMail(); });
            }
        }
    }
    const qorex::CDataRow* presidentRow = titleRow(1);
    const protocol::TitleInfo* president = Rezerur_Job_GetJobInfoByID(1);
    if (presidentRow && president) {
        UI_SetTextByTag(panel, 127, GetGameTextChar(presidentRow->GetChar("DESC_LC")));
        // Shown or hidden by whether title 1 has a holder, so the name line does not linger after
        // the title falls vacant.
        UI_SetVisibleByTag(panel, 119, president->userid() > 0);
        if (president->userid() > 0) {
            headPicture(UI_GetImageView(panel, 115), president->userid(), president->avatar(),
                        president->icon());
            UI_SetTextByTag(
                panel, 119,
                Rezerur_Msg_NameWithTag(president->alliance().abbr(), president->name()));
            UI_SetVisibleByTag(panel, 118, true);
        } else {
            UI_SetVisibleByTag(panel, 118, false);
            UI_SetTextByTag(panel, 119, "");
            if (engine::ImageView* head = UI_GetImageView(panel, 115))
                head->loadTexture("ui_icon_headNone.png", engine::TextureResType::Plist);
        }
        const auto buffs = buffsOf(*presidentRow);
        engine::Node* buffPanel = UI_GetNode(panel, 120);
        // The panel has three buff lines, so further buffs are left out. Captions are tags 121 to
        // 123 and values 124 to 126: the second buff goes to 122 and 125.
        for (size_t i = 0; i < buffs.size() && i < 3; ++i)
            buffLine(buffPanel, 121 + static_cast<int>(i), 124 + static_cast<int>(i), buffs[i]);
    }
    engine::ListView* list = UI_GetListView(panel, 12911);
    engine::Layout* templ = UI_GetLayout(page, 13011);
    // Title 1 is already drawn by now; without the list or its template only the rows below it are
    // missing.
    if (!list || !templ) return;
    // Old rows are removed first, otherwise each refresh would add three more.
    list->removeAllItems();
    list->setScrollBarEnabled(false);
    for (int r = 0; r < 3; ++r) {
        // Each row is a copy of a template on the page, so the same tags repeat in every row and
        // must be looked up inside the row, not on the page.
        std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(templ);
        if (!row) continue;
        for (int c = 0; c < 3; ++c) {
            engine::Node* item = UI_GetNode(row.get(), kItemPanels[c]);
            if (!item) continue;
            fillTitle(item, kTitleRows[r][c], rank, appoint);
            // The last row, titles 8 to 10, gets its own colours here and below, along with the
            // extra element 131.
            if (r == 2)
                if (engine::Node* bg = UI_GetNode(item, 4)) bg->setColor({0xF4, 0xC6, 0xEE});
        }
        UI_SetTextByTag(row.get(), 148, GetGameTextChar(kRowCaptions[r]));
        UI_SetVisibleByTag(row.get(), 131, r == 2);
        if (r == 2)
            if (engine::Node* bg = UI_GetNode(row.get(), 147)) bg->setColor({0xB8, 0x83, 0xA5});
        list->pushBackCustomItem(row);
    }
}

void Rezerur_Job_SetPageShow(bool show, engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurMenuPage);
    if (page) UI_SetVisibleByTag(page, kTitlePanel, show);
}

// Opens one title's page, with the employ button for appointing or without it for viewing. The
// dismiss button is settled further down, once the holder and the player's rank are known.
void Rezerur_Job_OpenJobDetail(int titleId, bool appoint) {
    const qorex::CDataRow* row = titleRow(titleId);
    if (!row) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurJobDetailPage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(page, 339), [] { UI_ClosePageLayerByName(kRezerurJobDetailPage); });
    engine::Button* dismiss = UI_GetButton(page, 16);
    engine::Button* employ = UI_GetButton(page, 304);
    UI_OnRelease(dismiss, [](engine::Widget* sender) { Rezerur_Job_EventDismiss(sender); });
    UI_OnRelease(employ, [](engine::Widget* sender) { Rezerur_Job_EventEmployConfirm(sender); });
    const protocol::TitleInfo* info = Rezerur_Job_GetJobInfoByID(titleId);
    // An entry alone is not enough, because a vacant title is listed too; it needs a positive user
    // id.
    const bool held = info && info->userid() > 0;
    if (dismiss) dismiss->setVisible(!appoint);
    if (employ) {
        employ->setVisible(appoint);
        employ->setUserInt(titleId);
        // The title's rank travels with the button so that Rezerur_Job_EventEmployConfirm can
        // compare it without reading the data row again.
        employ->setUserInt64(row->GetInt("Rank"));
    }
    if (appoint)
        UI_SetTextByTag(page, 305,
                        GetGameTextChar(held ? "LC_COMMON_Replace" : "LC_COMMON_Appoint"));
    if (dismiss) dismiss->setUserInt(titleId);
    UI_SetTextByTag(page, 2057, GetGameTextChar(row->GetChar("DESC_LC")));
    UI_SetTextByTag(page, 23, GetGameTextChar("LC_ALLIANCE_Create_button_revoke"));
    const auto buffs = buffsOf(*row);
    // A title of one buff leaves the second line out rather than blank.
    for (size_t i = 0; i < 2; ++i) {
        // Caption and value tags run side by side: the first buff uses 87 and 92, the second 88
        // and 93.
        const int captionTag = 87 + static_cast<int>(i), valueTag = 92 + static_cast<int>(i);
        const bool shown = i < buffs.size();
        UI_SetVisibleByTag(page, captionTag, shown);
        UI_SetVisibleByTag(page, valueTag, shown);
        if (!shown) continue;
        buffLine(page, captionTag, valueTag, buffs[i]);
        if (engine::Text* value = UI_GetText(page, valueTag))
            value->setTextColor(buffs[i].second > 0 ? engine::Color4B{0x26, 0x91, 0x11, 0xFF}
                                                    : engine::Color4B{0xBF, 0x27, 0x27, 0xFF});
    }
    // Takes 100 off the background's height when viewing leaves no button to show, so a height of
    // 600 becomes 500. It is called at most once for each opening, as a second call would shrink
    // it again.
    const auto shorten = [&] {
        if (engine::Node* bg = UI_GetNode(page, 398)) {
            const engine::Size size = bg->getContentSize();
            bg->setContentSize({size.width, size.height - 100});
        }
    };
    // A vacant title names no holder.
    UI_SetVisibleByTag(page, 89, held);
    if (held) {
        UI_SetTextByTag(page, 89, Rezerur_Msg_NameWithTag(info->alliance().abbr(), info->name()));
        headPicture(UI_GetImageView(page, 90), info->userid(), info->avatar(), info->icon());
        UI_SetVisibleByTag(UI_GetNode(page, 90), 104, false);
        // Dismissal follows the appointment's rank rule in both modes: only a title the player
        // outranks.
        const bool outranks = myRank() < row->GetInt("Rank");
        if (dismiss) dismiss->setVisible(outranks);
        // When appointing, the employ button is still shown, so the background keeps its full
        // height even without a dismiss button.
        if (!outranks && !appoint) shorten();
    } else {
        UI_SetTextByTag(page, 89, "");
        if (engine::ImageView* head = UI_GetImageView(page, 90))
            head->loadTexture("ui_icon_BG_Blue.png", engine::TextureResType::Plist);
        if (engine::ImageView* icon = UI_GetImageView(UI_GetNode(page, 90), 104)) {
            icon->loadTexture(g_Rezerur_Job_TableJobIcon()[titleId], engine::TextureResType::Plist);
            icon->setVisible(true);
        }
        // A vacant title has nobody to dismiss, whatever the player's rank.
        if (dismiss) dismiss->setVisible(false);
        if (!appoint) shorten();
    }
}

// Checks the ranks and sends the appointment for the remembered target. A refusal shows a tip and
// leaves the detail page open.
void Rezerur_Job_EventEmployConfirm(engine::Widget* button) {
    if (!button) return;
    const int titleId = button->getUserInt();
    const int targetRank = static_cast<int>(button->getUserInt64());
    const int own = myRank();
    const int64_t target = rezerurJobState()->employTarget;
    // A player can give only titles ranked below their own, and a rank-2 player cannot move
    // another rank-2 holder. With own rank 2, a rank-2 title is refused (2 <= 2), and a rank-3
    // title is allowed unless the target already holds rank 2.
    if (targetRank <= own || (own == 2 && Rezerur_Job_GetRankByUserID(target) == 2)) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_Need_Title1"));
        return;
    }
    sendTitleChange(titleId, target);
    UI_ClosePageLayerByName(kRezerurJobDetailPage);
}

void Rezerur_Job_EventDismiss(engine::Widget* button) {
    if (!button) return;
    // Read before the page closes, because the button belongs to that page.
    const int titleId = button->getUserInt();
    UI_ClosePageLayerByName(kRezerurJobDetailPage);
    // The same rule as the button's visibility: a rank-2 holder may not dismiss an equal title.
    if (myRank() >= Rezerur_Job_GetTitleRank(titleId)) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALERT_Need_Title1"));
        return;
    }
    // Target 0 names no new holder, so the title becomes vacant.
    sendTitleChange(titleId, 0);
}

void Rezerur_Job_RunActionFadeInOut(engine::Node* widget) {
    if (!widget) return;
    // One cycle lasts a second, half fading out and half fading in, and repeats for as long as the
    // node runs it. Each call adds another action, so it should be called once for a node.
    widget->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(0.5), engine::FadeIn::create(0.5)})));
}

int64_t Rezerur_Job_GetEmployTarget() {
    return rezerurJobState()->employTarget;
}

// Opens the kingdom mail page for the holder of rank 1. The rank is checked here as well as when
// the button is shown, since the title may have changed hands in between.
void Rezerur_Job_EventSendServerMail() {
    if (myRank() != 1) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurMailPage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(UI_GetNode(page, 305), 30),
                 [] { UI_ClosePageLayerByName(kRezerurMailPage); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_ALLIANCE_Function5"));
    if (engine::ImageView* logo = UI_GetImageView(page, 1856))
        logo->loadTexture("ui_icon_union_" + std::to_string(Union_GetAllianceLogo()) + ".png",
                          engine::TextureResType::Plist);
    const auto [id, abbr, name] = Union_GetIDAbbrName();
    (void)id;
    (void)name;
    const qorex::CAccountData* account = GetAccountData();
    // The sender line puts the alliance abbreviation before the name: "ABC" and "Rook" give
    // "(ABC)Rook".
    UI_SetTextByTag(page, 1343,
                    "(" + abbr + ")" + (account ? account->GetStringParam("Name") : std::string()));
    UI_SetTextByTag(page, 1857, "0 / 2000");
    if (engine::EditBox* subject = UI_GetTextField(page, 4))
        subject->setPlaceHolder(GetGameTextChar("LC_MAIL_NoSubject"));
    if (engine::EditBox* body = UI_GetTextField(page, 1666)) {
        body->setPlaceHolder(GetGameTextChar("LC_MAIL_NoContent"));
        body->setInputMode(engine::EditBox::InputMode::Any);
        body->setEventListener([](engine::EditBox* b, engine::EditBox::Event e) {
            // The counter follows the Return event only, so it does not move with each typed
            // character.
            if (e != engine::EditBox::Event::Return) return;
            // The page is looked up by name instead of captured, so a late event after closing
            // finds nothing and does no harm to a page that is gone.
            if (engine::Widget* p = UI_GetPageLayerByName(kRezerurMailPage))
                UI_SetTextByTag(p, 1857,
                                std::to_string(engine::text::countChars(b->getText())) + " / 2000");
        });
    }
    UI_SetTextByTag(page, 2, GetGameTextChar("LC_ALLIANCE_BBS_button2"));
    UI_OnRelease(UI_GetButton(page, 3), [] { sendMail(); });
}

// Only asks for the current text. Opening a page is left to Rezerur_Job_OpenAnnounce, which
// chooses between editing and reading.
void Rezerur_Job_EventOpenAnnounce() {
    WaitingConnnect_Start();
    Packet_Cmd(MONUMENT_NOTE_REQ);
}

void Rezerur_Job_OpenAnnounce() {
    // Rank 1 gets the editor; other ranks, and players without a title, get the read page.
    if (myRank() == 1) {
        Rezerur_Job_OpenSendAnnounce();
    } else {
        Rezerur_Job_OpenReadAnnounce();
    }
}

namespace {

// The announcement's translation from the service's answer: data.translations[0].translatedText,
// "" when the answer has no "data"; nothing when it is not JSON.
std::optional<std::string> announceTranslationOf(const std::string& answer) {
    const std::unique_ptr<qorex::Cjson> root = qorex::Cjson::Create(answer);
    // No value and an empty string mean different things to the caller: the first leaves the page
    // as it is, the second makes it show the original as the translation.
    if (!root) return std::nullopt;
    if (!root->IsObject() || !root->HasMember("data")) return std::string();
    return root->GetJsonObj("data").GetArray("translations").Get(0).GetValueStr("translatedText");
}

// The translate button. The first press asks the service, and once an answer is held each further
// press only flips transType between 1 and 2.
void translateAnnounce() {
    JobState& s = *rezerurJobState();
    if (s.translatedHeld) {
        s.transType = s.transType == 1 ? 2 : 1;
        Rezerur_Job_RefreshReadAnnounce();
        return;
    }
    if (!qorex::CChatManager::GetInstance() || s.announce.empty()) return;
    WaitingConnnect_Start(10);
    TranslationPool_ConfigureClient();
    // Each request gets a new number, which the callback keeps. If the read page is reopened
    // meanwhile the counter moves on, say from 4 to 5, and the answer to 4 is ignored.
    const uint64_t request = ++s.transRequest;
    GetTranslation().translateText(
        "auto", Chat_Helper_GetUserLanguageInGoogleFormat(), s.announce,
        [request](bool ok, const std::string&, const std::string& answer, int, const std::string&) {
            // Comes before the checks, so the waiting page is taken down for failed and outdated
            // answers too.
            WaitingConnnect_End();
            // The state is fetched again because the answer may come long after the outer function
            // returned, when its reference could be stale.
            JobState& now = *rezerurJobState();
            if (!ok || request != now.transRequest) return;
            const std::optional<std::string> result = announceTranslationOf(answer);
            if (!result) return;
            // Falling back to the original keeps the page from going blank and still counts as a
            // held translation, so the service is not asked again.
            now.translated = result->empty() ? now.announce : *result;
            now.translatedHeld = true;
            now.transType = 2;
            Rezerur_Job_RefreshReadAnnounce();
        });
}

}  // namespace

// Opens the read page with the original text. It needs the royal city's detail for the president's
// picture and name, and does nothing without it.
void Rezerur_Job_OpenReadAnnounce() {
    const protocol::MonumentDetailInfo* detail = Rezerur_Msg_GetRezerurDetail();
    if (!detail) return;
    // Forgets the last translation and moves the request number on, so neither an old text nor a
    // late answer can appear under a newer announcement.
    rezerurJobState()->translatedHeld = false;
    rezerurJobState()->transType = 1;
    ++rezerurJobState()->transRequest;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurAnnouncePage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(page, 339), [] { UI_ClosePageLayerByName(kRezerurAnnouncePage); });
    UI_OnRelease(UI_GetButton(page, 16), [] { UI_ClosePageLayerByName(kRezerurAnnouncePage); });
    UI_SetTextByTag(page, 23, GetGameTextChar("LC_COMMON_Ok"));
    UI_SetTextByTag(page, 723, GetGameTextChar("LC_ALLIANCE_guild_announcement"));
    UI_SetTextByTag(page, 2710, GetGameTextChar("LC_HINT_Monument8"));
    UI_OnRelease(UI_GetButton(page, 675), translateAnnounce);
    const protocol::SimpleMonument& simple = detail->simple();
    headPicture(UI_GetImageView(page, 27600), simple.presidentid(), simple.avatar(), simple.icon());
    UI_SetTextByTag(page, 15, Rezerur_Msg_NameWithTag(simple.alliance().abbr(), simple.name()));
    Rezerur_Job_RefreshReadAnnounce(page);
}

// Redraws the text and the translate button from the state. It serves both the first drawing and
// each change between original and translation.
void Rezerur_Job_RefreshReadAnnounce(engine::Widget* page) {
    if (!page) page = UI_GetPageLayerByName(kRezerurAnnouncePage);
    if (!page) return;
    UI_SetVisibleByTag(page, 2710, rezerurJobState()->announce.empty());
    if (engine::Button* trans = UI_GetButton(page, 675))
        trans->loadTextureNormal(rezerurJobState()->transType == 1 ? "ui_button_translate_1.png"
                                                                   : "ui_button_translate_2.png");
    engine::ListView* list = UI_GetListView(page, 581);
    engine::Text* templ = UI_GetText(page, 727);
    if (!list || !templ) return;
    list->removeAllItems();
    // Without an announcement the hint 2710 says so; the list stays empty.
    if (rezerurJobState()->announce.empty()) return;
    std::shared_ptr<engine::Text> text = UI_GetCloneText(templ);
    if (!text) return;
    const float width = templ->getContentSize().width;
    text->ignoreContentAdaptWithSize(false);
    // Fixing the width and leaving the height at 0 makes the text wrap and grow downwards. The
    // size has to be set before the string is measured.
    text->setContentSize({width, 0});
    text->setString(shownAnnounce());
    const engine::Size laid = text->getVirtualRendererSize();
    // Takes the measured size plus 10 of height as a margin: text laid out at 400 by 120 gets 400
    // by 130. Without this the list would reserve no height for it.
    text->setContentSize({laid.width, laid.height + 10});
    text->setVisible(true);
    list->pushBackCustomItem(text);
}

void Rezerur_Job_OpenSendAnnounce() {
    if (myRank() != 1) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kRezerurEditAnnouncePage);
    if (!page) return;
    UI_OnRelease(UI_GetButton(page, 11450),
                 [] { UI_ClosePageLayerByName(kRezerurEditAnnouncePage); });
    UI_SetTextByTag(page, 1343, GetGameTextChar("LC_ALLIANCE_guild_announcement"));
    if (engine::Button* ok = UI_GetButton(page, 3)) {
        ok->setEnabled(true);
        ok->setBright(true);
        ok->setVisible(true);
    }
    UI_SetTextByTag(page, 2, GetGameTextChar("LC_COMMON_Ok"));
    UI_SetVisibleByTag(page, 2, true);
    UI_SetVisibleByTag(page, 854, false);
    UI_SetVisibleByTag(page, 172, false);
    // The listener keeps its own copy of this, since it runs after the function has returned.
    // Seven characters give "7/500".
    const auto counter = [](const std::string& text) {
        return std::to_string(engine::text::countChars(text)) + "/500";
    };
    if (engine::EditBox* box = UI_GetTextField(page, 1666)) {
        box->setVisible(true);
        box->setInputMode(engine::EditBox::InputMode::Any);
        box->setPlaceHolder(GetGameTextChar("LC_COMMON_Tap_to_enter"));
        // Editing starts from the announcement now kept, not from a blank box.
        box->setText(rezerurJobState()->announce);
        box->setEventListener([counter](engine::EditBox* b, engine::EditBox::Event e) {
            if (e != engine::EditBox::Event::Return) return;
            if (engine::Widget* p = UI_GetPageLayerByName(kRezerurEditAnnouncePage))
                UI_SetTextByTag(p, 1857, counter(b->getText()));
        });
    }
    // Counts the text just filled in, as the listener writes the counter only on Return.
    UI_SetTextByTag(page, 1857, counter(rezerurJobState()->announce));
    UI_OnRelease(UI_GetButton(page, 3), [] {
        engine::Widget* p = UI_GetPageLayerByName(kRezerurEditAnnouncePage);
        engine::EditBox* box = p ? UI_GetTextField(p, 1666) : nullptr;
        const qorex::CAccountData* account = GetAccountData();
        if (!account) return;
        WaitingConnnect_Start();
        protocol::ChangeMonumentNoteInfo request;
        request.set_serverid(account->GetIntParam("LocationServerID"));
        request.set_note(box ? box->getText() : "");
        Packet_Full(MONUMENT_NOTE_MODIFY_REQ, request);
        // Closed last, because the box that supplied the text belongs to this page. The kept
        // announcement is not touched here; it changes through Rezerur_Job_SetAnnounce.
        UI_ClosePageLayerByName(kRezerurEditAnnouncePage);
    });
}

// No value means there is nothing new and the kept text stays, while an empty string does replace
// it.
void Rezerur_Job_SetAnnounce(std::optional<std::string> text) {
    if (text) rezerurJobState()->announce = std::move(*text);
}

const std::string& Rezerur_Job_GetAnnounce() {
    return rezerurJobState()->announce;
}

void Rezerur_Job_SetShowAnnounce(bool show) {
    rezerurJobState()->showAnnounce = show;
}

bool Rezerur_Job_IsShowAnnounce() {
    return rezerurJobState()->showAnnounce;
}

// Shows the announcement once. If the city's detail is not there yet, it notes that the page is
// due and asks for the detail; Rezerur_Job_OnRezerurDetail then calls it again to finish.
void Rezerur_Job_ShowAnnounce() {
    JobState& s = *rezerurJobState();
    if (!s.showAnnounce) return;
    // The city has been entered: the page opens as soon as it can. The royal city's detail is
    // asked for only by a visit to its tile: at login it is asked for here, once.
    s.announceDue = true;
    if (!Rezerur_Msg_GetRezerurDetail()) {
        // Repeated calls while the answer is on its way do not send the request again.
        if (!s.detailAsked) Rezerur_Msg_ReqForMOUNUMENT_Detail();
        s.detailAsked = true;
        return;
    }
    Rezerur_Job_OpenReadAnnounce();
    // Both flags are cleared only when the page really exists, so a failed opening is tried again
    // at the next call.
    if (UI_HasPageLayer(kRezerurAnnouncePage)) s.showAnnounce = s.announceDue = false;
}

void Rezerur_Job_OnRezerurDetail() {
    // A detail that arrives when no announcement is waiting, such as from an ordinary visit to the
    // tile, opens nothing here.
    if (rezerurJobState()->announceDue) Rezerur_Job_ShowAnnounce();
}
