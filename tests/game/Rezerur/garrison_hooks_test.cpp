// The garrison's march hooks: while the garrison page is open, the player's own reinforcement of
// the royal city or recall from it starting, and a listed reinforcement arriving, ask the server
// again; anything else, or a closed page, asks nothing.
#include "CProto.pb.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/const.h"
#include "game/Rezerur/Rezerur_Garrison.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CAccountData.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

namespace {

using polis::test::PageProbe;

class GarrisonHooks : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 1001;

    void SetUp() override {
        PageProbe::freshScreen();
        qorex::CAccountData::GetInstance()->SetInt64Param("ID", kMe);
        qorex::CAccountData::GetInstance()->SetIntParam("LocationServerID", 7);
    }
    // The garrison requests sent since the last call, each checked for its server.
    int asked() {
        int count = 0;
        for (const qorex::Packet& p : harness.sentPackets()) {
            if (p.command != MONUMENT_TROOP_REQ) continue;
            protocol::MonumentReqInfo request;
            EXPECT_TRUE(request.ParseFromString(p.body));
            EXPECT_EQ(request.serverid(), 7);
            ++count;
        }
        harness.clearSentPackets();
        return count;
    }
    static void openPage() {
        ASSERT_NE(UI_CreatePageLayerByFileName(kRezerurGarrisonPage), nullptr);
    }

    polis::test::Harness harness;
};

TEST_F(GarrisonHooks, MarchStartAsksOnlyForOwnRoyalCityMarchesWhileOpen) {
    struct Case {
        int64_t user;
        int type, subType;
        int asks;
    };
    const Case cases[] = {
        {kMe, MARCH_REINFORCE, MARCH_SUBTYPE_REINFORCE_MONUMENT, 1},
        {kMe, MARCH_OCCUPY_BACK, OCCUPY_MONUMENT_MARCH, 1},
        {kMe, MARCH_REINFORCE, OCCUPY_MONUMENT_MARCH, 0},
        {kMe, MARCH_OCCUPY_BACK, MARCH_SUBTYPE_REINFORCE_MONUMENT, 0},
        {kMe, MARCH_OCCUPY, OCCUPY_MONUMENT_MARCH, 0},
        {kMe + 1, MARCH_REINFORCE, MARCH_SUBTYPE_REINFORCE_MONUMENT, 0},
        {0, MARCH_REINFORCE, MARCH_SUBTYPE_REINFORCE_MONUMENT, 0},
    };
    // Closed: nothing, even for the player's own reinforcement.
    Rezerur_Garrison_MarchBeginSendGarrsionMsg(kMe, MARCH_REINFORCE,
                                               MARCH_SUBTYPE_REINFORCE_MONUMENT);
    EXPECT_EQ(asked(), 0);
    openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.type << " " << c.subType);
        // Reached by name, as the march notices call it.
        script::Registry::instance().call<void(int64_t, int, int)>(
            "Rezerur_Garrison_MarchBeginSendGarrsionMsg", c.user, c.type, c.subType);
        EXPECT_EQ(asked(), c.asks);
    }
}

TEST_F(GarrisonHooks, ArrivalAsksOnlyForAListedReinforcementWhileOpen) {
    openPage();
    script::Registry::instance().call<void(int)>("Rezerur_Garrison_MarchCompleteSendGarrsionMsg",
                                                 55);
    EXPECT_EQ(asked(), 0);  // no answer kept yet

    protocol::MonumentTroopInfo info;
    info.add_userreinlist()->set_marchid(55);
    info.add_userreinlist()->set_marchid(60);
    Rezerur_Garrison_SetGarrsionInfo(info);
    for (auto [march, asks] : {std::pair{60, 1}, std::pair{56, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(march);
        Rezerur_Garrison_MarchCompleteSendGarrsionMsg(march);
        EXPECT_EQ(asked(), asks);
    }
    UI_ClosePageLayerByName(kRezerurGarrisonPage);
    harness.runFrames(20);
    Rezerur_Garrison_MarchCompleteSendGarrsionMsg(55);
    EXPECT_EQ(asked(), 0);
    ASSERT_NE(Rezerur_Garrison_GetGarrsionInfo(), nullptr);  // closing keeps the answer
}

}  // namespace
