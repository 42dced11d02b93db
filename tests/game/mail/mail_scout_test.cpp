// The scout, common and forced-relocation report pages: the item chosen by kind and result, the
// resource cells, the troop sections with their titles, "~" totals and two kinds per row, the
// failed and being-scouted texts, the common page's substitutions, and the shared layout.
#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Common.h"
#include "game/ui/mail/Mail_Combat_List_Detail_ForceRelocate.h"
#include "game/ui/mail/Mail_Combat_List_Detail_Scout.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "game/ui/mail/Mail_SetData.h"
#include "qorex/CDataManager.h"
#include "tests/game/mail/MailTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace polis::test {
namespace {

void addTroops(google::protobuf::RepeatedPtrField<protocol::ProArmyInfo>* list,
               std::initializer_list<std::pair<int, int>> entries) {
    for (auto [type, count] : entries) {
        protocol::ProArmyInfo* a = list->Add();
        a->set_armytype(type);
        a->set_armycount(count);
    }
}

protocol::OneMail makeScout(int64_t id, int result, int failType) {
    protocol::OneMail m = makeMail(id, REPORT_PLAYER_SCOUT);
    protocol::ScoutReportBase* b =
        m.mutable_content()->mutable_comreport()->mutable_scout()->mutable_baseinfo();
    b->set_name("Kastor");
    b->set_result(result);
    b->set_failtype(failType);
    b->mutable_pos()->set_xpos(12);
    b->mutable_pos()->set_ypos(345);
    return m;
}

class MailScout : public ::testing::Test {
  protected:
    void SetUp() override {
        qorex::CDataManager* data = qorex::CDataManager::GetInstance();
        ASSERT_TRUE(data->LoadDataText(
            qorex::kDataFileText,
            "Key\tText\nLC_MAIL_Mail_scout_DefenseTroop\tDefence\n"
            "LC_MAIL_Mail_scout_ReinforcingTroops\tUnderReinforcing\n"
            "LC_MAIL_Mail_scout_RallyTroops\tUnderRally\nLC_BUILD_Tower_detail6\t???\n"
            "LC_MAIL_Mail_investigation_4\tNot obtained\nLC_MAIL_Scout_Fail\tShield on [p1]\n"
            "LC_MAIL_Scout_Fail2\tAnti-scout at [p1]\nLC_MAIL_Mail_scout_suc_detail\tScouted by\n"
            "LC_MAIL_Scout_Anti_tips\tStopped\nLC_MAIL_Mail_teleport_2\tMoved by [p1]\n"
            "K_TITLE\tSiege of [p1] by [p2]\nK_BODY\t[p1] fell\nK_KEY\tTranslated\n",
            qorex::enDataKeyType_text, "text_en.bin"));
        ASSERT_TRUE(data->LoadDataText(DataFileWarriorData,
                                       "ID\tINT_AtkType\tINT_Level\tIcon\n1\t1\t1\ti1.png\n"
                                       "2\t2\t1\ta1.png\n3\t3\t2\tc2.png\n",
                                       qorex::enDateKeyType_oneKey, "warriors"));
    }
    static engine::ListView* list() {
        return UI_GetListView(PageProbe::page(kMailScoutPage), kMailScoutList);
    }
    static engine::Node* item() {
        engine::ListView* l = list();
        return l && l->getItems().size() == 1 ? l->getItem(0) : nullptr;
    }
    static std::string textIn(const engine::Node* parent, int tag) {
        return PageProbe::textOf(UI_GetNode(parent, tag));
    }
    // The troop list's rows: a title row as "name|number", a troop row as "n1,n2" with "-" for
    // a hidden cell, the not-obtained row as its text.
    static std::vector<std::string> troopRows() {
        std::vector<std::string> rows;
        engine::ListView* troops = UI_GetListView(item(), kMailScoutTroopList);
        if (!troops) return rows;
        for (size_t i = 0; i < troops->getItems().size(); ++i) {
            engine::Node* r = troops->getItem(static_cast<int>(i));
            auto cell = [r](int icon, int number) {
                return UI_GetNode(r, icon)->isVisible() ? textIn(r, number) : std::string("-");
            };
            if (UI_GetNode(r, kMailScoutArmyName))
                rows.push_back(textIn(r, kMailScoutArmyName) + "|" +
                               textIn(r, kMailScoutArmyNumber));
            else if (UI_GetNode(r, kMailScoutCell1Icon))
                rows.push_back(cell(kMailScoutCell1Icon, kMailScoutCell1Number) + "," +
                               cell(kMailScoutCell2Icon, kMailScoutCell2Number));
            else
                rows.push_back(textIn(r, kMailScoutCannotGetText));
        }
        return rows;
    }
    static void cacheAndOpen(const protocol::OneMail& m) {
        Mail_GetMailInfo()->AddMailDetailInfo(m.baseinfo().mailid(), Mail_SetData_BuildFull(m));
        Mail_Combat_List_Detail_Scout_OpenPage(m.baseinfo().mailid(), COMBAT_REPORT);
        ASSERT_TRUE(PageProbe::isOpen(kMailScoutPage));
    }
    Harness harness;
};

TEST_F(MailScout, TroopSectionsTitlesTotalsAndPairs) {
    struct Case {
        const char* what;
        bool exact, canGet;
        std::initializer_list<std::pair<int, int>> defence, rally, reinforce;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"exact, an odd count leaves the second cell hidden",
         true,
         true,
         {{0, 700}, {1, 500}, {2, 200}, {3, 0}},
         {},
         {},
         {"Defence|700", "500,200", "???,-"}},
        {"approximate: every number and total with ~, a withheld count without",
         false,
         true,
         {{1, 500}, {0, 500}},
         {{2, 0}, {0, 40}},
         {{3, 9}},
         {"Defence|~500", "~500,-", "UnderReinforcing|~40", "???,-", "UnderRally|", "~9,-"}},
        {"nothing found", true, true, {}, {}, {}, {"Defence|~0"}},
        {"not obtained", true, false, {{1, 500}}, {}, {}, {"Defence|", "Not obtained"}},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        protocol::OneMail m = makeScout(id++, SCOUT_SUCC, 0);
        protocol::ScoutReportDetail* d = m.mutable_content()->mutable_comreport()->mutable_scout();
        d->set_isexact(c.exact);
        d->set_canget(c.canGet);
        addTroops(d->mutable_troops(), c.defence);
        addTroops(d->mutable_rallytroops(), c.rally);
        addTroops(d->mutable_reinfortroops(), c.reinforce);
        cacheAndOpen(m);
        ASSERT_NE(item(), nullptr);
        // A title row that no total sets keeps the template's text: the layout's is empty.
        EXPECT_EQ(troopRows(), c.rows);
    }
}

TEST_F(MailScout, ResourceCellsTargetAndTile) {
    protocol::OneMail m = makeScout(1, SCOUT_SUCC, 0);
    protocol::ScoutReportDetail* d = m.mutable_content()->mutable_comreport()->mutable_scout();
    d->mutable_baseinfo()->mutable_alliance()->set_abbr("ABC");
    for (auto [type, amount] : {std::pair{RES_WOOD, 1}, {3, 99}, {RES_FOOD, 7}, {RES_WOOD, 42}}) {
        protocol::SimpleRes* r = d->add_resinfo();
        r->set_type(type);
        r->set_amount(amount);
    }
    cacheAndOpen(m);
    engine::Node* top = UI_GetNode(item(), kMailScoutTop);
    EXPECT_EQ(textIn(top, kMailScoutFood), "7");
    EXPECT_EQ(textIn(top, kMailScoutWood), "42");  // a later entry overwrites
    EXPECT_EQ(textIn(top, kMailScoutIron), "0");
    EXPECT_EQ(textIn(top, kMailScoutCoin), "0");
    EXPECT_EQ(textIn(top, kMailScoutName), "(ABC)Kastor");
    EXPECT_EQ(textIn(top, kMailScoutPos), "X:12 Y:345");
    auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(top, kMailScoutGoTo));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getUserInt(), 12);
    EXPECT_EQ(go->getUserInt64(), 345);
    // The top block stands right above the troop list.
    engine::Node* troops = UI_GetNode(item(), kMailScoutTroopList);
    EXPECT_EQ(top->getPositionY(), troops->getContentSize().height);
    EXPECT_EQ(item()->getContentSize().height,
              troops->getContentSize().height + top->getContentSize().height);
}

TEST_F(MailScout, FailedAndBeingScoutedTexts) {
    struct Case {
        int kind, result, failType;
        std::string info;
    };
    const Case cases[] = {
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_SHIELD, "Shield on Kastor"},
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_ANTISCOUT, "Anti-scout at Kastor"},
        {REPORT_PLAYER_SCOUT, SCOUT_FAIL, 7, ""},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_ANTISCOUT,
         "Scouted by\nKastor\nStopped"},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_FAIL, SCOUT_FAILURE_SHIELD, "Scouted by\nKastor"},
        {REPORT_PLAYER_BE_SCOUT, SCOUT_SUCC, 0, "Scouted by\nKastor"},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        protocol::OneMail m = makeMail(id++, c.kind);
        protocol::CombatReport* report = m.mutable_content()->mutable_comreport();
        protocol::ScoutReportBase* b = c.kind == REPORT_PLAYER_SCOUT
                                           ? report->mutable_scout()->mutable_baseinfo()
                                           : report->mutable_bescout()->mutable_baseinfo();
        b->set_name("Kastor");
        b->set_result(c.result);
        b->set_failtype(c.failType);
        cacheAndOpen(m);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(textIn(item(), kMailBlockInfo), c.info);
    }
}

TEST_F(MailScout, OtherKindsOpenEmptyAndNothingCachedOpensNothing) {
    protocol::OneMail m = makeMail(5, REPORT_PLAYER_BATTLE);
    Mail_GetMailInfo()->AddMailDetailInfo(5, Mail_SetData_BuildFull(m));
    Mail_Combat_List_Detail_Scout_OpenPage(5, COMBAT_REPORT);
    ASSERT_TRUE(PageProbe::isOpen(kMailScoutPage));
    EXPECT_TRUE(list()->getItems().empty());
    PageProbe::press(kMailScoutPage, {kMailScoutTopBar, kMailScoutBack});
    EXPECT_FALSE(PageProbe::isOpen(kMailScoutPage));
    Mail_Combat_List_Detail_Scout_OpenPage(6, COMBAT_REPORT);
    Mail_Combat_List_Detail_Common_OpenPage(6);
    Mail_Combat_List_Detail_ForceRelocate_OpenPage(6);
    EXPECT_FALSE(PageProbe::isOpen(kMailScoutPage));
}

TEST_F(MailScout, CommonReportFillsItsPlaceholdersWithPlainValues) {
    struct Case {
        std::string title;
        std::vector<std::string> titleParams, contentParams;
        std::string shownTitle, shownBody;
    };
    const Case cases[] = {
        {"K_TITLE", {"Ios", "K_KEY", "extra"}, {"Ios"}, "Siege of Ios by K_KEY", "Ios fell"},
        {"K_TITLE", {}, {}, "Siege of [p1] by [p2]", "[p1] fell"},
        {"K_MISSING", {"x"}, {}, "", "[p1] fell"},
    };
    int64_t id = 1;
    for (const Case& c : cases) {
        protocol::OneMail m = makeMail(id, REPORT_PLAYER_COMMON_COMBAT);
        protocol::CommonCombatDetail* d =
            m.mutable_content()->mutable_comreport()->mutable_common();
        d->set_title(c.title);
        d->set_content("K_BODY");
        for (const std::string& p : c.titleParams) d->add_titlepara(p);
        for (const std::string& p : c.contentParams) d->add_contentpara(p);
        Mail_GetMailInfo()->AddMailDetailInfo(id, Mail_SetData_BuildFull(m));
        Mail_Combat_List_Detail_Common_OpenPage(id++);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(PageProbe::text(kMailScoutPage, kMailScoutTitle), c.shownTitle);
        EXPECT_EQ(textIn(item(), kMailBlockTitle), c.shownTitle);
        EXPECT_EQ(textIn(item(), kMailBlockInfo), c.shownBody);
    }
}

TEST_F(MailScout, RelocationNamesTheAttackerAndGoesToHisTile) {
    for (const std::string abbr : {"", "ABC"}) {
        protocol::OneMail m = makeMail(9, REPORT_PLAYER_FORCE_RELOCATE);
        protocol::ForceRelocateReport* f =
            m.mutable_content()->mutable_comreport()->mutable_forcerelocate();
        f->set_name("Kastor");
        f->mutable_alliance()->set_abbr(abbr);
        f->mutable_attackerpos()->set_xpos(70);
        f->mutable_attackerpos()->set_ypos(80);
        Mail_GetMailInfo()->AddMailDetailInfo(9, Mail_SetData_BuildFull(m));
        Mail_Combat_List_Detail_ForceRelocate_OpenPage(9);
        ASSERT_NE(item(), nullptr);
        EXPECT_EQ(textIn(item(), kMailBlockInfo),
                  abbr.empty() ? "Moved by Kastor" : "Moved by (ABC)Kastor");
        auto* go = dynamic_cast<engine::Widget*>(UI_GetNode(item(), kMailBlockGoTo));
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->getUserInt(), 70);
        EXPECT_EQ(go->getUserInt64(), 80);
    }
}

TEST_F(MailScout, LayoutHoldsItsTags) {
    PageProbe::expectLayoutKinds(
        kMailScoutPage, {{{kMailScoutTitle}, "Text"},
                         {{kMailScoutTopBar, kMailScoutBack}, "Button"},
                         {{kMailScoutList}, "ListView"},
                         {{kMailScoutItem, kMailScoutTroopList}, "ListView"},
                         {{kMailScoutItem, kMailScoutBackImage}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutItemTitle}, "Text"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutGoTo}, "Button"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutPicture}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutFoodIcon}, "ImageView"},
                         {{kMailScoutItem, kMailScoutTop, kMailScoutCoin}, "Text"},
                         {{kMailScoutArmyTitle, kMailScoutArmyNumber}, "Text"},
                         {{kMailScoutArmyRow, kMailScoutCell2Star}, "ImageView"},
                         {{kMailScoutArmyRow, kMailScoutCell1Number}, "Text"},
                         {{kMailScoutCannotGet, kMailScoutCannotGetText}, "Text"},
                         {{kMailScoutBlockItem, kMailBlockGoTo}, "Button"},
                         {{kMailScoutBlockItem, kMailBlockInfo}, "Text"},
                         {{kMailScoutBlockItem, kMailBlockHeading}, "Text"}});
}

}  // namespace
}  // namespace polis::test
