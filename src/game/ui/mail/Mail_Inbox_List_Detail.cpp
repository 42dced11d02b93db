// The inbox mail page.
#include "game/ui/mail/Mail_Inbox_List_Detail.h"

#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/MailListPage.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CMailInfo.h"
#include "qorex/UIConstants.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <algorithm>

namespace {

using qorex::stMailRecord;

// The mail the page stands on. Mail_Inbox_List_Detail_OpenPage writes both fields before it builds
// the page; the save and delete handlers capture nothing and read them here at the tap, and
// Mail_Inbox_List_Detail_RefreshInfo finds its record by the id.
struct DetailState {
    int64_t mailId = 0;
    int category = 0;
};

script::ModuleState<DetailState>& mailInboxListDetailState() {
    static auto* s = new script::ModuleState<DetailState>();
    return *s;
}

// Puts the body in and sizes the item so the header stands directly above the whole body.
void placeItem(engine::ListView* list, std::shared_ptr<engine::Layout> item,
               const std::string& body) {
    engine::Text* text = UI_GetText(item.get(), kMailInboxDetailBody);
    engine::Node* top = UI_GetNode(item.get(), kMailInboxDetailTop);
    // Without the body text or the header the item is not added, so the page shows an empty list
    // rather than a half-placed mail.
    if (!text || !top) return;
    text->ignoreContentAdaptWithSize(false);
    const float width = text->getContentSize().width;
    // The layout's width is kept and the height set to 0 before the body goes in. The real height
    // is then read from the rendered text, so this must stay ahead of the measuring below.
    text->setContentSize({width, 0});
    text->setString(body);
    // A body that renders 400 high still gets 730; one that renders 1200 high gets 1200. The item
    // adds the header to that: 1200 and a header of 260 make 1460, with the body at 0 and the
    // header at 1200.
    const float height = std::max(kMailInboxBodyMinHeight, text->getVirtualRendererSize().height);
    text->setContentSize({width, height});
    item->setContentSize({item->getContentSize().width, height + top->getContentSize().height});
    text->setPositionY(0);
    if (engine::Node* back = UI_GetNode(item.get(), kMailInboxDetailBodyBack)) {
        back->setPositionY(height);
        back->setContentSize({back->getContentSize().width, height});
    }
    top->setPosition(0, height);
    list->pushBackCustomItem(item);
}

// Clones the content template, fills the header by the mail's kind and leaves the body to
// placeItem, which comes last because the item's height depends on the finished text.
void fill(engine::Widget* page, stMailRecord& record) {
    engine::ListView* list = UI_GetListView(page, kMailInboxDetailList);
    const auto* tmpl =
        dynamic_cast<const engine::Layout*>(UI_GetNode(page, kMailInboxDetailContent));
    const qorex::QXProperty* b = record.GetSubParam();
    const int kind = b->GetInt("MailType");
    // Any other kind leaves the page open with an empty list.
    if (!list || !tmpl || (kind != INBOX_RECIVED_PRES && kind != INBOX_SYSTEM_MAIL)) return;
    std::shared_ptr<engine::Layout> item = UI_GetCloneLayout(tmpl);
    if (!item) return;
    // Mail_Inbox_List_Detail_OpenPage hides the template before it calls this, so the clone is
    // shown explicitly.
    item->setVisible(true);
    engine::Node* top = UI_GetNode(item.get(), kMailInboxDetailTop);
    auto* picture = UI_GetImageView(top, kMailInboxDetailPicture);
    std::string body;
    if (kind == INBOX_RECIVED_PRES) {
        UI_SetTextByTag(top, kMailInboxDetailName,
                        mail::PlayerName(b->GetChar("Abbr"), b->GetChar("Name"), false));
        const int64_t sender = b->GetInt64("UserID");
        if (picture) {
            // The sender's own picture is a local file and the numbered stock icon comes from a
            // plist, so the resource type must change together with the source.
            if (Chat_Helper_GetIconTextureReady(sender))
                picture->loadTexture(Chat_Helper_GetIconTexture(sender),
                                     engine::TextureResType::Local);
            else
                picture->loadTexture(Util_GetIconImageFile(b->GetInt("Icon")),
                                     engine::TextureResType::Plist);
        }
        UI_SetTextByTag(top, kMailInboxDetailMailTitle, b->GetChar("Title"));
        body = b->GetChar("Content");
    } else {
        // Here the sender is a text key, and the title and body are templates filled from the
        // record's parameters. In the other branch the title and body are shown as they were
        // written.
        UI_SetTextByTag(top, kMailInboxDetailName, GetGameTextChar(b->GetChar("SenderName")));
        if (picture) picture->loadTexture(Util_GetIconImageFile(0), engine::TextureResType::Plist);
        UI_SetTextByTag(top, kMailInboxDetailMailTitle,
                        mail::TemplateText(b->GetChar("Title"), *record.GetTitlePara()));
        body = mail::TemplateText(b->GetChar("Content"), *record.GetContentPara());
    }
    UI_SetTextByTag(top, kMailInboxDetailTime, mail::MailTimeText(b->GetInt64("CreateTime")));
    placeItem(list, item, body);
}

void loadMailInboxListDetail() {
    mailInboxListDetailState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::Mail_Inbox_List_Detail_OpenPage, Mail_Inbox_List_Detail_OpenPage);
    r.define(byname::Mail_Inbox_List_Detail_RefreshInfo, Mail_Inbox_List_Detail_RefreshInfo);
}

script::ModuleRegistrar mailInboxListDetailModule(
    {"ui/Mail_Inbox_List_Detail", {}, loadMailInboxListDetail, nullptr});

}  // namespace

// Needs the full record in the detail cache: Mail_Main_List_OnMailDetailAck puts it there before
// it calls this by name. Without one nothing changes, and a page already open stays.
void Mail_Inbox_List_Detail_OpenPage(int64_t mailId, int category) {
    qorex::stMailInfo* store = Mail_GetMailInfo();
    stMailRecord* record = store ? store->GetMailDetailInfo(mailId) : nullptr;
    if (!record) return;
    mailInboxListDetailState()->mailId = mailId;
    mailInboxListDetailState()->category = category;
    // An open page is closed first, so a second mail gets a fresh list instead of a second item
    // under the first.
    UI_ClosePageLayerByName(kMailInboxDetailPage);
    engine::Widget* page = UI_CreatePageLayerByFileName(kMailInboxDetailPage);
    if (!page) return;
    page->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    UI_SetTextByTag(page, kMailInboxDetailTitle, GetGameTextChar("LC_MAIL_Mail_title1"));
    UI_OnRelease(UI_GetNode(UI_GetNode(page, 305), 30), [] { Mail_Inbox_List_Detail_ClosePage(); });
    UI_SetTextByTag(page, kMailInboxDetailSaveLabel, GetGameTextChar("LC_MAIL_Mail_title3"));
    UI_SetTextByTag(page, kMailInboxDetailDeleteLabel, GetGameTextChar("LC_MAIL_Mail_button2"));
    // This button can save but not un-save. It stays enabled after the tap;
    // Mail_Inbox_List_Detail_RefreshInfo disables it once the server's answer has set the mark.
    UI_OnRelease(UI_GetNode(page, kMailInboxDetailSave), [] {
        protocol::SaveMailReqInfo req;
        req.set_subtype(mailInboxListDetailState()->category);
        req.set_mailid(mailInboxListDetailState()->mailId);
        req.set_action(true);
        Packet_Full(SAVE_MAIL_REQ, req);
    });
    // The page closes without waiting for the answer. The store and the list rows change later, in
    // Mail_Main_List_OnDeleteMailAck.
    UI_OnRelease(UI_GetNode(page, kMailInboxDetailDelete), [] {
        protocol::MailReqInfo req;
        req.set_operatetype(0);
        req.add_idlist(mailInboxListDetailState()->mailId);
        req.set_subtype(mailInboxListDetailState()->category);
        Packet_Full(DELETE_MAIL_REQ, req);
        Mail_Inbox_List_Detail_ClosePage();
    });
    if (auto* save = dynamic_cast<engine::Widget*>(UI_GetNode(page, kMailInboxDetailSave))) {
        // A mail saved before shows the button disabled; opened from the saved box, it does not
        // show the button at all.
        if (record->GetSubParam()->GetBoolean("Saved")) save->setEnabled(false);
        if (category == SAVEBOX) save->setVisible(false);
    }
    if (engine::Node* t = UI_GetNode(page, kMailInboxDetailContent)) t->setVisible(false);
    fill(page, *record);
}

// Runs after a save answer for whichever mail, so it looks at the mark of the page's own record.
// It can disable the button but does not enable it again.
void Mail_Inbox_List_Detail_RefreshInfo() {
    engine::Widget* page = UI_GetPageLayerByName(kMailInboxDetailPage);
    qorex::stMailInfo* store = Mail_GetMailInfo();
    const stMailRecord* record =
        store ? store->GetMailDetailInfo(mailInboxListDetailState()->mailId) : nullptr;
    if (!page || !page->isVisible() || !record || !record->GetSubParam()->GetBoolean("Saved"))
        return;
    if (auto* save = dynamic_cast<engine::Widget*>(UI_GetNode(page, kMailInboxDetailSave)))
        save->setEnabled(false);
}

void Mail_Inbox_List_Detail_ClosePage() {
    UI_ClosePageLayerByName(kMailInboxDetailPage);
    Script_gc();
}
