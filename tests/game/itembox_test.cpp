// The item box: what it shows for an item owned or not, that its buttons act on its own record
// of the shared ring, and that its close button only steps the ring back.
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/MessageBox/MessageBoxItem.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/UILayoutReader.h"
#include "tests/support/BoxCalls.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"
#include "tests/support/ScreenFit.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

constexpr const char* kItemBox = "ui_messageBoxitem";
constexpr int kShield = 96;  // sold for 200 diamonds, grade 3

// BoxCalls supplies note() and calls: the callback made by note("confirm") appends the name and
// the parameter it receives, so a box created with 7 leaves "confirm:7". A test can thus tell
// which box ran and with whose parameter.
class ItemBox : public ::testing::Test, protected polis::test::BoxCalls {
  protected:
    // A fatal assertion in SetUp makes gtest skip the test body, so no test runs against a missing
    // table. The item table gives names and grades, the shop table the price, and the text table
    // is loaded by its own key type.
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
    }

    // The open movement plays before the buttons can be hit.
    static void settle() { PageProbe::run(0.3); }

    polis::test::Harness harness;
};

// Follows one box through its life: the page is filled, the record is in the ring, and the press
// runs the callback, closes the page and takes the record out. Widget 16 is the button that buys
// and uses, 2027 the one that only uses; at most one of them shows.
TEST_F(ItemBox, OwnedNoneOffersOnlyGetAndUseWithThePrice) {
    MessageBoxItem_Create(kShield, note("confirm"), 7);
    ASSERT_TRUE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(PageProbe::openPages(enZorderMsgBox), std::vector<std::string>{kItemBox});
    EXPECT_EQ(PageProbe::text(kItemBox, 431), "Shield (8h)");
    EXPECT_EQ(PageProbe::text(kItemBox, 34), "Shield (8h): use it from the bag");
    EXPECT_EQ(PageProbe::text(kItemBox, 1803), "Owned:");
    EXPECT_EQ(PageProbe::text(kItemBox, 1804), "0");
    EXPECT_FALSE(PageProbe::visible(kItemBox, 2027));
    EXPECT_TRUE(PageProbe::visible(kItemBox, 16));
    EXPECT_EQ(PageProbe::text(kItemBox, {16, 23}), "Buy and use");
    EXPECT_EQ(PageProbe::text(kItemBox, {16, 1801}), "200");

    // The icon hangs under the frame widget 33 and is found by its own child tag. Inside it tag 2
    // is the picture and tag 1 the background, whose blue file follows from the shield's grade 3.
    engine::Node* icon = PageProbe::widget(kItemBox, {33, kItemIconChildTag});
    ASSERT_NE(icon, nullptr);
    auto* picture = dynamic_cast<engine::ImageView*>(engine::findByTag(icon, 2));
    auto* background = dynamic_cast<engine::ImageView*>(engine::findByTag(icon, 1));
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(picture->getTextureFile(), "item_96.png");
    EXPECT_EQ(background->getTextureFile(), "ui_icon_BG_Blue.png");

    // The ring has to be read before the press, which empties it. With a single box its record
    // stands at index 1, not 0.
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
    const MessageBoxRecord* record = MessageBox_GetRecord(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Type, MessageBoxType_Item);
    EXPECT_EQ(record->itemID, kShield);
    EXPECT_EQ(record->price, 200);
    EXPECT_EQ(record->cnt, 0);

    settle();
    ASSERT_TRUE(PageProbe::tap(kItemBox, 16));
    EXPECT_EQ(calls, std::vector<std::string>{"confirm:7"});
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

// Both counts must give the same buttons, so the limit lies between 0 and 1 and not at some larger
// stock.
TEST_F(ItemBox, OwnedOnceOrMoreOffersOnlyUse) {
    for (int owned : {1, 3}) {
        // The count given replaces the stored one: the second pass sets 3 after 1, and the box is
        // expected to show "3", not "4".
        qorex::CAccountData::GetInstance()->AddProItemDataScript(kShield, owned);
        // The callbacks of both passes write into the same vector; without clearing it the second
        // pass would also find "use:1".
        calls.clear();
        MessageBoxItem_Create(kShield, note("use"), owned);
        EXPECT_TRUE(PageProbe::visible(kItemBox, 2027)) << owned;
        EXPECT_FALSE(PageProbe::visible(kItemBox, 16)) << owned;
        EXPECT_EQ(PageProbe::text(kItemBox, {2027, 2132}), "Use");
        EXPECT_EQ(PageProbe::text(kItemBox, 1804), std::to_string(owned));
        settle();
        ASSERT_TRUE(PageProbe::tap(kItemBox, 2027));
        EXPECT_EQ(calls, std::vector<std::string>{"use:" + std::to_string(owned)});
        EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    }
}

// The plain box is created first and the item box second, so two records are held. The close
// button must drop one of them, leave the plain box's page open and call neither callback.
TEST_F(ItemBox, TheCloseButtonRunsNothingAndStepsTheRingBack) {
    MessageBox_CreateOne("first", "", "OK", note("plain"), {});
    MessageBoxItem_Create(kShield, note("confirm"), 1);
    EXPECT_EQ(MessageBox_GetMessagesLen(), 2);
    settle();
    ASSERT_TRUE(PageProbe::tap(kItemBox, 2026));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));  // the other box stays
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
}

TEST_F(ItemBox, EachBoxActsOnItsOwnRecord) {
    // The item box gets the older record on purpose. If its button read the newest record instead
    // of its own, the press would give "plain:2" and the first expectation on the calls would
    // fail.
    MessageBoxItem_Create(kShield, note("item"), 1);
    MessageBox_CreateOne("newer", "", "OK", note("plain"), 2);  // the newest record of the ring
    settle();
    // The plain box lies over the item box, so the press is handed to the button itself, kept
    // alive while its page closes under it.
    engine::Node* getUse = PageProbe::widget(kItemBox, 16);
    ASSERT_NE(getUse, nullptr);
    const auto keep = getUse->shared_from_this();
    ASSERT_TRUE(PageProbe::fireEventsDirectly(kItemBox, 16));
    EXPECT_EQ(calls, std::vector<std::string>{"item:1"});
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_TRUE(PageProbe::isOpen(kMessageBoxPage));

    // With the item box gone, the plain box must still find its own record although the ring has
    // already stepped back once. Only after this second press is the ring empty.
    ASSERT_TRUE(PageProbe::tap(kMessageBoxPage, {1484, 16}));
    EXPECT_EQ(calls, (std::vector<std::string>{"item:1", "plain:2"}));
    EXPECT_FALSE(PageProbe::isOpen(kMessageBoxPage));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(ItemBox, ASecondItemBoxRefillsTheOpenPage) {
    // The shield is not owned, so the page first opens with the buying button. The second item is
    // owned twice, so refilling has to switch both buttons over as well as change the count.
    MessageBoxItem_Create(kShield, note("first"), 1);
    qorex::CAccountData::GetInstance()->AddProItemDataScript(116, 2);
    MessageBoxItem_Create(116, note("second"), 2);
    EXPECT_EQ(PageProbe::openPages(enZorderMsgBox), std::vector<std::string>{kItemBox});
    EXPECT_EQ(PageProbe::text(kItemBox, 1804), "2");
    EXPECT_TRUE(PageProbe::visible(kItemBox, 2027));
    EXPECT_FALSE(PageProbe::visible(kItemBox, 16));
    settle();
    ASSERT_TRUE(PageProbe::tap(kItemBox, 2027));
    // Only the second callback runs; the first box's callback is dropped along with its contents.
    EXPECT_EQ(calls, std::vector<std::string>{"second:2"});
    // Two records were added but there was just one page to close, and a press takes back one
    // record, so one remains: 2 - 1 = 1.
    EXPECT_EQ(MessageBox_GetMessagesLen(), 1);
}

// An item the shop does not sell has no price: owned none, the box shows it and offers no buy.
TEST_F(ItemBox, AnUnsoldItemOwnedNoneOffersNoGetAndUse) {
    constexpr int kUnsold = 121;  // an item row, no shop row
    MessageBoxItem_Create(kUnsold, note("confirm"), 1);
    ASSERT_TRUE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(PageProbe::text(kItemBox, 1804), "0");
    EXPECT_FALSE(PageProbe::visible(kItemBox, 16));
    EXPECT_FALSE(PageProbe::visible(kItemBox, 2027));
    settle();
    // A tap where the hidden button lies reaches nothing that buys.
    PageProbe::tap(kItemBox, 16);
    // The result of the tap is left unchecked; what counts is that no callback ran and that the
    // box is still open, so the close button remains the way out.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(PageProbe::isOpen(kItemBox));
    ASSERT_TRUE(PageProbe::tap(kItemBox, 2026));
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(ItemBox, AnItemWithoutRowShowsNoBox) {
    // No item row has the ID 999. The call has to give up before it opens a page or adds a record,
    // otherwise the ring would count a box that nobody can close.
    MessageBoxItem_Create(999, note("confirm"), 1);
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(ItemBox, AConfirmWithoutCallbackOnlyCloses) {
    // Callback and parameter are both left out here. The press must skip the call and still do the
    // rest: close the page and release the record.
    MessageBoxItem_Create(kShield);
    settle();
    ASSERT_TRUE(PageProbe::tap(kItemBox, 16));
    EXPECT_FALSE(PageProbe::isOpen(kItemBox));
    EXPECT_EQ(MessageBox_GetMessagesLen(), 0);
}

TEST_F(ItemBox, TheLayoutCarriesEveryWidgetOfItsKind) {
    // The other tests address widgets by these tags, so a layout that loses a tag or changes a
    // widget's kind is caught here by name rather than as a null pointer elsewhere.
    const struct {
        int tag;
        const char* kind;
    } widgets[] = {{2026, "Button"}, {33, "ImageView"}, {431, "Text"},    {34, "Text"},
                   {1803, "Text"},   {1804, "Text"},    {2027, "Button"}, {2132, "Text"},
                   {16, "Button"},   {23, "Text"},      {1801, "Text"}};
    qorex::UILayoutReader& reader = qorex::UILayoutReader::instance();
    // The folder has to be set before the layout is created, so that the file is read from the
    // source tree's assets.
    reader.setFolder(polis::test::sourceDir() + "/assets/layouts");
    engine::WidgetPtr root = reader.createLayout(kItemBox);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(engine::findByName(root.get(), g_UIManager_BGLayoutName), nullptr);
    for (const auto& w : widgets)
        EXPECT_EQ(PageProbe::layoutKind(kItemBox, {w.tag}), w.kind) << w.tag;
}

}  // namespace

// The box holds whatever item of the shipped table it is asked for: the item with the longest
// name and the one with the longest description read whole inside their boxes, with the box's
// buttons where a tap reaches them.
TEST_F(ItemBox, TheLongestNameAndDescriptionOfTheItemTableReadWhole) {
    auto* data = qorex::CDataManager::GetInstance();
    int longestName = 0, longestDescription = 0;
    // Lengths start at 0 and are compared with a strict greater-than, so the first of several
    // equally long texts is kept, and an empty text never becomes the longest.
    size_t nameLength = 0, descriptionLength = 0;
    for (int i = 0; i < data->GetGameDataCount(DataFileItem); ++i) {
        const qorex::CDataRow* row = data->GetGameDataByIndex(DataFileItem, i);
        const size_t name = GetGameTextChar(row->GetChar("STR_LC_T")).size();
        const size_t description = GetGameTextChar(row->GetChar("STR_LC_D")).size();
        // The comma joins both assignments into the one statement of the if, so length and ID
        // change together.
        if (name > nameLength) nameLength = name, longestName = row->GetInt("ID");
        if (description > descriptionLength)
            descriptionLength = description, longestDescription = row->GetInt("ID");
    }
    // An ID still at 0 means that no row gave a text at all, in which case the fit checks below
    // would prove nothing.
    ASSERT_NE(longestName, 0);
    ASSERT_NE(longestDescription, 0);
    // The box is not closed between the two items; the second fills the page that is already open.
    for (int id : {longestName, longestDescription}) {
        SCOPED_TRACE(id);
        MessageBoxItem_Create(id, note("confirm"), 1);
        // The texts are measured once the open movement is over.
        settle();
        ASSERT_TRUE(PageProbe::isOpen(kItemBox));
        polis::test::FitOptions read;
        read.texts = true;
        // Each misfit is added as a non-fatal failure, so one run names all widgets that do not
        // fit, for both items.
        for (const polis::test::FitFailure& f :
             polis::test::FitCheck(*PageProbe::page(kItemBox), read))
            ADD_FAILURE() << f.widget << " " << f.detail;
    }
}
