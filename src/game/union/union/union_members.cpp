// The alliance's member pages: the list grouped by rank (also used to choose a new leader), the
// member window with its six actions, the permission page, and the mail to all members.
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "game/ui/chat/Chat_Share.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "script/Log.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

using game::union_::unionState;

// Keeps the tags given to member buttons far from the small tags of the page layout: the member at
// place 7 gets 100007.
constexpr int kMemberRowOffset = 100000;
// Colour of the online status text. A member who is online gets this for the status and
// kOnlineName for the name; for one who is offline both texts turn to kOffline.
constexpr engine::Color4B kOnline{0x2B, 0x9D, 0x43, 0xFF};
constexpr engine::Color4B kOnlineName{0x3D, 0x2F, 0x24, 0xFF};
constexpr engine::Color4B kOffline{0x8C, 0x85, 0x7E, 0xFF};

// Caption and required permission of one button in the member window; Union_MemberWindow hands the
// permission to Union_HasPermRelativeToUser.
struct WindowButton {
    const char* label;
    int permission;
};
// The order is fixed by position: entry n - 1 belongs to button 5000 + n, caption 6000 + n and
// case n in memberAction. Kick, for instance, is entry 5, button 5006 and case 6. Moving an entry
// without its case would put a caption on another action.
const std::array<WindowButton, 6> kWindowButtons = {{
    {"LC_CHAT_ChatRoom_Title3", 0},
    {"LC_ALLIANCE_Guild_Coordinates", PERM_VIEW_LOCATION},
    {"LC_ALLIANCE_allianceauthority_2", 0},
    {"LC_ALLIANCE_guild_promote", PERM_MANAGE_RANK},
    {"LC_ALLIANCE_guild_demote", PERM_MANAGE_RANK},
    {"LC_COMMON_Kick", PERM_KICKOUT},
}};

// May return null when no copy could be made, which the permission rows answer by skipping that
// row.
std::shared_ptr<engine::Layout> cloneRow(engine::Node* page, int templateTag) {
    auto row = UI_GetCloneLayout(UI_GetLayout(page, templateTag));
    if (row) row->setVisible(true);
    return row;
}

void setTextColor(engine::Node* parent, int tag, engine::Color4B colour) {
    if (engine::Text* text = UI_GetText(parent, tag)) text->setTextColor(colour);
}

// Sends the target rank itself, not a step up or down. The callers work it out from the member
// record, so a member of rank 3 is promoted with 4 and demoted with 2.
void sendRank(const protocol::AllianceMember& member, int newRank) {
    protocol::AllianceModRankInfo ask;
    ask.set_targetid(member.userid());
    ask.set_newrank(newRank);
    Packet_Full(ALLIANCE_MOD_RANK_REQ, ask);
}

void memberAction(int number, const protocol::AllianceMember& member) {
    switch (number) {
        case 1:
            Chat_Private_OpenWindow2(member.userid(), member.name(), member.icon());
            break;
        case 2:
            CommUIFunc_JumpToWorldMap(member.pos().pos().xpos(), member.pos().pos().ypos());
            break;
        case 3:
            Union_Opiton(member);
            break;
        case 4:
            sendRank(member, member.rank() + 1);
            break;
        case 5:
            sendRank(member, member.rank() - 1);
            break;
        case 6: {
            // Just the id is kept for the confirmation. The member window is closed right after
            // this call, and the answer to the box may come much later.
            const int64_t id = member.userid();
            MessageBox_CreateTwo(
                GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_ALLIANCE_alliancerank_4"),
                GetGameTextChar("LC_COMMON_Cancel"), {}, {}, GetGameTextChar("LC_COMMON_Kick"),
                [id](const MessageBoxParam&) { Union_Kick(id); }, {});
            break;
        }
        default:
            break;
    }
}

// Takes the place in the member list, not the row number, which also counts the headings. The
// place is looked up at the press, so an index beyond a list that has shrunk meanwhile is ignored.
void touchRow(size_t index) {
    const auto& members = unionState()->members;
    if (index >= members.size()) return;
    // A copy, since the member list may be replaced while the pages opened from here are still in
    // use.
    const protocol::AllianceMember member = members[index];
    // The player's own row does not react in either mode: there is no window for oneself, and
    // leadership cannot be handed to oneself.
    if (member.userid() == game::union_::myId()) return;
    if (!unionState()->transferLeader) {
        Union_MemberWindow(member);
        return;
    }
    const int64_t id = member.userid();
    MessageBox_CreateTwo(
        GameTextStringReplace(GetGameTextChar("LC_POPBOX_transfer_text1"), member.name(), 1),
        GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_ALLIANCE_transfer_leader_button"),
        [id](const MessageBoxParam&) { Union_SendTransfer(id); }, {},
        GetGameTextChar("LC_COMMON_Cancel"), {}, {});
}

// Without edit this lists the permissions held, with no switches. With edit it lists what the rank
// can be granted, marking those held. The switches change the shared vector and send nothing; the
// save button of Union_Opiton reads the same vector later.
void drawPermissionRows(engine::Widget* page, const std::shared_ptr<std::vector<int>>& copy,
                        bool edit, const std::vector<protocol::AuthorityInfo>* grantable) {
    engine::ListView* list = UI_GetListView(page, 198);
    if (!list) return;
    list->removeAllItems();
    auto addRow = [&](int id) {
        auto row = cloneRow(page, 146);
        if (!row) return;
        UI_SetTextByTag(row.get(), 84,
                        GetGameTextChar("LC_ALLIANCE_allianceAuthority_" + std::to_string(id)));
        const bool held = std::find(copy->begin(), copy->end(), id) != copy->end();
        UI_SetVisibleByTag(row.get(), 148, edit);
        // The mark needs both: in the plain list each row is held anyway, so a mark there would
        // tell nothing.
        UI_SetVisibleByTag(row.get(), 149, edit && held);
        engine::Button* toggle = UI_GetButton(row.get(), 150);
        if (toggle) {
            toggle->setVisible(edit);
            toggle->setTouchEnabled(edit);
        }
        if (edit && toggle) {
            // A plain pointer, because a shared one kept in the handler of the row's own button
            // would keep the row alive.
            engine::Layout* rowPtr = row.get();
            UI_OnRelease(toggle, [copy, id, rowPtr] {
                // The press flips the entry by looking it up again. From {2, 5}, pressing 3 gives
                // {2, 3, 5} and pressing it once more gives {2, 5}. Sorting after the insert keeps
                // the ids in ascending order.
                const auto it = std::find(copy->begin(), copy->end(), id);
                if (it != copy->end()) {
                    copy->erase(it);
                } else {
                    copy->push_back(id);
                    std::sort(copy->begin(), copy->end());
                }
                const bool now = std::find(copy->begin(), copy->end(), id) != copy->end();
                UI_SetVisibleByTag(rowPtr, 149, now);
            });
            // Done last, since the button is found by tag 150 above and no longer carries it
            // afterwards. Permission 12 gets the tag 5012.
            toggle->setTag(5000 + id);
        }
        list->pushBackCustomItem(row);
    };
    if (!edit) {
        for (const int id : *copy) addRow(id);
        return;
    }
    if (!grantable) return;
    // Entries whose flag is not set get no row. Such a permission stays in the vector if the
    // member already holds it, and is sent back along with the others.
    for (const auto& info : *grantable)
        if (info.authflag()) addRow(info.authtype());
}

// A row of the member list: a rank's heading (member -1) or a member by its place in the list.
struct UnionMembersRow {
    int rank;
    int member;
};

// The rows the list callbacks read; Union_Members_Refresh rebuilds them. The vector is created on
// first use and not deleted, so no destructor runs for it at exit.
std::vector<UnionMembersRow>& unionMembersRows() {
    static auto* rows = new std::vector<UnionMembersRow>();
    return *rows;
}

// Fills a reused row, so it has to set both outcomes of each condition: whatever it left alone
// would still show the member bound before.
void bindUnionMembersRow(engine::Widget& widget, int index) {
    const auto& rows = unionMembersRows();
    const auto& members = unionState()->members;
    if (static_cast<size_t>(index) >= rows.size()) return;
    const UnionMembersRow r = rows[static_cast<size_t>(index)];
    engine::Widget* row = &widget;
    // A heading takes its badge and its title from the rank: rank 4 loads ui_sign_leader_4.png and
    // the text LC_ALLIANCE_Members_Rank4.
    if (r.member < 0) {
        if (engine::ImageView* badge = UI_GetImageView(row, 1855))
            badge->loadTexture("ui_sign_leader_" + std::to_string(r.rank) + ".png",
                               engine::TextureResType::Plist);
        UI_SetTextByTag(row, 627,
                        GetGameTextChar("LC_ALLIANCE_Members_Rank" + std::to_string(r.rank)));
        UI_SetTextByTag(row, 1, GetGameTextChar("LC_COMMON_Power"));
        UI_SetTextByTag(row, 1196, "");
        UI_SetVisibleByTag(row, 1196, false);  // emptied: a header shows no value of its own
        return;
    }
    if (static_cast<size_t>(r.member) >= members.size()) return;
    const size_t i = static_cast<size_t>(r.member);
    const protocol::AllianceMember& m = members[i];
    const bool own = m.userid() == game::union_::myId();
    UI_SetVisibleByTag(row, 71, r.rank == 5);
    // Tags 71 and 6600 do not show together: rank 5 has its own mark, which takes precedence over
    // the mark of the player's own row.
    UI_SetVisibleByTag(row, 6600, own && r.rank != 5);
    UI_SetTextByTag(row, 70, m.name());
    UI_SetTextByTag(row, 68, GetFormatNumberString(m.power()));
    UI_SetVisibleByTag(row, 69, !unionState()->transferLeader);
    // An offline time of 0 stands for a member who is online now; other values are turned into a
    // text saying how long ago it was.
    const bool online = m.lastofflinetime() == 0;
    UI_SetTextByTag(row, 1197,
                    online ? GetGameTextChar("LC_ALLIANCE_member_Login_time1")
                           : Util_GetTimeAgoStr(m.lastofflinetime()));
    setTextColor(row, 1197, online ? kOnline : kOffline);
    setTextColor(row, 70, online ? kOnlineName : kOffline);
    UI_SetVisibleByTag(row, 1197, !own);
    // The button carries its member's place as its tag; a bound copy finds it by the last one.
    engine::Button* button = UI_GetButton(row, 91);
    // The first binding finds the button by 91 and gives it a new tag, so a second lookup by 91
    // fails. The row remembers that tag as its user value: a row bound to place 7 finds its button
    // by 100007 and then renames it for the new place.
    if (!button) button = UI_GetButton(row, row->getUserInt());
    if (button) {
        // Set again on each binding, because the same button serves another member after the row
        // is reused.
        UI_OnRelease(button, [i] { touchRow(i); });
        button->setTag(kMemberRowOffset + static_cast<int>(i));
        row->setUserInt(button->getTag());
    }
}

}  // namespace

// Shows the same list for viewing or for choosing a new leader. The mode is stored before the rows
// are built, as both the binding and touchRow read it from the shared state.
void Union_Members(bool transfer) {
    unionState()->transferLeader = transfer;
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionMemberListPage);
    if (!page) {
        script::log().warn("alliance: the member list cannot be created");
        return;
    }
    if (engine::Node* header = UI_GetNode(page, 305))
        UI_OnRelease(UI_GetButton(header, 30),
                     [] { UI_ClosePageLayerByName(kUnionMemberListPage); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_ALLIANCE_Function7"));
    Union_Members_Refresh();
}

// Does nothing while the list page is closed, so it can be called whenever the members change. For
// members with ranks 3, 5, 3 it builds heading 5, place 1, heading 4, heading 3, places 0 and 2,
// heading 2 and heading 1: eight rows. A rank without members keeps its heading.
void Union_Members_Refresh() {
    engine::Widget* page = UI_GetPageLayerByName(kUnionMemberListPage);
    if (!page) return;
    engine::ListView* list = UI_GetListView(page, 63);
    if (!list) return;
    // A heading per alliance rank from 5 down, each followed by the members of that rank.
    std::vector<UnionMembersRow>& rows = unionMembersRows();
    rows.clear();
    const auto& members = unionState()->members;
    // Six buckets, so that a rank from 1 to 5 is its own index; bucket 0 stays empty. Members
    // whose rank lies outside that range get no row. Within a rank the order of the member list is
    // kept.
    std::vector<std::vector<int>> byRank(6);
    for (size_t i = 0; i < members.size(); ++i) {
        const int rank = members[i].rank();
        if (rank >= 1 && rank <= 5)
            byRank[static_cast<size_t>(rank)].push_back(static_cast<int>(i));
    }
    rows.reserve(members.size() + 5);
    for (int rank = 5; rank >= 1; --rank) {
        rows.push_back({rank, -1});
        for (const int i : byRank[static_cast<size_t>(rank)]) rows.push_back({rank, i});
    }
    if (!list->hasRowSource()) {
        const engine::Layout* header = UI_GetLayout(page, 64);
        const engine::Layout* member = UI_GetLayout(page, 65);
        // Both templates are needed before the source is set. Without them the list stays without
        // one, and the next refresh tries again.
        if (!header || !member) return;
        list->setRowSource(
            {cloneRow(page, 64), cloneRow(page, 65)},
            [](int index) {
                // The number returned picks the model from the list above: 0 for the heading, 1
                // for the member. An index beyond the rows counts as a heading.
                const auto& r = unionMembersRows();
                return static_cast<size_t>(index) < r.size() &&
                               r[static_cast<size_t>(index)].member >= 0
                           ? 1
                           : 0;
            },
            bindUnionMembersRow);
    }
    // Comes last, because the callbacks read the rows and these have to be complete by then.
    list->setRowCount(static_cast<int>(rows.size()));
}

void Union_MemberWindow(const protocol::AllianceMember& member) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionMemberWindowPage);
    if (!page) {
        script::log().warn("alliance: the member window cannot be created");
        return;
    }
    UI_OnRelease(UI_GetButton(page, 258), [] { UI_ClosePageLayerByName(kUnionMemberWindowPage); });
    UI_SetTextByTag(page, 83, member.name());
    UI_SetTextByTag(page, 84, GetFormatNumberString(member.power()));
    UI_SetTextByTag(page, 110, GetGameTextChar("LC_COMMON_Manage"));
    if (engine::ImageView* portrait = UI_GetImageView(page, 1067)) {
        bool cached = false;
        if (!member.avatar().empty()) {
            // Asks for the picture first and then looks whether it is ready. If it is not, the
            // built-in icon is shown; this function does not exchange it when the picture arrives
            // later.
            Chat_Helper_GetIcon(member.userid(), Chat_Helper_GetFormattedIconUrl(member.avatar()));
            if (Chat_Helper_GetIconTextureReady(member.userid())) {
                portrait->loadTexture(Chat_Helper_GetIconTexture(member.userid()),
                                      engine::TextureResType::Local);
                cached = true;
            }
        }
        if (!cached)
            portrait->loadTexture(Util_GetIconImageFile(member.icon()),
                                  engine::TextureResType::Plist);
    }
    for (int n = 1; n <= 6; ++n) {
        const WindowButton& b = kWindowButtons[static_cast<size_t>(n - 1)];
        engine::Button* button = UI_GetButton(page, 5000 + n);
        if (!button) continue;
        UI_SetTextByTag(page, 6000 + n, GetGameTextChar(b.label));
        bool on = Union_HasPermRelativeToUser(b.permission, member.userid());
        // Promotion stops one rank below the player, because the next step would make both equal:
        // a player of rank 4 cannot raise a member of rank 3. Demotion stops at rank 1, the
        // lowest.
        if (n == 4 && member.rank() == Union_SelfRank() - 1) on = false;
        if (n == 5 && member.rank() == 1) on = false;
        button->setEnabled(on);
        button->setBright(on);
        // The handler holds its own copy of the member, since the reference passed in may be gone
        // by the time of the press.
        UI_OnRelease(button, [n, member] {
            memberAction(n, member);
            UI_ClosePageLayerByName(kUnionMemberWindowPage);
        });
    }
}

void Union_Opiton(const protocol::AllianceMember& member) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionMemberOptionPage);
    if (!page) {
        script::log().warn("alliance: the permission page cannot be created");
        return;
    }
    UI_OnRelease(UI_GetButton(page, 258), [] { UI_ClosePageLayerByName(kUnionMemberOptionPage); });
    // A working copy shared by the row switches and the save button. Closing the page without
    // saving drops the changes, and the member record stays as it was.
    auto copy = std::make_shared<std::vector<int>>(member.permissions().begin(),
                                                   member.permissions().end());
    UI_SetTextByTag(page, 197, GetGameTextChar("LC_ALLIANCE_alliance_authority_1"));
    // Editing takes three things together: the member has at least rank 3, the player is the
    // owner, and the member is someone else. Otherwise the save button and the heading are hidden
    // and the page just shows what is held.
    const bool edit =
        member.rank() >= 3 && Union_IsOwner() && member.userid() != game::union_::myId();
    if (!edit) {
        UI_SetVisibleByTag(page, 1057, false);
        UI_SetVisibleByTag(page, 1058, false);
        UI_SetVisibleByTag(page, 197, false);
        drawPermissionRows(page, copy, false, nullptr);
        return;
    }
    const auto& lists = unionState()->authority;
    const auto it = lists.find(member.rank());
    if (it == lists.end()) return;  // no known list for the rank: an empty page
    drawPermissionRows(page, copy, true, &it->second);
    UI_SetTextByTag(page, 1058, GetGameTextChar("LC_ALLIANCE_Change_button1"));
    const int64_t target = member.userid();
    // Sends the complete set after the changes, not the difference: if 3 was added to 2 and 5, the
    // request carries 2, 3 and 5.
    UI_OnRelease(UI_GetButton(page, 1057), [copy, target] {
        protocol::UpdateAllianceAuthority ask;
        ask.set_targetid(target);
        for (const int id : *copy) ask.add_permissions(id);
        Packet_Full(UPDATE_ALLIANCE_AUTHORITY_REQ, ask);
    });
}

// Sends at once without asking; the confirmation belongs to the caller, as in memberAction.
void Union_Kick(int64_t userId) {
    protocol::AllianceSpecUser ask;
    ask.set_targetid(userId);
    Packet_Full(KICK_ALLIANCE_REQ, ask);
}

void Union_MailAll(const protocol::AllianceBriefInfo& record) {
    // Tested before the page is created, so a player without the permission gets the notice
    // instead of a form.
    if (!Union_HasPerm(PERM_SEND_MAIL)) {
        Union_NotAccess();
        return;
    }
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionMailPage);
    if (!page) {
        script::log().warn("alliance: the mail page cannot be created");
        return;
    }
    if (engine::Node* header = UI_GetNode(page, 305))
        UI_OnRelease(UI_GetButton(header, 30), [] { UI_ClosePageLayerByName(kUnionMailPage); });
    UI_SetTextByTag(page, 1111, GetGameTextChar("LC_ALLIANCE_Function5"));
    if (engine::ImageView* logo = UI_GetImageView(page, 1856))
        logo->loadTexture(Union_LogoImage(record.logo()), engine::TextureResType::Plist);
    // Without account data the sender line is built with an empty name, and the page still opens.
    const qorex::CAccountData* account = GetAccountData();
    UI_SetTextByTag(page, 1343,
                    Union_AbbrName(record.abbr(), account ? account->GetStringParam("Name") : ""));
    const std::string ofMax = " / " + std::to_string(kMailContentMaxChars);
    UI_SetTextByTag(page, 1857, "0" + ofMax);
    // The boxes take no more than the server accepts, so what is typed can be sent.
    if (engine::EditBox* subject = UI_GetTextField(page, 4)) {
        subject->setPlaceHolder(GetGameTextChar("LC_MAIL_NoSubject"));
        subject->setMaxLength(kMailTitleMaxChars);
    }
    if (engine::EditBox* content = UI_GetTextField(page, 1666)) {
        content->setPlaceHolder(GetGameTextChar("LC_MAIL_NoContent"));
        content->setInputMode(engine::EditBox::InputMode::Any);
        content->setMaxLength(kMailContentMaxChars);
        content->setEventListener([ofMax](engine::EditBox* box, engine::EditBox::Event event) {
            // The counter changes when editing ends, not with each letter. It counts characters,
            // so twelve letters show 12 before the maximum even if they take more bytes.
            if (event != engine::EditBox::Event::Ended) return;
            if (engine::Widget* p = UI_GetPageLayerByName(kUnionMailPage))
                UI_SetTextByTag(p, 1857,
                                std::to_string(engine::text::countChars(box->getText())) + ofMax);
        });
    }
    UI_SetTextByTag(page, 2, GetGameTextChar("LC_ALLIANCE_BBS_button2"));
    // Taken out of the record here, because the reference need not outlive this call while the
    // send button does.
    const int allianceId = record.allianceid();
    UI_OnRelease(UI_GetButton(page, 3), [allianceId] {
        engine::Widget* p = UI_GetPageLayerByName(kUnionMailPage);
        engine::EditBox* subject = p ? UI_GetTextField(p, 4) : nullptr;
        engine::EditBox* content = p ? UI_GetTextField(p, 1666) : nullptr;
        // The text box is required but the subject box is not: a missing or empty subject is sent
        // as an empty title, whereas an empty text is refused below before the waiting starts.
        if (!content) return;
        if (content->getText().empty()) {
            TipsManager_ShowTips(GetGameTextChar("LC_POPBOX_Chat_Empty"));
            return;
        }
        WaitingConnnect_Start();
        protocol::CreateMailInfo mail;
        mail.set_asid(allianceId);
        mail.set_title(subject ? subject->getText() : "");
        mail.set_content(content->getText());
        Packet_Full(CREATE_MAIL_REQ, mail);
    });
}
