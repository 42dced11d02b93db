// The inbox mail page: the president and system items, the save button's states, delete closing
// at once, the body sizing, and the layout.
#include "CProto1.pb.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/Mail_Inbox_List_Detail.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_SetData.h"
#include "qorex/CDataManager.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

// Opens inbox mails from the store and checks the single item the page builds, its save and delete
// buttons and its layout. cacheAndOpen() puts the full mail in the store and then opens the page
// by id and category; item() and text() read what is shown at that moment. The category decides
// the save button and is the subtype sent with a save or delete, so the same mail behaves
// differently from the inbox and from the saved box.
class MailInboxDetail : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(
            loadShippedTable(qorex::kDataFileText, "text_en.bin", qorex::enDataKeyType_text));
    }
    // The page shows one mail as the only item of its list. Any other count gives null, so an item
    // left over from the mail opened before makes cacheAndOpen() fail instead of being read by
    // mistake.
    static engine::Node* item() {
        engine::ListView* l =
            UI_GetListView(PageProbe::page(kMailInboxDetailPage), kMailInboxDetailList);
        return l && l->getItems().size() == 1 ? l->getItem(0) : nullptr;
    }
    static std::string text(int tag) { return PageProbe::textOf(UI_GetNode(item(), tag)); }
    // The store is filled first because opening looks the mail up by id and shows nothing when it
    // is missing.
    void cacheAndOpen(const protocol::OneMail& m, int category) {
        Mail_GetMailInfo()->AddMailDetailInfo(m.baseinfo().mailid(), Mail_SetData_BuildFull(m));
        Mail_Inbox_List_Detail_OpenPage(m.baseinfo().mailid(), category);
        ASSERT_TRUE(PageProbe::isOpen(kMailInboxDetailPage));
        ASSERT_NE(item(), nullptr);
    }
    Harness harness;
};

// The two kinds of mail get their words differently. A president's mail carries finished text,
// with the alliance put before the name as "(HOP)Kleon". A system mail carries text keys that are
// looked up in the loaded table.
TEST_F(MailInboxDetail, PresidentAndSystemItems) {
    protocol::OneMail pres = makeMail(1, INBOX_RECIVED_PRES);
    auto* p = pres.mutable_content()->mutable_inbox()->mutable_presidentmail();
    p->mutable_sender()->set_username("Kleon");
    p->mutable_sender()->set_alliancename("HOP");
    p->mutable_sender()->set_icon(3);
    p->set_title("Decree");
    p->set_content("Taxes fall.");
    cacheAndOpen(pres, INBOX);
    EXPECT_EQ(text(kMailInboxDetailName), "(HOP)Kleon");
    EXPECT_EQ(text(kMailInboxDetailMailTitle), "Decree");
    EXPECT_EQ(text(kMailInboxDetailBody), "Taxes fall.");

    protocol::OneMail sys = makeMail(2, INBOX_SYSTEM_MAIL);
    auto* s = sys.mutable_content()->mutable_inbox()->mutable_sysmail();
    s->set_sendername("LC_MAIL_Mail_classification_1");
    s->set_title("LC_HINT_Have_Title");
    // Parameters fill the placeholders of the text in the order they were added, so "Ione" comes
    // first in the title and "Consul" second; swapped, the sentence would name the wrong person.
    // The body has its own separate list.
    s->add_titlepara("Ione");
    s->add_titlepara("Consul");
    s->set_content("LC_MAIL_Mail_Honor_1");
    s->add_contentpara("Kleon");
    cacheAndOpen(sys, INBOX);
    EXPECT_EQ(text(kMailInboxDetailName), "System");
    EXPECT_EQ(text(kMailInboxDetailMailTitle), "Ione was given the title Consul.");
    EXPECT_EQ(text(kMailInboxDetailBody), "You joined Kleon's rally. Here is your reward.");
    // A short body still takes the least height, the header directly above it.
    engine::Node* body = UI_GetNode(item(), kMailInboxDetailBody);
    engine::Node* top = UI_GetNode(item(), kMailInboxDetailTop);
    EXPECT_EQ(body->getContentSize().height, kMailInboxBodyMinHeight);
    // The header's position equals the body's height, so it has to be placed after the body is
    // measured. The item is then as high as both together, which keeps the list's scroll range
    // right.
    EXPECT_EQ(top->getPositionY(), kMailInboxBodyMinHeight);
    EXPECT_EQ(item()->getContentSize().height,
              kMailInboxBodyMinHeight + top->getContentSize().height);
}

// Follows one mail through both places: from the inbox it can be saved once, and from the saved
// box only deleted.
TEST_F(MailInboxDetail, SaveButtonStatesAndDeleteClosesAtOnce) {
    protocol::OneMail m = makeMail(3, INBOX_SYSTEM_MAIL);
    cacheAndOpen(m, INBOX);
    auto* save = dynamic_cast<engine::Widget*>(
        PageProbe::widget(kMailInboxDetailPage, kMailInboxDetailSave));
    EXPECT_TRUE(save->isEnabled());
    PageProbe::press(kMailInboxDetailPage, kMailInboxDetailSave);
    auto sent = harness.sentAs<protocol::SaveMailReqInfo>(SAVE_MAIL_REQ);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subtype(), INBOX);
    EXPECT_TRUE(sent[0].action());
    protocol::SaveMailAckInfo ack;
    ack.set_mailid(3);
    ack.set_action(true);
    *ack.mutable_mailcontent() = m;
    harness.injectPacket(SAVE_MAIL_ACK, ack.SerializeAsString());
    // The same button object is checked again, so the answer updated the open page in place: once
    // the mail is saved, the button is disabled.
    EXPECT_FALSE(save->isEnabled());

    // Opened from the saved box, the button is hidden altogether, not just disabled. The delete
    // goes out under SAVEBOX, and the page closes before any answer comes.
    cacheAndOpen(m, SAVEBOX);
    EXPECT_FALSE(PageProbe::visible(kMailInboxDetailPage, kMailInboxDetailSave));
    PageProbe::press(kMailInboxDetailPage, kMailInboxDetailDelete);
    auto del = harness.sentAs<protocol::MailReqInfo>(DELETE_MAIL_REQ);
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].subtype(), SAVEBOX);
    EXPECT_EQ(del[0].idlist(0), 3);
    EXPECT_FALSE(PageProbe::isOpen(kMailInboxDetailPage));
}

// An id without a stored mail leaves the page closed, so nobody sees an empty one.
TEST_F(MailInboxDetail, NothingCachedOpensNothing) {
    Mail_Inbox_List_Detail_OpenPage(99, INBOX);
    EXPECT_FALSE(PageProbe::isOpen(kMailInboxDetailPage));
}

TEST_F(MailInboxDetail, LayoutHoldsItsTags) {
    PageProbe::expectLayoutKinds(
        kMailInboxDetailPage,
        {{{kMailInboxDetailList}, "ListView"},
         {{kMailInboxDetailSave, kMailInboxDetailSaveLabel}, "Text"},
         {{kMailInboxDetailDelete, kMailInboxDetailDeleteLabel}, "Text"},
         {{kMailInboxDetailContent, kMailInboxDetailTop, kMailInboxDetailPicture}, "ImageView"},
         {{kMailInboxDetailContent, kMailInboxDetailTop, kMailInboxDetailTime}, "Text"},
         {{kMailInboxDetailContent, kMailInboxDetailBody}, "Text"},
         {{kMailInboxDetailContent, kMailInboxDetailBodyBack}, "ImageView"}});
}

}  // namespace
}  // namespace polis::test
