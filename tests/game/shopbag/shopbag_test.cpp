// The item bag: rows filtered by the senate's level, the get button and its price, the price
// texts, the use routing (use kinds, counts, the god change, shields), new marks and the menu
// bar's red point, the row cache; and the buy-or-use-many dialog's clamps and requests.
#include "game/shopbag/shopbag/shopbag.h"
#include "CProto.pb.h"
#include "engine/Button.h"
#include "engine/EditBox.h"
#include "engine/ImageView.h"
#include "engine/Lookup.h"
#include "engine/ScrollView.h"
#include "game/Cinematic/Cinematic_main.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MainCityBuildType.h"
#include "game/Enum/const.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using polis::test::PageProbe;

constexpr const char* kTwoButtonBox = "ui_messageBox";
using polis::test::kWaitingPage;

// The tests name item ids, prices and pages found in the shipped item and shop tables, so an edit
// to those tables can change what is expected here. BuyOrUseMore builds on the same setup.
class ShopBag : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileItem));
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileShop));
        ASSERT_TRUE(polis::test::loadShippedTable(qorex::kDataFileText, "text_en.bin",
                                                  qorex::enDataKeyType_text));
        // Level 5 lies below the 10 that item 99 needs, so that shield has no row until a test
        // raises the level.
        senate(5);
        ShopBag_InitData();
    }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    // Calling it again with another level replaces the level of the same building; the row test
    // goes from 5 to 10 this way.
    static void senate(int level) {
        account()->AddBuildingInfoScript(1, MainCity_Type_Senate, 0, level, 1, 0, 0, 0);
    }
    // Sets the held count and does not add to it: Maximums calls it with 7000 and then 12 for the
    // same item and expects a maximum of 12. It also leaves the item without a new mark, unlike a
    // rise through UpdateProItemData.
    static void own(int item, int count) { account()->AddProItemDataScript(item, count); }
    // Pages count from 1 and their lists have consecutive tags, so page 3 is EUIShopBag_FirstList
    // + 2. The result can be null, which rowItems and row check before use.
    static engine::ListView* list(int page) {
        return UI_GetListView(UI_GetPageLayerByName(kShopBagPage), EUIShopBag_FirstList - 1 + page);
    }
    // The item ids of a page's rows, in order.
    static std::vector<int> rowItems(int page) {
        // The item id is read from the use button's user int. The button carries it even while
        // hidden, as for item 59, so rows without a visible use button are found too. A missing
        // list gives the same empty result as a list without rows.
        std::vector<int> ids;
        if (!list(page)) return ids;
        for (const auto& row : list(page)->getItems())
            ids.push_back(engine::findByTag(row.get(), EUIShopBag_RowUse)->getUserInt());
        return ids;
    }
    // Gives a raw pointer to a row the list owns, or null if the item has no row. Look the row up
    // again after a refresh instead of keeping the pointer.
    static engine::Node* row(int page, int itemId) {
        if (!list(page)) return nullptr;
        for (const auto& r : list(page)->getItems()) {
            if (engine::findByTag(r.get(), EUIShopBag_RowUse)->getUserInt() == itemId)
                return r.get();
        }
        return nullptr;
    }
    static void touch(engine::Node* node) {
        auto* w = static_cast<engine::Widget*>(node);
        PageProbe::press(w);
    }
    // Decodes the use requests recorded since the last clearSentPackets, so within a test the
    // count adds up from one step to the next.
    std::vector<protocol::UseItemInfo> uses() const {
        return harness.sentAs<protocol::UseItemInfo>(USE_ITEM_REQ);
    }
    std::vector<protocol::BuyItemInfo> buys() const {
        return harness.sentAs<protocol::BuyItemInfo>(BUY_ITEM_REQ);
    }

    polis::test::Harness harness;
};

// Below 1000 the price is padded with spaces on the left to four characters, so 5 becomes three
// spaces and the digit. Zero and negative prices give an empty text, and from 1000 on the number
// formatter takes over.
TEST_F(ShopBag, PriceTexts) {
    const std::pair<int, std::string> cases[] = {{0, ""},
                                                 {-4, ""},
                                                 {5, "   5"},
                                                 {50, "  50"},
                                                 {500, " 500"},
                                                 {999, " 999"},
                                                 {1000, GetFormatNumberString(1000)},
                                                 {25000, GetFormatNumberString(25000)}};
    for (const auto& [price, text] : cases) EXPECT_EQ(ShopBag_PriceStr(price), text) << price;
    // The cases above compare with the formatter's own result, so they would also pass if it
    // returned the bare digits. This line makes sure that it does not.
    EXPECT_NE(ShopBag_PriceStr(1000), "1000");
}

// Item 13 leads page 1 although its id is higher than those after it, because being owned comes
// before the order by id.
TEST_F(ShopBag, RowsFollowTheSenateLevelAndOwnedItemsComeFirst) {
    own(13, 2);
    own(99, 1);  // the shield listed from senate level 10
    ShopBag_Open();
    ASSERT_TRUE(PageProbe::isOpen(kShopBagPage));
    // Page 1: the owned wood first, then the shop's resource items by id.
    EXPECT_EQ(rowItems(1), (std::vector<int>{13, 1, 2, 19, 25, 101, 102, 103, 104}));
    EXPECT_FALSE(PageProbe::visible(kShopBagPage, EUIShopBag_EmptyNote));

    // Page 3: the owned shield above the senate level has no row.
    ASSERT_TRUE(PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 13}));
    EXPECT_EQ(ShopBag_GetCurrentPage(), 3);
    EXPECT_EQ(rowItems(3), (std::vector<int>{96, 97}));
    EXPECT_TRUE(list(3)->isVisible());
    EXPECT_FALSE(list(1)->isVisible());

    // Level 10 itself is enough for item 99, which then leads the page as the owned item. Opening
    // lands on page 1, so page 3 has to be chosen and redrawn again.
    senate(10);
    ShopBag_Open();
    ShopBag_ChangeIndex(3);
    ShopBag_Refresh(3);
    EXPECT_EQ(rowItems(3), (std::vector<int>{99, 96, 97}));
}

TEST_F(ShopBag, APageOfItemsAboveTheSenateLevelShowsNoRowAndNoEmptyNote) {
    // A shop table of its own that sells nothing: page 3 then holds only the owned shield listed
    // from senate level 10, and the note follows the page's size, not its rows.
    ASSERT_TRUE(qorex::CDataManager::GetInstance()->LoadDataText(
        DataFileShop, "Key\tINT_ShopPrice\tShopID\tINT_InShop\tINT_ShopPage\n",
        qorex::enDateKeyType_strKey, "empty shop"));
    own(99, 1);
    ShopBag_Open();
    ASSERT_TRUE(PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 13}));
    EXPECT_EQ(ShopBag_GetCurrentPage(), 3);
    EXPECT_TRUE(rowItems(3).empty());
    EXPECT_FALSE(PageProbe::visible(kShopBagPage, EUIShopBag_EmptyNote));
    // Page 2 has neither an owned item nor one for sale, so its size is zero and the note appears.
    // Page 3 had a size of one with no row drawn, and so no note.
    ASSERT_TRUE(PageProbe::press(kShopBagPage, {EUIShopBag_TabBar, 12}));
    EXPECT_TRUE(PageProbe::visible(kShopBagPage, EUIShopBag_EmptyNote));
}

// The get button shows exactly when an item is sold and not owned. Item 59 shows that the use
// button follows a rule of its own: it stays hidden for an item this page cannot use.
TEST_F(ShopBag, GetButtonOnlyForAShopItemNotOwned) {
    struct Case {
        int item, owned, page;
        bool get, use, ownShown;
        std::string price;
    };
    const Case cases[] = {
        {1, 0, 1, true, true, false, " 100"},    // sold, none owned
        {1, 4, 1, false, true, true, ""},        // sold, owned
        {600, 3, 1, false, true, true, ""},      // not sold, owned
        {59, 0, 2, true, false, false, "  36"},  // sold, used only from the speed-up page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Clears the items of the case before. own() is then skipped for a count of 0, so "none
        // owned" means no item record at all, not a record with zero.
        account()->ClearProItemScript();
        if (c.owned > 0) own(c.item, c.owned);
        ShopBag_Open();
        ShopBag_ChangeIndex(c.page);
        ShopBag_Refresh(c.page);
        engine::Node* r = row(c.page, c.item);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(engine::findByTag(r, EUIShopBag_RowGet)->isVisible(), c.get);
        EXPECT_EQ(engine::findByTag(r, EUIShopBag_RowUse)->isVisible(), c.use);
        EXPECT_EQ(engine::findByTag(r, EUIShopBag_RowOwnCount)->isVisible(), c.ownShown);
        // The price sits inside the get button, so it is compared only where that button is shown.
        if (c.get) {
            EXPECT_EQ(PageProbe::textOf(engine::findByTag(r, EUIShopBag_RowPrice)), c.price);
        }
    }
}

// Each case names the one outcome it expects, and the checks in the loop also require the other
// outcomes to be absent. An item that both sends a request and opens the dialog would therefore
// fail.
TEST_F(ShopBag, UseRouting) {
    enum Outcome { Nothing, UseOne, Dialog, Box, GodChoice };
    struct Case {
        int item, owned;
        bool shieldUp;
        Outcome outcome;
    };
    const Case cases[] = {
        {59, 5, false, Nothing},     // use kind 0
        {98, 9, false, UseOne},      // use kind 1, whatever the count
        {1, 3, false, UseOne},       // use kind 2 with up to three owned
        {1, 4, false, Dialog},       // use kind 2 with more
        {716, 1, false, GodChoice},  // the god change, one owned
        {716, 4, false, GodChoice},  // the god change with more too: one change at a time
        {96, 1, false, UseOne},      // a shield while none is up
        {96, 1, true, Box},          // a shield while one is up asks first
        {97, 2, true, Box},         {97, 5, true, Box},  // use kind 1: one at a time
        {2, 0, false, Nothing},                          // not owned: no record, nothing
    };
    int godChoices = 0;
    // The god change is expected to run cinematic function 121. This entry takes its place, counts
    // the calls and checks the step's IsGameState value, which is the text "true" and not a bool.
    Cinematic_Function_List()[121] = [&](const CinematicStep& step) {
        EXPECT_EQ(step.GetValueStr("IsGameState"), "true");
        ++godChoices;
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        harness.clearSentPackets();
        godChoices = 0;
        account()->ClearProItemScript();
        if (c.owned > 0) own(c.item, c.owned);
        // CityStatus is a set of bits, and here either the shield's bit alone is set or none. It
        // is written for every case, so a shield from an earlier case does not carry over.
        account()->SetIntParam("CityStatus", c.shieldUp ? 1 << CITY_STATUS_SHIELD : 0);
        ShopBag_UseItem(c.item);
        const auto sent = uses();
        // Only UseOne sends at once. The dialog, the box and the god choice wait for the player,
        // so nothing may have gone out by now.
        EXPECT_EQ(sent.size(), c.outcome == UseOne ? 1u : 0u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].itemid(), c.item);
            EXPECT_EQ(sent[0].optype(), 0);
            EXPECT_EQ(sent[0].itemcnt(), 1);
        }
        EXPECT_EQ(PageProbe::isOpen(kShopBagBuyPage), c.outcome == Dialog);
        EXPECT_EQ(PageProbe::isOpen(kTwoButtonBox), c.outcome == Box);
        EXPECT_EQ(godChoices, c.outcome == GodChoice ? 1 : 0);
        EXPECT_FALSE(UI_HasPageLayer(kWaitingPage));
        // Both pages are closed whatever the outcome was; one left open would make the isOpen
        // checks of the next case see it.
        UI_ClosePageLayerByName(kShopBagBuyPage);
        UI_ClosePageLayerByName(kTwoButtonBox);
    }
}

// ShopBag_UseItem sends nothing while a shield is up; it opens the box and leaves the sending to
// Shopbag_UseShield.
TEST_F(ShopBag, TheShieldBoxSendsOnlyOnOk) {
    own(96, 1);
    account()->SetIntParam("CityStatus", 1 << CITY_STATUS_SHIELD);
    ShopBag_UseItem(96);
    ASSERT_TRUE(PageProbe::isOpen(kTwoButtonBox));
    // Cancel has no action: nothing is sent until the confirmation.
    EXPECT_TRUE(uses().empty());
    // Runs the confirmation directly instead of pressing the box's button. The call takes no
    // argument, so the id 96 in the request must have been kept by ShopBag_UseItem.
    Shopbag_UseShield();
    ASSERT_EQ(uses().size(), 1u);
    EXPECT_EQ(uses()[0].itemid(), 96);
    // Confirmed once: a second confirmation has no shield left to use.
    Shopbag_UseShield();
    EXPECT_EQ(uses().size(), 1u);
}

TEST_F(ShopBag, NewMarksShowOnceAndTheMenuBarRedPointFollows) {
    // The red point is a widget of the menu bar, not of the bag, so that page has to exist before
    // the first check.
    ASSERT_NE(UI_CreatePageLayerByFileName("ui_mainmenubar"), nullptr);
    auto redPoint = [] { return PageProbe::visible("ui_mainmenubar", {230, 232, 144}); };
    own(1, 1);
    ShopBag_CheckRedPoint();
    EXPECT_FALSE(redPoint());
    account()->UpdateProItemData(1, 3);  // a rise marks the item new
    ShopBag_CheckRedPoint();
    EXPECT_TRUE(redPoint());

    // Opening shows the new mark and also uses it up: the red point goes out at the next check,
    // while the row already drawn keeps its mark until Refresh(1) draws it again.
    ShopBag_Open();
    EXPECT_TRUE(engine::findByTag(row(1, 1), EUIShopBag_RowNewMark)->isVisible());
    ShopBag_CheckRedPoint();
    EXPECT_FALSE(redPoint());
    ShopBag_Refresh(1);
    EXPECT_FALSE(engine::findByTag(row(1, 1), EUIShopBag_RowNewMark)->isVisible());
    // The count goes from 3 to 2. Only a rise marks an item as new.
    account()->UpdateProItemData(1, 2);  // a fall is not new
    EXPECT_FALSE(account()->ShopBag_HasNewItem(1));
}

TEST_F(ShopBag, TheBackButtonHidesAndTheCacheLivesUntilClear) {
    ShopBag_Open();
    ASSERT_NE(row(1, 1), nullptr);
    // Held weakly: the test keeps nothing alive, and a freed row's address may be reused.
    const std::weak_ptr<engine::Node> first = row(1, 1)->weak_from_this();
    // The back button hides the page and keeps the rows, which is why the check further down finds
    // the very same node in the list after reopening.
    ASSERT_TRUE(PageProbe::press(kShopBagPage, {EUIShopBag_BackNode, EUIShopBag_Back}));
    EXPECT_FALSE(PageProbe::visible(kShopBagPage, EUIShopBag_Title));
    // A page change while hidden still counts; the next opening is on page 1 again.
    ShopBag_ChangeIndex(3);
    ShopBag_Open();
    EXPECT_EQ(ShopBag_GetCurrentPage(), 1);
    EXPECT_TRUE(PageProbe::visible(kShopBagPage, EUIShopBag_Title));
    EXPECT_EQ(row(1, 1), first.lock().get());

    // The page is closed before the cache is cleared, and after both steps no owner of the row may
    // be left. Opening once more must then build new rows.
    UI_CloseAllPageLayerByZOrder(enZorderUI, true);
    ShopBag_Clear();
    EXPECT_TRUE(first.expired());
    ShopBag_Open();
    EXPECT_NE(row(1, 1), nullptr);
}

// ---- The buy-or-use-many dialog

class BuyOrUseMore : public ShopBag {
  protected:
    // The text replaces what the field holds: "42" typed after a field showing 99 gives 42. The
    // dialog must be open, as the field is used without a null check.
    static void type(const std::string& text) {
        auto* field =
            static_cast<engine::EditBox*>(PageProbe::widget(kShopBagBuyPage, EUIShopBagBuy_Field));
        field->typeText(text);
    }
    // A failed ASSERT inside a helper returns from the helper alone, so the test records the
    // failure and carries on with its next line.
    static void press(int tag) { ASSERT_TRUE(PageProbe::press(kShopBagBuyPage, tag)); }
};

// Buying is capped at 99 whatever is owned. Using is capped at the owned count and at 5000, so
// 7000 owned gives 5000 and 12 gives 12. The count starts at 1 on each opening.
TEST_F(BuyOrUseMore, Maximums) {
    const struct {
        int owned;
        bool buy;
        int max;
    } cases[] = {{0, true, 99}, {7000, false, 5000}, {12, false, 12}, {7000, true, 99}};
    for (const auto& c : cases) {
        own(1, c.owned);
        ShopBag_BuyOrUseMoreOpen(1, c.buy);
        ASSERT_TRUE(PageProbe::isOpen(kShopBagBuyPage));
        EXPECT_EQ(ShopBag_BuyOrUseMoreMax(), c.max);
        EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 1);
        EXPECT_EQ(PageProbe::visible(kShopBagBuyPage, EUIShopBagBuy_Get), c.buy);
        EXPECT_EQ(PageProbe::visible(kShopBagBuyPage, EUIShopBagBuy_Ok), !c.buy);
        press(EUIShopBagBuy_Close);
        EXPECT_FALSE(PageProbe::isOpen(kShopBagBuyPage));
    }
    // No item row, or in buy mode no shop row: nothing opens.
    ShopBag_BuyOrUseMoreOpen(4242, false);
    ShopBag_BuyOrUseMoreOpen(600, true);
    EXPECT_FALSE(PageProbe::isOpen(kShopBagBuyPage));
    EXPECT_TRUE(buys().empty());
    EXPECT_TRUE(uses().empty());
}

// Item 1 is owned 12 times, yet the range is 1 to 99, because the dialog is in buy mode. Text that
// is no number counts as 1, a fraction is cut off ("7.9" gives 7), and the field is rewritten with
// the count that was accepted.
TEST_F(BuyOrUseMore, TypedCountsAndButtonsStayWithinTheRange) {
    own(1, 12);
    ShopBag_BuyOrUseMoreOpen(1, true);
    const std::pair<std::string, int> typed[] = {{"0", 1},    {"-3", 1},  {"ab", 1}, {"", 1},
                                                 {"500", 99}, {"42", 42}, {"7.9", 7}};
    for (const auto& [text, count] : typed) {
        type(text);
        EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), count) << text;
        EXPECT_EQ(PageProbe::text(kShopBagBuyPage, EUIShopBagBuy_Field), std::to_string(count));
    }
    // At either end of the range a further press leaves the count where it is, so 99 stays 99 and
    // 1 stays 1.
    type("99");
    press(EUIShopBagBuy_Plus);
    EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 99);
    type("1");
    press(EUIShopBagBuy_Minus);
    EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 1);
    press(EUIShopBagBuy_Plus);
    press(EUIShopBagBuy_Plus);
    EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 3);
    // 3 x 100 diamonds, padded; 20 x 100 through the number formatter.
    EXPECT_EQ(PageProbe::text(kShopBagBuyPage, {EUIShopBagBuy_Get, EUIShopBagBuy_Price}), " 300");
    auto* slider =
        static_cast<engine::Slider*>(PageProbe::widget(kShopBagBuyPage, EUIShopBagBuy_Slider));
    // The buttons move the slider as well, and dragging it changes the count and the price in
    // turn, so the controls have to stay in step in both directions.
    EXPECT_EQ(slider->getPercent(), 3);
    slider->dragTo(20);
    EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 20);
    EXPECT_EQ(PageProbe::text(kShopBagBuyPage, {EUIShopBagBuy_Get, EUIShopBagBuy_Price}),
              GetFormatNumberString(2000));
    // The slider's low end stands for one: a count of nothing is never shown or left to a dead OK.
    slider->dragTo(0);
    EXPECT_EQ(ShopBag_BuyOrUseMoreCount(), 1);
    EXPECT_EQ(slider->getPercent(), 1);
    EXPECT_EQ(PageProbe::text(kShopBagBuyPage, EUIShopBagBuy_Field), "1");
    press(EUIShopBagBuy_Get);
    ASSERT_EQ(buys().size(), 1u);
    EXPECT_EQ(buys()[0].cnt(), 1);
}

// A buy puts up the waiting page and a use does not, while both close the dialog. The use asks for
// 12, exactly the owned count, to show that the upper limit itself is allowed.
TEST_F(BuyOrUseMore, TheTwoRequests) {
    own(1, 12);
    ShopBag_BuyOrUseMoreOpen(1, true);
    type("7");
    press(EUIShopBagBuy_Get);
    ASSERT_EQ(buys().size(), 1u);
    EXPECT_EQ(buys()[0].itemid(), 1);
    EXPECT_EQ(buys()[0].operation(), 0);
    EXPECT_EQ(buys()[0].discountid(), 0);
    EXPECT_EQ(buys()[0].cnt(), 7);
    EXPECT_TRUE(UI_HasPageLayer(kWaitingPage));
    EXPECT_FALSE(PageProbe::isOpen(kShopBagBuyPage));
    // Takes down the waiting page left by the buy; otherwise the check after the use would find it
    // and fail.
    UI_ClosePageLayerByName(kWaitingPage);

    ShopBag_BuyOrUseMoreOpen(1, false);
    type("12");
    press(EUIShopBagBuy_Ok);
    ASSERT_EQ(uses().size(), 1u);
    EXPECT_EQ(uses()[0].itemid(), 1);
    EXPECT_EQ(uses()[0].optype(), 0);
    EXPECT_EQ(uses()[0].itemcnt(), 12);
    EXPECT_FALSE(UI_HasPageLayer(kWaitingPage));
    EXPECT_FALSE(PageProbe::isOpen(kShopBagBuyPage));
}

TEST(ShopBagLayout, Kinds) {
    std::vector<polis::test::PageTag> bag = {
        {{EUIShopBag_BackNode, EUIShopBag_Back}, "Button"},
        {{EUIShopBag_DiamondShop}, "Button"},
        {{EUIShopBag_Title}, "Text"},
        {{EUIShopBag_Diamonds}, "Text"},
        {{EUIShopBag_EmptyNote}, "Text"},
        {{EUIShopBag_FirstList}, "ListView"},
        {{EUIShopBag_RowTemplate}, "Layout"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowIcon}, "ImageView"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowCaption}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowName}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowDesc}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowUse}, "Button"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowUse, EUIShopBag_RowUseLabel}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowGet}, "Button"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowGet, EUIShopBag_RowPrice}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowOwnLabel}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowOwnCount}, "Text"},
        {{EUIShopBag_RowTemplate, EUIShopBag_RowNewMark}, "ImageView"},
    };
    // A tab's parts share its page number: for page 3 the button is 13, the text 23 and the images
    // 3 and 33. The tests above press tabs by these button tags.
    for (int i = 1; i <= K_MAX_PAGEINDEX; ++i) {
        bag.push_back({{EUIShopBag_TabBar, 10 + i}, "Button"});
        bag.push_back({{EUIShopBag_TabBar, 20 + i}, "Text"});
        bag.push_back({{EUIShopBag_TabBar, i}, "ImageView"});
        bag.push_back({{EUIShopBag_TabBar, 30 + i}, "ImageView"});
    }
    PageProbe::expectLayoutKinds(kShopBagPage, bag);
    // The Slider and EditBox entries matter most to the dialog tests, which cast those two widgets
    // without a check.
    PageProbe::expectLayoutKinds(kShopBagBuyPage,
                                 {{{EUIShopBagBuy_Icon}, "ImageView"},
                                  {{EUIShopBagBuy_Name}, "Text"},
                                  {{EUIShopBagBuy_OwnLabel}, "Text"},
                                  {{EUIShopBagBuy_OwnCount}, "Text"},
                                  {{EUIShopBagBuy_Title}, "Text"},
                                  {{EUIShopBagBuy_Get}, "Button"},
                                  {{EUIShopBagBuy_Get, EUIShopBagBuy_GetLabel}, "Text"},
                                  {{EUIShopBagBuy_Get, EUIShopBagBuy_Price}, "Text"},
                                  {{EUIShopBagBuy_Ok}, "Button"},
                                  {{EUIShopBagBuy_Ok, EUIShopBagBuy_OkLabel}, "Text"},
                                  {{EUIShopBagBuy_Slider}, "Slider"},
                                  {{EUIShopBagBuy_Field}, "EditBox"},
                                  {{EUIShopBagBuy_Plus}, "Button"},
                                  {{EUIShopBagBuy_Minus}, "Button"},
                                  {{EUIShopBagBuy_Close}, "Button"}});
}

}  // namespace
