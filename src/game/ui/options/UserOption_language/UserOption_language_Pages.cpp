// The language and national-flag pages of the module `ui/UserOption_language`. A new language
// is stored and the client logs out to start again in it; a flag is the player's own (sent and
// stored) or, for the alliance profile page, only handed back to that page.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/enumdata.h"
#include "game/Gamelogic/GamelogicSession.h"
#include "game/SceneMap/maincity/maincity.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/options/OptionPage/OptionPage.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "game/ui/options/UserOption_language/UserOption_language_State.h"
#include "game/union/union_change_information.h"
#include "qorex/CGameLogic.h"
#include "script/Log.h"
#include "script/Registry.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"

namespace game::useroption {
// Builds the two pages and carries out what the player taps on them. Opening a page fills its rows
// and marks the entry in use; a tap on a language asks for confirmation before anything is sent,
// while a tap on a flag acts at once and closes the page. The flag page serves two callers, and
// the mode and marked flag it was opened with stay in the shared page state, where chooseFlag
// reads them. The push page keeps its settings in the same state.
script::ModuleState<PagesState>& pagesState() {
    // Allocated once and never deleted, so it outlives the static objects that may still use it
    // while the program ends.
    static auto* s = new script::ModuleState<PagesState>();
    return *s;
}
}  // namespace game::useroption

using game::useroption::pagesState;

namespace {

constexpr int kFlagCellsPerRow = 4;
// Left out of the offered flags, though its picture can still be asked for by number.
constexpr int kFlagNotOffered = 10;

void loadFlag(engine::Node* parent, int tag, const std::string& picture) {
    if (engine::ImageView* image = UI_GetImageView(parent, tag))
        image->loadTexture(picture, engine::TextureResType::Plist);
}

void confirmLanguage(int row, const std::string& code) {
    protocol::SetUserLangReq message;
    message.set_lang(row);
    // Sent before the logout below, while the session still stands. The choice is also stored and
    // the old text table dropped first, so that the next start finds the new language.
    Packet_Full(SET_USER_LANG_REQ, message);
    userOption_Language_SetUserSetLanguageName(code);
    userOption_Language_ClearTextData();
    Gamelogic_Logout();
}

void chooseLanguage(engine::Widget* button) {
    const engine::Node* panel = button ? button->getParent() : nullptr;
    // The row comes from the panel's tag, because the button has the same tag in every row.
    // Without a panel the row is 0, which has no code, and the tap ends below.
    const int row = panel ? panel->getTag() : 0;
    const std::string code = UserOption_language_GetLanguageCode(row);
    if (code.empty() || !UserOption_language_TextTableShips(code)) return;
    // Choosing the language the core already runs in would only cost the player a logout.
    if (code == qorex::CGameLogic::GetInstance()->GetDefaultLanguage()) return;
    pagesState()->chosenCode = code;
    pagesState()->chosenRow = row;
    // Only the Ok button leads on. Its callback holds copies of row and code, so it does not
    // depend on the page state still being there.
    MessageBox_CreateTwo(GetGameTextChar("LC_POPBOX_language_text"),
                         GetGameTextChar("LC_COMMON_Warning"), GetGameTextChar("LC_COMMON_Cancel"),
                         {}, {}, GetGameTextChar("LC_COMMON_Ok"),
                         [row, code](const MessageBoxParam&) { confirmLanguage(row, code); }, {});
}

void chooseFlag(int flag) {
    game::useroption::PagesState& s = *pagesState();
    // A tap on the marked flag changes nothing and leaves the page open.
    if (flag == s.markedFlag) return;
    // In alliance mode nothing is sent or stored here: the flag goes into the alliance page's
    // variable, and that page redraws its flag and its cost.
    if (s.allianceFlag) {
        g_curFlag() = flag;
        byname::union_change_information_RefreshLang();
        byname::union_change_information_RefreshCost();
    } else {
        protocol::SingleInt32 message;
        message.set_id(flag);
        Packet_Full(SET_USER_NATIONAL_FLAG_REQ, message);
        // Stored before the main city and the option page are refreshed, so that a read of the
        // flag during the refresh gives the new one. The server's answer is not awaited.
        userOption_Language_SetUserSetFlat(flag);
        if (!Util_IsGooglePlay_PlanB()) maincity_SetNationFlagInMainCity();
        OptionPage_InitSubFunctions();
    }
    UI_ClosePageLayerByName(kUserOptionFlagPage);
}

}  // namespace

std::vector<int> UserOption_Flag_OfferedFlags() {
    std::vector<int> flags;
    // Gives 91 flags: 92 numbers from 2 to 93, less one.
    for (int f = 2; f <= K_MAX_LANG_NUMBER; ++f)
        if (f != kFlagNotOffered) flags.push_back(f);
    return flags;
}

void UserOption_language_OpenPage() {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUserOptionLanguagePage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, EUIUserOptionLanguage_Title,
                    GetGameTextChar("LC_OTHER_Setting_language_title"));
    UI_OnRelease(UI_GetButton(page, EUIUserOptionLanguage_Back),
                 [] { UI_ClosePageLayerByName(kUserOptionLanguagePage); });
    pagesState()->chosenCode = "en";
    pagesState()->chosenRow = 1;
    for (int row = 1; row <= kUserOptionLanguageCount; ++row) {
        engine::Layout* panel = UI_GetLayout(page, row);
        if (!panel) continue;
        // Only languages whose texts ship are offered: another would show no text at all.
        const bool offered =
            UserOption_language_TextTableShips(UserOption_language_GetLanguageCode(row));
        panel->setVisible(offered);
        if (!offered) continue;
        // A row number doubles as its flag number here, so English shows flag 1, not the device
        // default 20.
        loadFlag(panel, EUIUserOptionLanguage_RowFlag, UserOption_language_GetFlagImageByFlag(row));
        if (engine::Button* button = UI_GetButton(panel, EUIUserOptionLanguage_RowButton)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
                if (type == engine::TouchEventType::Ended) chooseLanguage(sender);
            });
        }
    }
    UserOption_language_RefreshList(page);
}

void UserOption_language_RefreshList(engine::Widget* mainPage) {
    engine::Widget* page = mainPage ? mainPage : UI_GetPageLayerByName(kUserOptionLanguagePage);
    if (!page) return;
    const int inUse = UserOption_language_GetCurrSelLanguageIndex();
    for (int row = 1; row <= kUserOptionLanguageCount; ++row) {
        // Sets every row's mark, on or off, so the former mark goes out without being remembered.
        if (engine::Layout* panel = UI_GetLayout(page, row))
            UI_SetVisibleByTag(panel, EUIUserOptionLanguage_RowMark, row == inUse);
    }
}

void UserOption_Flag_OpenPage(std::optional<int> unionFlag) {
    engine::Widget* page = UI_CreatePageLayerByFileName(kUserOptionFlagPage);
    if (!page) return;
    page->addSubFlag(EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, EUIUserOptionLanguage_Title,
                    GetGameTextChar("LC_OTHER_Setting_National_title"));
    UI_OnRelease(UI_GetButton(page, EUIUserOptionLanguage_Back),
                 [] { UI_ClosePageLayerByName(kUserOptionFlagPage); });
    game::useroption::PagesState& s = *pagesState();
    // The presence of the argument decides the mode, not its value: an alliance flag of 0 still
    // opens the page for the alliance.
    s.allianceFlag = unionFlag.has_value();
    s.markedFlag = unionFlag ? *unionFlag : userOption_Language_GetUserSetFlag();
    engine::ListView* list = UI_GetListView(page, EUIUserOptionFlag_List);
    engine::Layout* templ = UI_GetLayout(page, EUIUserOptionFlag_Row);
    if (!list || !templ) {
        script::log().warn("flag page: no list or row template");
        return;
    }
    // Clones start with all cells hidden and show only those that get a flag. With 91 flags the
    // last of the 23 rows fills three cells, and its fourth stays hidden.
    for (int cell = 1; cell <= kFlagCellsPerRow; ++cell) UI_SetVisibleByTag(templ, cell, false);
    list->removeAllItems();  // a page opened again (from the alliance page) fills it anew
    std::shared_ptr<engine::Layout> row;
    int k = 0;
    for (const int flag : UserOption_Flag_OfferedFlags()) {
        // Cells run 1, 2, 3, 4 and start over. Flag 9 is the eighth flag and takes cell 4; flag 11
        // comes next (k = 8), takes cell 1 and so starts the third row.
        const int cellTag = k % kFlagCellsPerRow + 1;
        ++k;
        if (cellTag == 1) {
            row = UI_GetCloneLayout(templ);
            list->pushBackCustomItem(row);
        }
        engine::Node* cell = UI_GetNode(row.get(), cellTag);
        if (!cell) continue;
        cell->setVisible(true);
        UI_SetVisibleByTag(cell, EUIUserOptionLanguage_RowMark, flag == s.markedFlag);
        loadFlag(cell, EUIUserOptionLanguage_RowFlag, UserOption_language_GetFlagImageByFlag(flag));
        if (engine::Button* button = UI_GetButton(cell, EUIUserOptionLanguage_RowButton)) {
            button->setUserInt(flag);
            UI_OnRelease(button, [flag] { chooseFlag(flag); });
        }
    }
}
