// The way into an alliance: the sorted alliance list with its recommendations, founding, joining
// or applying, the invitations, and the recruitment card of one alliance.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "engine/Timeline.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/GameConstant.h"
#include "game/Util/PageTimeline.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <array>
#include <random>

namespace {

using game::union_::unionState;

// Captions by position: entry i - 1 belongs to tab i, so tab 1 founds, tab 2 lists alliances to
// join and tab 3 holds the invitations. The same numbers tag the tab buttons and the panels of the
// page, so reordering the entries alone would put a caption over the wrong panel.
constexpr std::array<const char*, 3> kTabTitle = {"LC_COMMON_Create", "LC_COMMON_Join",
                                                  "LC_ALLIANCE_Create_button_title_invite"};
// Gods count from 1 and the table from 0, so god 2 takes entry 1, ui_bg_Ares.png. setUpCreate
// checks the range 1 to 3 before it indexes.
constexpr std::array<const char*, 3> kGodImage = {"ui_bg_Appollo.png", "ui_bg_Ares.png",
                                                  "ui_bg_Athena.png"};
constexpr std::array<engine::Color3B, 3> kGodPanelColor = {
    {{0xff, 0xe1, 0x67}, {0xff, 0x8d, 0x77}, {0x82, 0xd1, 0xf6}}};

// On a body that cannot be read this logs the message name and its size, without the content, and
// returns false. The handlers then return before they change the alliance state or the account.
template <class M>
bool parse(M& message, const std::string& body, const char* what) {
    if (game::proto::Parse(message, body)) return true;
    script::log().warn("{}: body is no valid message ({} bytes)", what, body.size());
    return false;
}

// Both ends are included. A source set through Union_SetRandomSource takes precedence, and its
// result is clamped: an answer of 12 for the range 1 to 10 becomes 10, so callers may build text
// keys from the number.
int randomIn(int lo, int hi) {
    auto& source = unionState()->random;
    if (source) return std::clamp(source(lo, hi), lo, hi);
    // Static, so the generator is seeded once and later calls continue its sequence.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(lo, hi)(engine);
}

// The result can be null. The list builders then skip that row, and Union_CreateAndJion_Join
// leaves its list without a row source, so the next call tries again.
std::shared_ptr<engine::Layout> cloneRow(engine::Node* page, int templateTag) {
    auto row = UI_GetCloneLayout(UI_GetLayout(page, templateTag));
    if (row) row->setVisible(true);
    return row;
}

// A missing image view is passed over, so a page layout without this tag still gets the rest of
// its content.
void loadPlist(engine::Node* parent, int tag, const std::string& image) {
    if (engine::ImageView* view = UI_GetImageView(parent, tag))
        view->loadTexture(image, engine::TextureResType::Plist);
}

// A god outside 1 to 3 leaves the present colour alone. That suits a fresh clone, but a reused row
// keeps the colour of its last alliance, which is why bindUnionJoinRow restores the template's
// colour itself.
void tint(engine::Node* parent, int tag, int god) {
    if (god < 1 || god > 3) return;
    if (engine::Node* node = UI_GetNode(parent, tag))
        node->setColor(kGodPanelColor[static_cast<size_t>(god - 1)]);
}

// With the level, an alliance at level 7 gets "  LV.7" appended to its abbreviation and name. The
// recommendation rows leave the level out.
std::string nameLine(const protocol::AllianceBriefInfo& a, bool withLevel) {
    std::string line = Union_AbbrName(a.abbr(), a.name());
    if (withLevel) line += "  LV." + std::to_string(a.level());
    return line;
}

// An open alliance is joined at once, while other states take an application, so the button text
// follows the open status.
std::string joinLabel(int openStatus) {
    return GetGameTextChar(openStatus == ALLIANCE_OPEN ? "LC_COMMON_Join" : "LC_COMMON_Apply");
}

// One request serves both joining and applying; the answer tells which it was. The waiting state
// started here is ended by Union_CreateAndJion_JoinAck.
void sendJoin(int allianceId) {
    WaitingConnnect_Start();
    protocol::ApplyJoinAllianceReqInfo ask;
    ask.set_allianceid(allianceId);
    ask.set_profile("");
    Packet_Full(JOIN_ALLIANCE_REQ, ask);
}

// Answers an invitation either way. It does not start the waiting state itself: callers do so
// before accepting, while a refusal is sent without it.
void sendConfirm(int allianceId, bool accept) {
    protocol::ConfirmAllianceInvite ask;
    ask.set_accept(accept);
    ask.set_allianceid(allianceId);
    Packet_Full(ALLIANCE_INVITE_CONFIRM_REQ, ask);
}

// The first operand is widened before the subtraction, so the difference is taken in 64 bits. It
// is negative when the member count exceeds the maximum, which openWithRoom then treats as no
// room.
int64_t freeSlots(const protocol::AllianceBriefInfo& a) {
    return static_cast<int64_t>(a.maxmembercnt()) - a.membercnt();
}

bool openWithRoom(const protocol::AllianceBriefInfo& a) {
    return a.openstatus() == ALLIANCE_OPEN && freeSlots(a) > 0;
}

// Looks the page up anew on each call. Answers arrive after the page may have been closed, so
// callers have to check for null instead of keeping the pointer.
engine::Widget* joinPage() {
    return UI_GetPageLayerByName(kUnionJoinPage);
}

// Shows one of the two marks and hides the other. Before the first check setUpCreate hides both.
void checkName(engine::Node* panel, int validTag, int invalidTag, bool valid) {
    UI_SetVisibleByTag(panel, validTag, valid);
    UI_SetVisibleByTag(panel, invalidTag, !valid);
}

// Counts characters, not bytes, so a letter of several bytes counts once. A missing box counts as
// 0, which fails both length rules in sendCreate.
size_t lengthOf(engine::Node* panel) {
    engine::EditBox* box = UI_GetTextField(panel, 4);
    return box ? engine::text::countChars(box->getText()) : 0;
}

// Checks the lengths again at the press, because the marks beside the boxes change just on the
// Return event and do not block the button. A name needs at least 3 characters and the tag exactly
// 3: "AB" is refused and "ABC" accepted for either, while "ABCD" passes as a name but not as a
// tag.
void sendCreate() {
    engine::Widget* page = joinPage();
    engine::Node* create = page ? UI_GetNode(page, 1) : nullptr;
    engine::Node* namePanel = create ? UI_GetNode(create, 13) : nullptr;
    engine::Node* abbrPanel = create ? UI_GetNode(create, 14) : nullptr;
    if (!namePanel || !abbrPanel) return;
    if (lengthOf(namePanel) < 3) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALLIANCE_Create_fullname_text1"));
        return;
    }
    if (lengthOf(abbrPanel) != 3) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALLIANCE_Create_tag_text1"));
        return;
    }
    // Started after the checks, since a refused input sends nothing and no answer would come to
    // end the waiting.
    WaitingConnnect_Start();
    protocol::CreateAllianceInfo ask;
    // Neither box can be null here: lengthOf gives 0 for a missing box, and 0 has already been
    // turned away above.
    ask.set_name(UI_GetTextField(namePanel, 4)->getText());
    ask.set_abbr(UI_GetTextField(abbrPanel, 4)->getText());
    // The player chooses neither the logo nor the first recruitment text. The logo is drawn from 1
    // to 8 and the text from ten numbered game texts; a draw of 4 sends the localized content of
    // LC_ALLIANCE_guild_recruit_words_4.
    ask.set_logo(randomIn(1, 8));
    ask.set_color(0);
    ask.set_lang(userOption_Language_GetLanguage());
    ask.set_desc(
        GetGameTextChar("LC_ALLIANCE_guild_recruit_words_" + std::to_string(randomIn(1, 10))));
    Packet_Full(CREATE_ALLIANCE_REQ, ask);
}

// Fills the founding panel once, when the page opens. Level and diamonds are read at that moment,
// so a later change shows after the page is opened again.
void setUpCreate(engine::Widget* page) {
    engine::Node* panel = UI_GetNode(page, 1);
    if (!panel) return;
    const int god = game::union_::myGod();
    if (god >= 1 && god <= 3) loadPlist(panel, 4, kGodImage[static_cast<size_t>(god - 1)]);
    UI_SetTextByTag(panel, 131, GetGameTextChar("LC_BUILD_Senate_name"));
    const int required = GameConstant_Int(gameconst::AllianceSenateLevel);
    const int level = Util_GetMainLevel();
    UI_SetTextByTag(panel, 133, "LV." + std::to_string(required));
    // The mark 136 and the button 343 exclude each other: at a required level of 5, level 5 shows
    // the mark and level 4 shows the button that leads to the building.
    UI_SetVisibleByTag(panel, 136, level >= required);
    if (engine::Button* senate = UI_GetButton(panel, 343)) {
        senate->setVisible(level < required);
        senate->setTitleText(GetGameTextChar("LC_COMMON_Position"));
        UI_OnRelease(senate, [] {
            // The page is closed first, as the player is being led to the Senate in the main city.
            UI_ClosePageLayerByName(kUnionJoinPage);
            Util_FocusMCBuildMenu(MainCity_Type_Senate, 1);
        });
    }
    const int cost = GameConstant_Int(gameconst::CreateAllianceCostDiamond);
    UI_SetTextByTag(panel, 129, std::to_string(cost));
    UI_SetTextByTag(panel, 128, GetGameTextChar("LC_COMMON_Requirements"));
    UI_SetTextByTag(panel, 12, GetGameTextChar("LC_ALLIANCE_Create_guild_hint_1"));
    UI_SetTextByTag(panel, 2, GetGameTextChar("LC_ALLIANCE_Create_button_create"));
    if (engine::Button* create = UI_GetButton(panel, 3)) {
        // Having exactly the cost is enough. The enabled state and the bright look are set
        // together, so that a button that cannot be pressed also looks that way.
        const bool rich = CommUIFunc_GetResNumByResType(RES_DIAMOND) >= cost;
        create->setEnabled(rich);
        create->setBright(rich);
        UI_OnRelease(create, sendCreate);
    }
    // What differs between the name and the tag box. The two ints valid and invalid are the tags
    // of the marks inside the sub-panel, and exact selects between a length of exactly 3 and one
    // of at least 3.
    struct Field {
        int panel;
        const char* title;
        const char* text1;
        const char* text2;
        const char* placeholder;
        int valid;
        int invalid;
        bool exact;
    };
    const Field fields[] = {
        {13, "LC_ALLIANCE_Create_fullname_title", "LC_ALLIANCE_Create_fullname_text1",
         "LC_ALLIANCE_Create_fullname_text2", "LC_ALLIANCE_Create_fullname_text3", 134, 140, false},
        {14, "LC_ALLIANCE_Create_tag_title", "LC_ALLIANCE_Create_tag_text1",
         "LC_ALLIANCE_Create_tag_text2", "LC_ALLIANCE_Create_tag_text3", 135, 141, true},
    };
    for (const Field& f : fields) {
        engine::Node* sub = UI_GetNode(panel, f.panel);
        if (!sub) continue;
        UI_SetTextByTag(sub, 1, GetGameTextChar(f.title));
        UI_SetTextByTag(sub, 3, GetGameTextChar(f.text1) + "\n" + GetGameTextChar(f.text2));
        UI_SetVisibleByTag(sub, f.valid, false);
        UI_SetVisibleByTag(sub, f.invalid, false);
        engine::EditBox* box = UI_GetTextField(sub, 4);
        if (!box) continue;
        box->setPlaceHolder(GetGameTextChar(f.placeholder));
        // Copied out of the table because the listener runs long after this function has returned
        // and its local array is gone.
        const int valid = f.valid;
        const int invalid = f.invalid;
        const bool exact = f.exact;
        box->setEventListener(
            [sub, valid, invalid, exact](engine::EditBox* b, engine::EditBox::Event event) {
                // Judged when the input is confirmed, not on each keystroke, so a half-typed name
                // does not flash the invalid mark.
                if (event != engine::EditBox::Event::Return) return;
                const size_t n = engine::text::countChars(b->getText());
                // Has to agree with the length rules in sendCreate, or a box could show the valid
                // mark and still be refused.
                checkName(sub, valid, invalid, exact ? n == 3 : n >= 3);
            });
    }
}

// Choosing the tab already shown does nothing, so repeated presses send no further requests.
// Entering tab 3 asks for the invitations anew; the panel is switched at once and filled later by
// Union_ListInviteAck.
void selectTab(int index) {
    auto& s = *unionState();
    if (index == s.selectIndex) return;
    s.selectIndex = index;
    if (index == 3) {
        WaitingConnnect_Start();
        Packet_Full(LIST_INVITE_REQ, protocol::AllianceSpecUser());
    }
    Union_CreateAndJion_ChangeTab();
}

// Row `index` of the alliance list. A row of an alliance without a god shows the template's
// god look, since its copy may have shown another alliance before.
void bindUnionJoinRow(engine::Widget& widget, int index) {
    const auto& alliances = unionState()->joinList;
    // A row can be bound for a place the list no longer has after a shorter answer; it then keeps
    // its content.
    if (static_cast<size_t>(index) >= alliances.size()) return;
    const protocol::AllianceBriefInfo& a = alliances[static_cast<size_t>(index)];
    engine::Widget* row = &widget;
    if (a.god() > 0) {
        tint(row, 373, a.god());
        loadPlist(row, 203, CommUIFunc_GetGodIconByID(a.god()));
    }
    if (a.god() < 1 || a.god() > 3) {
        // A reused row is put back to the template's look here. With god 0 both the colour and the
        // icon come from the template; with a god above 3 just the colour does, because the block
        // above has already loaded an icon for it.
        const engine::Layout* templ = joinPage() ? UI_GetLayout(joinPage(), 70) : nullptr;
        const engine::Node* look = templ ? UI_GetNode(templ, 373) : nullptr;
        if (engine::Node* node = UI_GetNode(row, 373); node && look)
            node->setColor(look->getColor());
        const engine::ImageView* icon = templ ? UI_GetImageView(templ, 203) : nullptr;
        if (engine::ImageView* view = UI_GetImageView(row, 203); view && icon && a.god() <= 0)
            view->loadTexture(icon->getTextureFile(), icon->getTextureResType());
    }
    loadPlist(row, 71, Union_LogoImage(a.logo()));
    loadPlist(row, 367, UserOption_language_GetFlagImageByLanguage(a.lang()));
    UI_SetTextByTag(row, 76, joinLabel(a.openstatus()));
    // The handlers keep the id by value. The reference into joinList ends when the next list
    // answer replaces the vector, and the row itself may show another alliance by then.
    const int id = a.allianceid();
    UI_OnRelease(UI_GetButton(row, 75), [id] { sendJoin(id); });
    UI_OnRelease(UI_GetButton(row, 185), [id] { Union_RecruitReq(id); });
    UI_SetTextByTag(row, 206, nameLine(a, true));
    UI_SetTextByTag(row, 207, a.ownername());
    UI_SetTextByTag(row, 208,
                    std::to_string(a.membercnt()) + "/" + std::to_string(a.maxmembercnt()));
    UI_SetTextByTag(row, 210, GetFormatNumberString(static_cast<double>(a.power())));
}

}  // namespace

// Hands out the flag itself, so a caller can set it before requesting the list. The next list
// answer then shows just the recommendation, and clears the flag again.
bool& g_CallRecAllianceListForChat() {
    return unionState()->callRecForChat;
}

// An empty function brings back the built-in generator, as randomIn tests the source at each call.
void Union_SetRandomSource(std::function<int(int, int)> source) {
    unionState()->random = std::move(source);
}

// Refers to the live list, in the order of Union_Comps. The next list answer overwrites it, so
// copy what has to last longer.
const std::vector<protocol::AllianceBriefInfo>& Union_JoinList() {
    return unionState()->joinList;
}

// Without a value no invitation list has been received yet; an empty vector means an answer came
// and held none.
const std::optional<std::vector<protocol::AllianceInviteNtfInfo>>& Union_InviteList() {
    return unionState()->inviteList;
}

// True when b belongs before a. The player's own god comes first, then open alliances with room,
// then more free places, then the lower id. For a player of god 2, an open alliance of god 2 with
// 1 place precedes a closed one of god 2 with 5, and both precede an open one of god 1 with 40.
// The id settles ties, so two different alliances never compare as equal.
bool Union_Comps(const protocol::AllianceBriefInfo& b, const protocol::AllianceBriefInfo& a,
                 int godId) {
    const bool bGod = b.god() == godId;
    const bool aGod = a.god() == godId;
    if (bGod != aGod) return bGod;
    const bool bOpen = openWithRoom(b);
    const bool aOpen = openWithRoom(a);
    if (bOpen != aOpen) return bOpen;
    if (freeSlots(b) != freeSlots(a)) return freeSlots(b) > freeSlots(a);
    return b.allianceid() < a.allianceid();
}

// Relies on joinList being sorted by Union_Comps for the player's god: the alliances that qualify
// then stand at the front, so looking at the first three is enough. If just two qualify, the third
// fails the test and two are returned.
std::vector<protocol::AllianceBriefInfo> Union_GetRecommendList() {
    const int god = game::union_::myGod();
    std::vector<protocol::AllianceBriefInfo> out;
    const auto& list = unionState()->joinList;
    for (size_t i = 0; i < list.size() && i < 3; ++i) {
        const auto& a = list[i];
        if (a.openstatus() == ALLIANCE_OPEN && a.god() == god && a.membercnt() < a.maxmembercnt())
            out.push_back(a);
    }
    return out;
}

void Union_CreateAndJion_Recommend() {
    const auto recommended = Union_GetRecommendList();
    // Without a candidate no page is created at all, so callers may call this unconditionally.
    if (recommended.empty()) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionJoinAwardPage);
    if (!page) {
        script::log().warn("alliance: the recommendation cannot be created");
        return;
    }
    UI_SetTouchEnabledByTag(page, 133, true);
    UI_OnRelease(UI_GetButton(page, 258), [] { UI_ClosePageLayerByName(kUnionJoinAwardPage); });
    UI_SetTextByTag(page, 6, GetGameTextChar("LC_COMMON_Alliance"));
    UI_SetTextByTag(page, 607, GetGameTextChar("LC_ALLIANCE_guild_is_great_5"));
    UI_SetTextByTag(page, 339, GetGameTextChar("LC_ALLIANCE_first_time_join"));
    UI_SetTextByTag(page, 605, std::to_string(GameConstant_Int(gameconst::UnionReward)));
    UI_SetTextByTag(page, 377, GetGameTextChar("LC_COMMON_Ui_More"));
    UI_OnRelease(UI_GetButton(page, 376), [] {
        UI_ClosePageLayerByName(kUnionJoinAwardPage);
        // When the join page is already open underneath, closing this one is enough. Otherwise the
        // list is requested, and its answer opens the join page; the flag keeps that opening from
        // bringing the recommendation straight back.
        if (UI_HasPageLayer(kUnionJoinPage)) return;
        unionState()->notOpenRecommend = true;
        Packet_Cmd(ALLIANCE_LIST_REQ);
    });
    engine::ListView* list = UI_GetListView(page, 12);
    if (!list) return;
    list->removeAllItems();
    for (const auto& a : recommended) {
        auto row = cloneRow(page, 13);
        if (!row) continue;
        loadPlist(row.get(), 14, Union_LogoImage(a.logo()));
        loadPlist(row.get(), 398, UserOption_language_GetFlagImageByLanguage(a.lang()));
        UI_SetTextByTag(row.get(), 337, GetGameTextChar("LC_COMMON_Join"));
        const int id = a.allianceid();
        UI_OnRelease(UI_GetButton(row.get(), 336), [id] { sendJoin(id); });
        UI_SetTextByTag(row.get(), 17, nameLine(a, false));
        UI_SetTextByTag(row.get(), 18, a.ownername());
        UI_SetTextByTag(row.get(), 19,
                        std::to_string(a.membercnt()) + "/" + std::to_string(a.maxmembercnt()));
        UI_SetTextByTag(row.get(), 56, a.desc());
        list->pushBackCustomItem(row);
    }
}

// Expects joinList to be sorted already, since the recommendation shown at the end reads it. The
// rows of the join tab are not filled here: Union_CreateAndJion_ListAck does that right after.
void Union_CreateAndJion_Open() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionJoinPage);
    if (!page) {
        script::log().warn("alliance: the create-and-join page cannot be created");
        return;
    }
    // Has to run before Union_CreateAndJion_ChangeTab below, which pauses the animation on tab 1;
    // started later, it would play there too.
    if (engine::Timeline* timeline = game::util::pageTimeline(page))
        timeline->gotoFrameAndPlay(0, true);
    if (engine::Node* header = UI_GetNode(page, 305))
        UI_OnRelease(UI_GetButton(header, 30), [] { UI_ClosePageLayerByName(kUnionJoinPage); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_COMMON_Alliance"));
    if (engine::Node* bar = UI_GetNode(page, 163)) {
        for (int i = 1; i <= 3; ++i) {
            // Inside the bar, tab i has its button at tag i, its highlight at 10 + i and its
            // caption at 20 + i. Tab 2 thus uses 2, 12 and 22.
            UI_SetTextByTag(bar, 20 + i, GetGameTextChar(kTabTitle[static_cast<size_t>(i - 1)]));
            UI_OnRelease(UI_GetButton(bar, i), [i] { selectTab(i); });
        }
    }
    setUpCreate(page);
    if (engine::Node* invite = UI_GetNode(page, 3))
        UI_SetTextByTag(invite, 498, GetGameTextChar("LC_COMMON_no_guild_invite"));
    Union_CreateAndJion_ChangeTab();
    // The flag suppresses a single opening. It is cleared right after, so the next opening
    // recommends again.
    if (!unionState()->notOpenRecommend) Union_CreateAndJion_Recommend();
    unionState()->notOpenRecommend = false;
}

// Brings the page in line with selectIndex. The selection lives in the shared state and not on the
// page, so a reopened page shows the tab chosen last.
void Union_CreateAndJion_ChangeTab() {
    engine::Widget* page = joinPage();
    if (!page) return;
    const int selected = unionState()->selectIndex;
    engine::Node* bar = UI_GetNode(page, 163);
    for (int n = 1; n <= 3; ++n) {
        UI_SetVisibleByTag(page, n, n == selected);
        if (bar) UI_SetVisibleByTag(bar, 10 + n, n == selected);
    }
    if (engine::Timeline* timeline = game::util::pageTimeline(page)) {
        // The page animation rests while the founding tab is shown and goes on from where it
        // stopped on the other two.
        if (selected == 1) {
            timeline->pause();
        } else {
            timeline->resume();
        }
    }
}

// Shows the present joinList. It can be called for a first filling and for a refresh, and does
// nothing while the page is closed.
void Union_CreateAndJion_Join() {
    engine::Widget* page = joinPage();
    engine::Node* panel = page ? UI_GetNode(page, 2) : nullptr;
    if (!panel) return;
    engine::ListView* list = UI_GetListView(panel, 1);
    const auto& alliances = unionState()->joinList;
    UI_SetTextByTag(panel, 2, GetGameTextChar("LC_ALLIANCE_FactionGift_Button1"));
    UI_OnRelease(UI_GetButton(panel, 3), [] {
        WaitingConnnect_Start();
        Packet_Cmd(ALLIANCE_LIST_REQ);
    });
    UI_SetTextByTag(panel, 363, GetGameTextChar("LC_COMMON_no_guild_join"));
    UI_SetVisibleByTag(panel, 363, alliances.empty());
    if (!list) return;
    // Model and binder are set once per list. Later calls change the row count alone, and
    // bindUnionJoinRow reads the alliances from the shared state when a row is needed.
    if (!list->hasRowSource()) {
        auto model = cloneRow(page, 70);
        if (!model) return;
        list->setRowSource(model, bindUnionJoinRow);
    }
    list->setRowCount(static_cast<int>(alliances.size()));
}

// Rebuilds the rows from the stored invitations. Before the first answer there is no list, and the
// function returns without showing the text for an empty one, as nothing is known yet.
void Union_CreateAndJion_Invite() {
    const auto& invites = unionState()->inviteList;
    engine::Widget* page = joinPage();
    engine::Node* panel = page ? UI_GetNode(page, 3) : nullptr;
    if (!invites || !panel) return;
    UI_SetVisibleByTag(panel, 498, invites->empty());
    engine::ListView* list = UI_GetListView(panel, 1);
    if (!list) return;
    list->removeAllItems();
    for (const auto& invite : *invites) {
        const protocol::AllianceBriefInfo& a = invite.brief();
        auto row = cloneRow(page, 101);
        if (!row) continue;
        tint(row.get(), 962, a.god());
        loadPlist(row.get(), 102, Union_LogoImage(a.logo()));
        loadPlist(row.get(), 369, UserOption_language_GetFlagImageByLanguage(a.lang()));
        UI_SetTextByTag(row.get(), 107, GetGameTextChar("LC_COMMON_Join"));
        UI_SetTextByTag(row.get(), 114, GetGameTextChar("LC_COMMON_Cancel"));
        const int id = a.allianceid();
        // Accepting leaves the stored list alone, while refusing below removes the entry.
        UI_OnRelease(UI_GetButton(row.get(), 112), [id] {
            WaitingConnnect_Start();
            sendConfirm(id, true);
        });
        UI_OnRelease(UI_GetButton(row.get(), 113), [id] {
            sendConfirm(id, false);
            auto& list = unionState()->inviteList;
            if (!list) return;
            // Removes the invitations of this alliance from the stored list without waiting for
            // the answer. The rows on screen stay until Union_InviteConfirmAck rebuilds them from
            // the shortened list.
            list->erase(
                std::remove_if(list->begin(), list->end(),
                               [id](const auto& i) { return i.brief().allianceid() == id; }),
                list->end());
        });
        UI_SetTextByTag(row.get(), 108, nameLine(a, true));
        UI_SetTextByTag(row.get(), 109, a.ownername());
        UI_SetTextByTag(row.get(), 110,
                        std::to_string(a.membercnt()) + "/" + std::to_string(a.maxmembercnt()));
        UI_SetTextByTag(row.get(), 111, GetFormatNumberString(static_cast<double>(a.power())));
        list->pushBackCustomItem(row);
    }
}

void Union_CreateAndJion_ListAck(const std::string& body) {
    protocol::AllianceListInfo ack;
    if (!parse(ack, body, "ALLIANCE_LIST_ACK")) return;
    auto& s = *unionState();
    s.joinList.assign(ack.list().begin(), ack.list().end());
    WaitingConnnect_End();
    const int god = game::union_::myGod();
    // Sorted before anything is shown, because both the join rows and the recommendation depend on
    // this order.
    std::stable_sort(s.joinList.begin(), s.joinList.end(),
                     [god](const auto& b, const auto& a) { return Union_Comps(b, a, god); });
    if (s.callRecForChat) {
        Union_CreateAndJion_Recommend();
    } else {
        // The page is opened first, since the filling below looks for its panel. When it is
        // already open, as after the refresh button, just the rows change and no recommendation
        // appears.
        if (!joinPage()) Union_CreateAndJion_Open();
        Union_CreateAndJion_Join();
    }
    // Cleared after use, so that the next answer opens the page in the usual way.
    s.callRecForChat = false;
}

void Union_ListInviteAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::InviteListInfo ack;
    if (!parse(ack, body, "LIST_INVITE_ACK")) return;
    // Replaces the earlier list and gives the optional a value even when the answer holds no
    // invitation, which lets the empty text appear.
    unionState()->inviteList.emplace(ack.list().begin(), ack.list().end());
    Union_CreateAndJion_Invite();
}

// Completes a refusal by redrawing the rows. The entry has been taken out of the list at the
// press, so no new request is needed.
void Union_InviteConfirmAck(const std::string& body) {
    protocol::ConfirmAllianceInvite ack;
    if (!parse(ack, body, "ALLIANCE_INVITE_CONFIRM_ACK")) return;
    if (!ack.accept()) Union_CreateAndJion_Invite();
}

void Union_CreateAndJion_JoinAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::AllianceAckInfo ack;
    if (!parse(ack, body, "JOIN_ALLIANCE_ACK")) return;
    // An application is not a membership yet: the player gets a note, the pages stay open and no
    // alliance id is stored.
    if (ack.apply()) {
        TipsManager_ShowTips(GetGameTextChar("LC_ALLIANCE_Guild_apply_done_title"));
        return;
    }
    // The id goes into the alliance summary and the account data before the member request, so
    // both already name the new alliance when the answer arrives.
    Union_SimpleInfo().set_allianceid(ack.allianceid());
    if (qorex::CAccountData* account = GetAccountData())
        account->SetInt64Param("AllianceID", ack.allianceid());
    UI_ClosePageLayerByName(kUnionJoinAwardPage);
    UI_ClosePageLayerByName(kUnionJoinPage);
    Union_MemberReq();
    byname::maincity_requestForAllianceHelpList();
}

void Union_CreateAndJion_CreateAck(const std::string& body) {
    protocol::CreateAllianceAckInfo ack;
    if (!parse(ack, body, "CREATE_ALLIANCE_ACK")) {
        // This path leaves before the end of the function, so it has to end the waiting begun in
        // sendCreate itself.
        WaitingConnnect_End();
        return;
    }
    Union_SimpleInfo().set_allianceid(ack.info().allianceid());
    if (qorex::CAccountData* account = GetAccountData())
        account->SetInt64Param("AllianceID", ack.info().allianceid());
    // The answer to founding carries the full alliance record, so it is taken over directly.
    // Joining yields just an id.
    Union_Info() = ack.info();
    UI_ClosePageLayerByName(kUnionJoinAwardPage);
    UI_ClosePageLayerByName(kUnionJoinPage);
    Union_MemberReq();
    WaitingConnnect_End();
}

// ---------------------------------------------------------------------------------------------
// The recruitment card

void Union_RecruitReq(int allianceId, bool invite) {
    unionState()->inviteRecruit = invite;
    WaitingConnnect_Start();
    protocol::CommOption ask;
    ask.set_allianceid(allianceId);
    Packet_Full(ALLIANCE_RECRUIT_REQ, ask);
}

void Union_RecruitAck(const std::string& body) {
    WaitingConnnect_End();
    protocol::AllianceRecruitInfo ack;
    if (!parse(ack, body, "ALLIANCE_RECRUIT_ACK")) return;
    Union_RecruitOpen(ack);
}

void Union_RecruitOpen(const protocol::AllianceRecruitInfo& info) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionInvitePage);
    if (!page) {
        script::log().warn("alliance: the recruitment card cannot be created");
        return;
    }
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_ALLIANCE_Function19"));
    Union_SetRecuitInfoPanel(UI_GetNode(page, 305), info.alliance(),
                             [] { UI_ClosePageLayerByName(kUnionInvitePage); });
    // An alliance that wrote no recruitment text shows no empty one.
    UI_SetTextByTag(page, 343, info.bidding().content());
    UI_SetVisibleByTag(page, 343, !info.bidding().content().empty());
    UI_SetTextByTag(page, 1206, GetGameTextChar("LC_ALLIANCE_guild_invitation_text1"));
    const bool invite = unionState()->inviteRecruit;
    // An invited player may join whatever the open status is, so the label does not depend on it.
    // Without an invitation, an alliance that is not open shows the apply text.
    UI_SetTextByTag(
        page, 1208,
        invite ? GetGameTextChar("LC_COMMON_Join") : joinLabel(info.alliance().openstatus()));
    const int id = info.alliance().simplealliance().allianceid();
    UI_OnRelease(UI_GetButton(page, 1207), [id] {
        // Checked at the press and not when the card opens, as the player may have entered an
        // alliance in between. The card then stays open.
        if (Union_InAlliance()) {
            TipsManager_ShowTips(GetGameTextChar("LC_ALLIANCE_guild_Invite_prompt_2"));
            return;
        }
        UI_ClosePageLayerByName(kUnionInvitePage);
        if (unionState()->inviteRecruit) {
            WaitingConnnect_Start();
            sendConfirm(id, true);
        } else {
            sendJoin(id);
        }
    });
}
