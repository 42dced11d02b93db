// The module `union/union_change_notice`: the alliance description page, in edit mode for holders
// of the description right and read mode for everyone else.
#include "game/union/union_change_notice.h"

#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/union/union/union.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

namespace {

// Characters are counted, not bytes, so a letter stored in several bytes counts once. A
// description of 12 characters reads 12/500 and an empty one 0/500.
std::string counter(const std::string& text) {
    return std::to_string(engine::text::countChars(text)) + "/500";
}

// This module keeps no state, so loading it just publishes the opener by name and nothing is given
// to run at unload.
script::ModuleRegistrar unionChangeNoticeModule({"union/union_change_notice",
                                                 {},
                                                 [] {
                                                     script::Registry::instance().define(
                                                         byname::union_change_notice_OpenNotice,
                                                         union_change_notice_OpenNotice);
                                                 },
                                                 nullptr});

}  // namespace

// Nothing opens for a player whose alliance info carries no alliance id. The edit right is read
// once here, so a page already open keeps its mode until it is opened again.
void union_change_notice_OpenNotice() {
    const protocol::AllianceBriefInfo& info = Union_Info();
    if (!info.has_allianceid()) return;
    engine::Widget* page = UI_CreatePageLayerByFileName(kUnionChangeNoticePage);
    if (!page) {
        script::log().warn("alliance: the description page cannot be created");
        return;
    }
    UI_OnRelease(UI_GetButton(page, 11450),
                 [] { UI_ClosePageLayerByName(kUnionChangeNoticePage); });
    const bool edit = Union_HasPerm(PERM_CHANGE_ALLIANCE_DESCRIPTION);
    engine::Button* confirm = UI_GetButton(page, 3);
    // Without the right the confirm button is greyed as well as disabled, and the early return
    // further down leaves it without a handler.
    if (confirm) {
        confirm->setEnabled(edit);
        confirm->setBright(edit);
    }
    UI_SetTextByTag(page, 1343, GetGameTextChar("LC_ALLIANCE_guild_announcement"));
    UI_SetTextByTag(page, 2, GetGameTextChar("LC_COMMON_Ok"));
    UI_SetVisibleByTag(page, 854, false);
    engine::EditBox* box = UI_GetTextField(page, 1666);
    if (info.has_desc()) {
        UI_SetVisibleByTag(page, 172, !edit);
        UI_SetVisibleByTag(page, 3, edit);
        UI_SetVisibleByTag(page, 2, edit);
        if (box) box->setVisible(edit);
        // In read mode the text goes into a plain label and the frame behind it loses 80 in
        // height, the width staying: 600 high becomes 520.
        if (!edit) {
            UI_SetTextByTag(page, 172, info.desc());
            if (engine::ImageView* bg = UI_GetImageView(page, 16)) {
                const engine::Size size = bg->getContentSize();
                bg->setContentSize({size.width, size.height - 80});
            }
        }
    }
    if (box) {
        box->setPlaceHolder(GetGameTextChar("LC_COMMON_Tap_to_enter"));
        box->setText(info.desc());
        box->setInputMode(engine::EditBox::InputMode::Any);
        // Counted each time editing ends, by the Done key or by the keyboard closed otherwise.
        box->setEventListener([](engine::EditBox* b, engine::EditBox::Event e) {
            if (e != engine::EditBox::Event::Ended) return;
            if (engine::Widget* p = UI_GetPageLayerByName(kUnionChangeNoticePage))
                UI_SetTextByTag(p, 1857, counter(b->getText()));
        });
    }
    // The listener counts when an editing session ends, so the first count has to be written here.
    UI_SetTextByTag(page, 1857, counter(info.desc()));
    if (!confirm || !edit) return;
    // The page and its edit box are looked up again at release, not captured as pointers from the
    // opening.
    UI_OnRelease(confirm, [] {
        engine::Widget* p = UI_GetPageLayerByName(kUnionChangeNoticePage);
        engine::EditBox* b = p ? UI_GetTextField(p, 1666) : nullptr;
        WaitingConnnect_Start();
        // Only the description is set. The same request can carry other alliance changes, and
        // those fields stay absent here.
        protocol::AllianceChange ask;
        ask.set_desc(b ? b->getText() : "");
        Packet_Full(CHANGE_ALLIANCE_INFO_REQ, ask);
        UI_ClosePageLayerByName(kUnionChangeNoticePage);
    });
}
