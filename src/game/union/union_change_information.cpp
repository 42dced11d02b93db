// The module `union/union_change_information`: the alliance profile page, its logo page, and the
// answer of CHANGE_ALLIANCE_INFO_REQ that the description page shares.
#include "game/union/union_change_information.h"
#include "game/Util/GameConstant.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/TipsManager.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/protobuf/MessageOps.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/union/union/UnionState.h"
#include "game/union/union/union.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Lets a player edit the alliance's name, tag, logo and flag, and sends the result as one request.
// Opening the page copies the present values from Union_Info into the boxes, currLogo and
// g_curFlag. What counts as changed is never stored but found by comparing these with Union_Info
// again. Each edit leads to RefreshCost, which adds up the prices of the changed items and
// switches the confirm button. The logo page works on its own selection, which reaches currLogo
// when it is confirmed. The answer from the server ends the waiting page and shows a tip.
struct UnionChangeInformationState {
    int nameCost = 0;
    int abbrCost = 0;
    int logoCost = 0;
    int langCost = 0;
    // The logo the profile page shows and would send. It differs from the alliance's own until the
    // change is confirmed and accepted.
    int currLogo = 0;
    // The logo highlighted on the logo page. It is copied to currLogo by that page's OK button and
    // dropped by its close button.
    int currSelLogo = 0;
};
// Logos are numbered from 1 up to and including this.
constexpr int kMaxLogo = 8;
constexpr int kLogosPerRow = 4;

script::ModuleState<UnionChangeInformationState>& unionChangeInformationState() {
    static auto* s = new script::ModuleState<UnionChangeInformationState>();
    return *s;
}

engine::Widget* changeInfoPage() {
    return UI_GetPageLayerByName(kUnionChangeInfoPage);
}

// A missing panel or box reads as empty text, the same as a box the player has cleared.
std::string boxText(engine::Node* p, int panel, int tag) {
    engine::Node* holder = UI_GetNode(p, panel);
    engine::EditBox* box = holder ? UI_GetTextField(holder, tag) : nullptr;
    return box ? box->getText() : "";
}

// The record holds the language as text, while g_curFlag is a number; this gives the number the
// two are compared by.
int allianceFlag() {
    return UserOption_language_GetLanguageIndex(Union_Info().lang());
}

// Which of the four items differ from the alliance's record. Each has its own price.
struct Changes {
    bool name = false, abbr = false, logo = false, flag = false;
    bool any() const { return name || abbr || logo || flag; }
};

// Compares with the record as it is at this moment, so typing the old name back makes the name
// count as unchanged and free again.
Changes changes(engine::Node* p) {
    const protocol::AllianceBriefInfo& info = Union_Info();
    Changes c;
    c.name = boxText(p, 47, 85) != info.name();
    c.abbr = boxText(p, 91, 94) != info.abbr();
    c.logo = unionChangeInformationState()->currLogo != info.logo();
    c.flag = g_curFlag() != allianceFlag();
    return c;
}

// Shows one of the two marks and hides the other.
void mark(engine::Node* p, int right, int wrong, bool ok) {
    UI_SetVisibleByTag(p, right, ok);
    UI_SetVisibleByTag(p, wrong, !ok);
}

// Hangs the length check on a text box. With exact set the text must have three characters,
// otherwise at least three.
void attachCheck(engine::Node* p, int panel, int box, int right, int wrong, bool exact) {
    engine::Node* holder = UI_GetNode(p, panel);
    engine::EditBox* edit = holder ? UI_GetTextField(holder, box) : nullptr;
    if (!edit) return;
    // The handler captures tags instead of the page, and looks the page up by name when it runs,
    // so it holds no pointer to a page that may be closed.
    edit->setEventListener([right, wrong, exact](engine::EditBox* b, engine::EditBox::Event e) {
        if (e != engine::EditBox::Event::Return) return;
        const size_t n = engine::text::countChars(b->getText());
        // "AB" fails both checks, "ABC" passes both, and "ABCD" passes as a name but not as a tag.
        if (engine::Widget* pg = changeInfoPage()) mark(pg, right, wrong, exact ? n == 3 : n >= 3);
        union_change_information_RefreshCost();
    });
}

void loadUnionChangeInformation() {
    unionChangeInformationState().reset();
    g_curFlag() = 1;
    script::Registry& r = script::Registry::instance();
    r.define(byname::union_change_information_RefreshLang, union_change_information_RefreshLang);
    // Wrapped in a lambda that drops the total RefreshCost returns.
    r.define(byname::union_change_information_RefreshCost,
             [] { union_change_information_RefreshCost(); });
    r.define(byname::union_change_information_OpenPage, union_change_information_OpenPage);
    r.define(byname::union_change_information_OnChangeAllianceInfoSuccAck,
             union_change_information_OnChangeAllianceInfoSuccAck);
    if (auto* callbacks = qorex::ClientSinkCallbackMgr::GetInstance())
        callbacks->RegisterScriptFunc(CHANGE_ALLIANCE_INFO_ACK,
                                      byname::union_change_information_OnChangeAllianceInfoSuccAck);
}

// The last lambda drops the module's state. g_curFlag lies outside that state and keeps its value
// until the next load sets it to 1.
script::ModuleRegistrar unionChangeInformationModule(
    {"union/union_change_information", {}, loadUnionChangeInformation, [] {
         unionChangeInformationState().drop();
     }});

}  // namespace

// Returns a reference, so callers assign the chosen flag through it as well as read it.
int& g_curFlag() {
    static int flag = 1;
    return flag;
}

void union_change_information_OpenPage() {
    const protocol::AllianceBriefInfo& info = Union_Info();
    // Without an alliance there is nothing to edit, and no page is created.
    if (!info.has_allianceid()) return;
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionChangeInfoPage);
    if (!p) {
        script::log().warn("alliance: the profile page cannot be created");
        return;
    }
    UnionChangeInformationState& s = *unionChangeInformationState();
    // The prices are read on each opening, and have to be set before the table of panels below,
    // which copies them.
    s.nameCost = GameConstant_Int(gameconst::UnionName);
    s.abbrCost = GameConstant_Int(gameconst::UnionShort);
    s.logoCost = GameConstant_Int(gameconst::UnionLogo);
    s.langCost = GameConstant_Int(gameconst::UnionLang);
    UI_OnRelease(UI_GetButton(p, 258), union_change_information_EventClose);
    UI_OnRelease(UI_GetButton(p, 1057), union_change_information_EventConfirmChange);
    UI_SetTextByTag(p, 83, GetGameTextChar("LC_ALLIANCE_allianceAuthority_7"));
    // The tags of one panel and of its children, with the texts and the price they show.
    struct Panel {
        int node, title, caption, cost, tip;
        const char* titleKey;
        int value;
        const char* tipKey;
    };
    const Panel panels[] = {
        {47, 197, 87, 88, 86, "LC_ALLIANCE_Change_fullname", s.nameCost,
         "LC_ALLIANCE_Create_fullname_text1"},
        {91, 93, 96, 98, 95, "LC_ALLIANCE_Change_tag", s.abbrCost, "LC_ALLIANCE_Create_tag_text1"},
        {100, 102, 105, 107, 104, "LC_ALLIANCE_Factioncolor_title", s.logoCost,
         "LC_ALLIANCE_guild_Peugeot"},
        {889, 893, 895, 897, 162, "LC_ALLIANCE_guid_NationalFlag", s.langCost,
         "LC_ALLIANCE_guild_Peugeot"},
    };
    for (const Panel& panel : panels) {
        engine::Node* node = UI_GetNode(p, panel.node);
        if (!node) continue;
        UI_SetTextByTag(node, panel.title, GetGameTextChar(panel.titleKey));
        UI_SetTextByTag(node, panel.caption, GetGameTextChar("LC_ALLIANCE_Unkeep1"));
        UI_SetTextByTag(node, panel.cost, GetFormatNumberString(panel.value));
        UI_SetTextByTag(node, panel.tip, GetGameTextChar(panel.tipKey));
    }
    UI_SetTextByTag(p, 1058, GetGameTextChar("LC_ALLIANCE_Change_button1"));
    UI_SetTextByTag(p, 110, "0");
    // Both marks start as right. The checks run when an edit ends, so the texts filled in below
    // are not tested.
    mark(p, 425, 427, true);
    mark(p, 426, 428, true);
    UI_OnRelease(UI_GetButton(p, 111), union_change_information_OpenChageLogoPage);
    UI_OnRelease(UI_GetButton(p, 899), [] { UserOption_Flag_OpenPage(g_curFlag()); });
    // Also throws away a logo picked on an earlier visit and never sent.
    if (info.has_logo()) s.currLogo = info.logo();
    if (info.has_lang()) g_curFlag() = allianceFlag();
    struct Box {
        int panel, tag;
        bool has;
        // Refers to the string inside Union_Info, which is enough because the table is used up
        // within this function.
        const std::string& value;
    };
    const Box boxes[] = {{47, 85, info.has_name(), info.name()},
                         {91, 94, info.has_abbr(), info.abbr()}};
    for (const Box& b : boxes) {
        engine::Node* holder = UI_GetNode(p, b.panel);
        engine::EditBox* edit = holder ? UI_GetTextField(holder, b.tag) : nullptr;
        // Has to happen before the cost is worked out below: an unfilled box would differ from the
        // record and be charged as a change.
        if (edit && b.has) edit->setText(b.value);
    }
    attachCheck(p, 47, 85, 425, 427, false);
    attachCheck(p, 91, 94, 426, 428, true);
    union_change_information_RefreshLogo();
    union_change_information_RefreshCost();
    union_change_information_RefreshLang();
}

// Works out the total, shows it and sets the confirm button; returns 0 when the page is closed. It
// is to be called after each change to a box, the logo or the flag.
int union_change_information_RefreshCost() {
    engine::Widget* p = changeInfoPage();
    if (!p) return 0;
    const UnionChangeInformationState& s = *unionChangeInformationState();
    const Changes c = changes(p);
    // With prices of 200 for the name and 100 for the logo, changing these two gives 300;
    // unchanged items add 0.
    const int total = (c.name ? s.nameCost : 0) + (c.abbr ? s.abbrCost : 0) +
                      (c.logo ? s.logoCost : 0) + (c.flag ? s.langCost : 0);
    UI_SetTextByTag(p, 110, GetFormatNumberString(total));
    // Any change can be sent, a free one too: the server charges what it costs.
    if (engine::Button* confirm = UI_GetButton(p, 1057)) {
        confirm->setEnabled(c.any());
        confirm->setBright(c.any());
    }
    return total;
}

// Draws currLogo, the choice not yet sent, not the logo in the alliance's record.
void union_change_information_RefreshLogo() {
    engine::Widget* p = changeInfoPage();
    if (!p || !Union_Info().has_logo()) return;
    engine::Node* panel = UI_GetNode(p, 100);
    if (engine::ImageView* image = panel ? UI_GetImageView(panel, 108) : nullptr)
        image->loadTexture(Union_LogoImage(unionChangeInformationState()->currLogo),
                           engine::TextureResType::Plist);
}

void union_change_information_RefreshLang() {
    engine::Widget* p = changeInfoPage();
    if (!p || !Union_Info().has_lang()) return;
    engine::Node* panel = UI_GetNode(p, 889);
    // The lookup takes the language as text, so flag 4 is passed as "4".
    if (engine::ImageView* image = panel ? UI_GetImageView(panel, 898) : nullptr)
        image->loadTexture(UserOption_language_GetFlagImageByLanguage(std::to_string(g_curFlag())),
                           engine::TextureResType::Plist);
}

void union_change_information_OpenChageLogoPage() {
    engine::Widget* p = UI_CreatePageLayerByFileName(kUnionChangeHeadPage);
    if (!p) {
        script::log().warn("alliance: the logo page cannot be created");
        return;
    }
    // Starts the highlight on the logo the profile page shows, so pressing OK at once changes
    // nothing.
    unionChangeInformationState()->currSelLogo = unionChangeInformationState()->currLogo;
    UI_SetTextByTag(p, 649, GetGameTextChar("LC_ALLIANCE_Factioncolor_title"));
    UI_SetTextByTag(p, 192, GetGameTextChar("LC_COMMON_Ok"));
    UI_OnRelease(UI_GetButton(p, 648), [] {
        // Has to come first: both refreshes below read currLogo.
        unionChangeInformationState()->currLogo = unionChangeInformationState()->currSelLogo;
        union_change_information_RefreshLogo();
        union_change_information_RefreshCost();
        UI_ClosePageLayerByName(kUnionChangeHeadPage);
        Script_gc();
    });
    // Closes without touching currLogo, so the profile page keeps its logo and its cost.
    UI_OnRelease(UI_GetButton(p, 120), [] {
        UI_ClosePageLayerByName(kUnionChangeHeadPage);
        Script_gc();
    });
    engine::ListView* list = UI_GetListView(p, 114);
    if (!list) return;
    list->removeAllItems();
    // Rounds up, so a last row that is partly filled is counted: 8 logos give (8 + 3) / 4 = 2
    // rows, 9 would give 3.
    const int rows = (kMaxLogo + kLogosPerRow - 1) / kLogosPerRow;
    for (int r = 1; r <= rows; ++r) {
        auto row = UI_GetCloneLayout(UI_GetLayout(p, 121));
        if (!row) continue;
        row->setVisible(true);
        const auto& cells = row->getChildren();
        // The cells are the row's direct children in order. The second test keeps the index in
        // range if the layout has fewer than four.
        for (int j = 1; j <= kLogosPerRow && j <= static_cast<int>(cells.size()); ++j) {
            engine::Node* cell = cells[static_cast<size_t>(j - 1)].get();
            // The third cell of the second row is (2 - 1) * 4 + 3 = 7.
            const int logo = (r - 1) * kLogosPerRow + j;
            // Cells past the last logo are hidden, not removed, which keeps the row's layout.
            cell->setVisible(logo <= kMaxLogo);
            if (logo > kMaxLogo) continue;
            if (engine::ImageView* image = UI_GetImageView(cell, 126))
                image->loadTexture(Union_LogoImage(logo), engine::TextureResType::Plist);
            if (engine::Button* button = UI_GetButton(cell, 128)) {
                // Stores the logo number on the button, where
                // union_change_information_RefreshSelLogo reads it to find the selected cell.
                button->setUserInt(logo);
                UI_OnRelease(button, [logo] {
                    unionChangeInformationState()->currSelLogo = logo;
                    union_change_information_RefreshSelLogo();
                });
            }
        }
        list->pushBackCustomItem(row);
    }
    // Has to follow the loop, since it walks the rows already in the list.
    union_change_information_RefreshSelLogo();
}

// Sets both marks of each cell anew, so the earlier selection is cleared in the same pass. A cell
// without a button counts as not selected.
void union_change_information_RefreshSelLogo() {
    engine::Widget* p = UI_GetPageLayerByName(kUnionChangeHeadPage);
    engine::ListView* list = p ? UI_GetListView(p, 114) : nullptr;
    if (!list) return;
    const int selected = unionChangeInformationState()->currSelLogo;
    for (const auto& row : list->getItems()) {
        for (const auto& cell : row->getChildren()) {
            engine::Button* button = UI_GetButton(cell.get(), 128);
            const bool on = button && button->getUserInt() == selected;
            UI_SetVisibleByTag(cell.get(), 1, on);
            UI_SetVisibleByTag(cell.get(), 127, on);
        }
    }
}

// Edits not yet sent are lost: the next opening fills the page from the alliance's record again.
void union_change_information_EventClose() {
    UI_ClosePageLayerByName(kUnionChangeInfoPage);
    Script_gc();
}

void union_change_information_EventConfirmChange() {
    engine::Widget* p = changeInfoPage();
    // Tests for changes again at the press, as the button's state dates from the last refresh of
    // the cost.
    if (!p || !changes(p).any()) return;
    WaitingConnnect_Start();
    protocol::AllianceChange ask;
    // Name, tag and logo are sent whether changed or not, and the texts have to be read before the
    // page is closed below.
    ask.set_name(boxText(p, 47, 85));
    ask.set_abbr(boxText(p, 91, 94));
    ask.set_logo(unionChangeInformationState()->currLogo);
    // The language is sent as text, and left out when the flag is unchanged.
    if (g_curFlag() != allianceFlag()) ask.set_lang(std::to_string(g_curFlag()));
    Packet_Full(CHANGE_ALLIANCE_INFO_REQ, ask);
    // Closes without waiting for the answer, which does not need the page: it shows a tip.
    UI_ClosePageLayerByName(kUnionChangeInfoPage);
}

void union_change_information_OnChangeAllianceInfoSuccAck(const std::string& body) {
    // Ends the waiting page before the body is read, so an invalid message cannot leave it
    // standing.
    WaitingConnnect_End();
    protocol::SingleInt32 ack;
    if (!game::proto::Parse(ack, body)) {
        script::log().warn("CHANGE_ALLIANCE_INFO_ACK: body is no valid message");
        return;
    }
    // The id tells which kind of change was made. One that matches neither case ends quietly,
    // without a tip.
    if (ack.id() == ALLIANCE_MODIFY) {
        TipsManager_ShowTips(GetGameTextChar("LC_HINT_Rename_guildtag_title1"));
    } else if (ack.id() == ALLIANCE_RELEASE) {
        TipsManager_ShowTips(GetGameTextChar("LC_HINT_Bid_Publish1"));
    }
}
