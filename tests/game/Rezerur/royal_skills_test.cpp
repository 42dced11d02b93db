// The president's skills: the id conversion and castability, the effects of each status for a
// notice and for a replay on entering the map, the strike's hit burning the land of the clipped
// square but the holder's, the finish, the skills listed by alliance and the pending-strike page.
#include "engine/Particles.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "game/Rezerur/Rezerur_Msg.h"
#include "game/Rezerur/Rezerur_SkillEffect.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CActorManger.h"
#include "qorex/CTimedWidgets.h"
#include "script/Registry.h"
#include "tests/game/Rezerur/RoyalFixture.h"

#include <climits>
#include <set>
#include <tuple>

namespace {

using polis::test::PageProbe;

// Builds a skill record as the server would send it. The releasing server is always 12, so the
// effect tag of skill 1 is 10012; tests of other servers overwrite the field afterwards.
protocol::PresidentSkill skill(int id, int status, int x = 0, int y = 0, int alliance = 0) {
    protocol::PresidentSkill s;
    s.set_skillid(id);
    s.set_status(status);
    s.mutable_pos()->mutable_pos()->set_xpos(x);
    s.mutable_pos()->mutable_pos()->set_ypos(y);
    s.set_targetalliance(alliance);
    s.set_releaseserverid(12);
    return s;
}

// Drives the skill code in two ways: notice() stores a record and plays it, while storing records
// alone leaves them to be replayed when the map is entered. Results are read from the particle
// list, the royal building's effect names, the scorch count and the packets sent.
class RoyalSkills : public polis::test::RoyalFixture {
  protected:
    // Puts the royal building on the map at tile (511, 511). The charge and focus effects are read
    // from the building returned here, while markers and strikes are in the particle list.
    qorex::CWildMapBuilding* royal() {
        qorex::WildTileRecord r;
        r.actorType = qorex::enActorType_WildRoyalBuilding;
        r.tileX = r.tileY = 511;
        return qorex::CActorManger::GetInstance()->AddWildMapBuilding(r);
    }
    // Counts the listed particles by effect file, whatever their skill. Two skills striking at
    // once both count, so telling them apart needs the tag.
    size_t particles(std::string_view file) {
        size_t n = 0;
        for (const auto& p : Rezerur_SkillGetParticles()) n += p.effect->getFile() == file;
        return n;
    }
    // Returns the view requests sent since the packets were last cleared, then clears every sent
    // packet, not just these. Packets of another kind must be read before this is called.
    std::vector<protocol::GridViewReq> views() {
        auto out = sent<protocol::GridViewReq>(GRID_VIEW_REQ);
        harness.clearSentPackets();
        return out;
    }
    // Stores the record before playing it, because the effects also depend on the other records:
    // the building's focus, for one, stays while another strike is pending.
    void notice(const protocol::PresidentSkill& s) {
        Rezerur_SkillSetPresidentSkillInfo(s);
        Rezerur_SkillExcuteSingleSkill(s, EXCUTE_PRESIDENT_SKILL_BY_NOTICE);
    }
};

TEST_F(RoyalSkills, ConversionAndCastability) {
    // With no records stored, skill 1 stands for itself.
    EXPECT_EQ(Rezerur_SkillGetConvertSkillId(1), 1);
    Rezerur_SkillSetPresidentSkillInfo(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE));
    Rezerur_SkillSetPresidentSkillInfo(skill(7, MOUNUMENT_SKILL_STATUS_NORMAL));
    // Skill 1 is pending and 7 is idle, so a request for 1 is turned into 7.
    EXPECT_EQ(Rezerur_SkillGetConvertSkillId(1), 7);
    // Skill 8 has no record yet at this point, and it cannot be used.
    EXPECT_FALSE(Rezerur_SkillGetGodPenaltySkillIdCanUse(8));
    Rezerur_SkillSetPresidentSkillInfo(skill(7, MOUNUMENT_SKILL_STATUS_RELEASE));
    Rezerur_SkillSetPresidentSkillInfo(skill(8, MOUNUMENT_SKILL_STATUS_RELEASE));
    // Now 1, 7 and 8 are all pending. With no idle one to turn to, the conversion gives back 1.
    EXPECT_EQ(Rezerur_SkillGetConvertSkillId(1), 1);
    // Only id 1 is ever converted; 7 and 8 stay themselves even while pending.
    for (int id = 2; id <= 8; ++id) EXPECT_EQ(Rezerur_SkillGetConvertSkillId(id), id);
    // Four records were stored, two of them for skill 7; the later one replaced the earlier.
    EXPECT_EQ(Rezerur_SkillGetPresidentSkillInfo().size(), 3u);  // one record per id
    EXPECT_TRUE(Rezerur_CheckHasProcessingGodPenaltySkill());
    // Tags carry the skill and the releasing server; a pair the tag cannot carry has none.
    struct Tag {
        int skill, server, tag;
    };
    // A tag is skill * 10000 + server, so 7 and 12 give 70012. Server 10'000 would give 80000,
    // which reads back as skill 8 from server 0, and is refused with tag 0. Skill 214'746 still
    // fits an int with server 9999. Skill 214'748 is refused even with server 0: 2'147'480'000
    // would fit, but with server 9999 the sum would pass INT_MAX.
    for (const Tag t : {Tag{7, 12, 70012}, Tag{7, 0, 70000}, Tag{7, 9999, 79999}, Tag{7, 10'000, 0},
                        Tag{7, -1, 0}, Tag{7, INT_MAX - 10, 0}, Tag{214'746, 9999, 2'147'469'999},
                        Tag{214'748, 0, 0}, Tag{-1, 5, 0}}) {
        EXPECT_EQ(Rezerur_SkillEffectTag(t.skill, t.server), t.tag) << t.skill << "/" << t.server;
        // Tag 0 means no tag, so there is no skill or server to read back from it.
        if (t.tag == 0) continue;
        EXPECT_EQ(Rezerur_SkillTagSkillId(t.tag), t.skill);
        EXPECT_EQ(Rezerur_SkillTagServerId(t.tag), t.server);
    }
}

TEST_F(RoyalSkills, ASkillFromAServerIdOutsideTheTagsRangeIsNotPlayed) {
    royal();
    // The first id past the range, a negative one, and one so large that adding skill 1's 10000
    // would overflow an int.
    for (const int server : {10'000, -3, INT_MAX - 10}) {
        protocol::PresidentSkill s = skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 40, 50);
        s.set_releaseserverid(server);
        notice(s);
        EXPECT_EQ(particles(kGodPenaltyTarget), 0u) << server;
    }
    // The same skill, status and tile from server 12 do play, so it was the server id alone that
    // stopped the others.
    notice(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 40, 50));
    EXPECT_EQ(particles(kGodPenaltyTarget), 1u);
}

TEST_F(RoyalSkills, TilesArePackedClippedToTheMap) {
    struct Case {
        int x, y, packed;
    };
    // A tile is packed as y * 1024 + x after each axis is clipped to 0..1023 by itself: (40, 50)
    // gives 51240, and (5, 3'000'000) gives 1023 * 1024 + 5 = 1047557. Unclipped, 3'000'000 * 1024
    // would overflow an int.
    for (const Case c : {Case{40, 50, 50 * 1024 + 40}, Case{1023, 1023, 1023 * 1024 + 1023},
                         Case{5, 3'000'000, 1023 * 1024 + 5}, Case{-7, INT_MAX, 1023 * 1024},
                         Case{INT_MIN, -1, 0}}) {
        // A skill whose marker is already shown gets no second one, so without this the first
        // case's particle would stay and its tile would be read for every later case.
        Rezerur_SkillClearPresidentSkillParticleEffect();
        notice(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, c.x, c.y));
        ASSERT_EQ(Rezerur_SkillGetParticles().size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(Rezerur_SkillGetParticles()[0].packedTile, c.packed) << c.x << "," << c.y;
    }
}

TEST_F(RoyalSkills, AStrikeThroughItsStatuses) {
    qorex::CWildMapBuilding* building = royal();
    notice(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 40, 50));
    notice(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 40, 50));  // no second marker
    EXPECT_EQ(particles(kGodPenaltyTarget), 1u);
    // Skill 1 from server 12: 1 * 10000 + 12.
    EXPECT_EQ(Rezerur_SkillGetParticles()[0].tag, 10012);
    EXPECT_EQ(building->GetGodPenaltyPrepareEffect(), kGodPenaltyCharge);
    // A second strike goes pending beside the first. Both share the one building, so its focus
    // must outlast skill 1 and end only with the last of the two.
    notice(skill(7, MOUNUMENT_SKILL_STATUS_RELEASE, 41, 50));
    notice(skill(1, MOUNUMENT_SKILL_STATUS_ANIMATION, 40, 50));
    // The ANIMATION status swaps the building's effects: the focus comes on and the charge that
    // was set at RELEASE goes.
    EXPECT_EQ(building->GetGodPenaltyEffect(), kGodPenaltyFocus);
    EXPECT_EQ(building->GetGodPenaltyPrepareEffect(), "");
    notice(skill(1, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 40, 50));
    notice(skill(1, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 40, 50));  // no second strike
    EXPECT_EQ(particles(kGodPenaltyRelease), 1u);
    // There were two markers; taking effect removed the one of skill 1 and put its strike in the
    // list.
    EXPECT_EQ(particles(kGodPenaltyTarget), 1u);                   // skill 7's marker stays
    EXPECT_EQ(building->GetGodPenaltyEffect(), kGodPenaltyFocus);  // 7 still pending
    notice(skill(7, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 41, 50));
    EXPECT_EQ(building->GetGodPenaltyEffect(), "");
    // The strike's end removes its own particle, the first that matches.
    engine::ParticleSystem* strike = nullptr;
    // Both strikes now play the same effect file, so skill 1's is found by the skill number in its
    // tag.
    for (const auto& p : Rezerur_SkillGetParticles())
        if (Rezerur_SkillTagSkillId(p.tag) == 1) strike = p.effect.get();
    ASSERT_NE(strike, nullptr);
    // Called by its registered name with the particle that has ended. The pointer may no longer be
    // valid afterwards, since the call takes the entry off the list, so the checks below go by
    // file and skill id.
    script::Registry::instance().call<void(engine::ParticleSystem*)>(
        "Rezerur_SkillGodPenaltyAttackParticleFinish", strike);
    EXPECT_EQ(particles(kGodPenaltyRelease), 1u);  // skill 7's strike remains
    EXPECT_FALSE(Rezerur_CheckPresidentSkillParticleExist(1, kGodPenaltyRelease));
}

TEST_F(RoyalSkills, TheHitBurnsTheClippedSquareButTheHolders) {
    // Makes alliance 9 the city's holder before the strike; the hit spares land by this owner.
    inject(MONUMENT_ACK, detail(MONUMENT_STAT_CLOSE, 2001, 9));
    qorex::CActorManger* actors = qorex::CActorManger::GetInstance();
    // Land around (2, 5): some of the holder's (alliance 9), the rest of others.
    std::set<std::tuple<int, int, int>> expected;
    // The grid reaches past the square on the sides that are not cut by the map's edge, so burning
    // too far would show as well as burning too little.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 9; ++x) {
            qorex::WildTileRecord land;
            land.actorType = qorex::enActorType_WildLandBuilding;
            land.tileX = x;
            land.tileY = y;
            land.helperAlliance = (x + y) % 3 == 0 ? 9 : 4;
            ASSERT_NE(actors->AddWildMapBuilding(land), nullptr);
            // The square reaches 3 tiles each way from (2, 5): y runs from 2 to 8, and x from -1
            // to 5, clipped to start at 0. That is 42 tiles, of which 14 are the holder's and 28
            // should burn. The centre (2, 5) has the sum 7, not a multiple of 3, and burns too.
            if (x <= 5 && y >= 2 && y <= 8 && land.helperAlliance != 9) expected.insert({x, y, 4});
        }
    }
    notice(skill(1, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 2, 5));
    // Throws away whatever the notice itself sent, so that the count below covers the hit alone.
    views();
    ASSERT_EQ(particles(kGodPenaltyRelease), 1u);
    engine::ParticleSystem* strike = Rezerur_SkillGetParticles()[0].effect.get();
    // Snapshots of tile and alliance on both sides of the hit. A tile counts as burned if its land
    // is gone or has changed alliance.
    std::set<std::tuple<int, int, int>> before, after;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            if (auto* l = actors->FindWildMapLandingByTilePos(x, y))
                before.insert({x, y, l->GetLandTroopAlliance()});
    script::Registry::instance().call<void(engine::ParticleSystem*)>(
        "Rezerur_SkillGodPenaltyAttackParticleHit", strike);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 9; ++x)
            if (auto* l = actors->FindWildMapLandingByTilePos(x, y))
                after.insert({x, y, l->GetLandTroopAlliance()});
    std::set<std::tuple<int, int, int>> burned;
    for (const auto& t : before)
        if (!after.count(t)) burned.insert(t);
    // Equality works both ways: nothing outside the square or of the holder's was touched, and
    // nothing due to burn was left.
    EXPECT_EQ(burned, expected);
    const auto asked = views();
    // One request at the centre (2, 5) serves the whole square, not one for each burned tile.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].pos().xpos(), 2);
    EXPECT_EQ(asked[0].pos().ypos(), 5);
    EXPECT_EQ(Rezerur_SkillGetScorchCount(), 1u);
    // Another particle's hit does nothing.
    auto other = engine::ParticleSystem::create("UI_other.bin");
    Rezerur_SkillGodPenaltyAttackParticleHit(other.get());
    EXPECT_TRUE(views().empty());
}

TEST_F(RoyalSkills, EnteringTheMapReplaysWithoutStrikeOrViews) {
    qorex::CWildMapBuilding* building = royal();
    // The records are only stored here, not played, as they would be when they arrive before the
    // map is entered.
    Rezerur_SkillSetPresidentSkillInfo(skill(1, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 10, 10));
    Rezerur_SkillSetPresidentSkillInfo(skill(7, MOUNUMENT_SKILL_STATUS_ANIMATION, 11, 10));
    Rezerur_SkillSetPresidentSkillInfo(skill(2, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 12, 10, 4));
    Rezerur_SkillSetPresidentSkillInfo(skill(9, MOUNUMENT_SKILL_STATUS_RELEASE));  // no row
    harness.clearSentPackets();
    script::Registry::instance().call<void(qorex::CWildMapBuilding*)>("Rezerur_SetRezerurUIDisplay",
                                                                      building);
    // A strike that has already taken effect is replayed as its scorch mark alone; the strike
    // particle would bring its hit with it.
    EXPECT_EQ(Rezerur_SkillGetScorchCount(), 1u);
    EXPECT_EQ(particles(kGodPenaltyRelease), 0u);
    EXPECT_EQ(particles(kGodPenaltyTarget), 0u);
    // Skill 7 is still in its ANIMATION, so the building gets its focus back, though no marker is
    // placed.
    EXPECT_EQ(building->GetGodPenaltyEffect(), kGodPenaltyFocus);
    // It asks for the royal city's detail, and for no tile's view.
    EXPECT_EQ(sent<protocol::MonumentReqInfo>(MONUMENT_REQ).size(), 1u);
    EXPECT_TRUE(views().empty());
    // A buff's notice asks for the target's view at its effect and its end.
    notice(skill(2, MOUNUMENT_SKILL_STATUS_NORMAL, 12, 10, 4));
    EXPECT_EQ(views().size(), 1u);
    // Leaving the map clears both effect lists.
    script::Registry::instance().call<void()>("Rezerur_SkillClearPresidentSkillEffect");
    EXPECT_EQ(Rezerur_SkillGetScorchCount(), 0u);
    EXPECT_TRUE(Rezerur_SkillGetParticles().empty());
}

TEST_F(RoyalSkills, SkillsListedForAnAlliance) {
    // Alliance 0 means no alliance and has no skills.
    EXPECT_TRUE(Rezerur_SkillGetBuffByAllianceId(0).empty());
    Rezerur_SkillSetPresidentSkillInfo(skill(3, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 0, 0, 4));
    Rezerur_SkillSetPresidentSkillInfo(skill(5, MOUNUMENT_SKILL_STATUS_NORMAL, 0, 0, 4));
    Rezerur_SkillSetPresidentSkillInfo(skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 0, 0, 4));
    Rezerur_SkillSetPresidentSkillInfo(skill(6, MOUNUMENT_SKILL_STATUS_TAKEEFFECT, 0, 0, 5));
    // Skill 5 is idle and skill 6 is aimed at alliance 5, so both are left out, while a pending
    // skill counts like one in effect. The order is that of storing, 3 before 1, not that of the
    // ids.
    EXPECT_EQ(Rezerur_SkillGetBuffByAllianceId(4), (std::vector<int>{3, 1}));
    // Logout empties the records.
    script::Registry::instance().call<void()>("Rezerur_SkillClearPresidentSkillInfo");
    EXPECT_TRUE(Rezerur_SkillGetPresidentSkillInfo().empty());
}

TEST_F(RoyalSkills, ThePendingStrikePage) {
    const int64_t now = GetCurrServerTime();
    // One strike is a second overdue and the other 42 seconds away, with an idle skill 8 stored
    // between them that must not get a row.
    protocol::PresidentSkill due = skill(1, MOUNUMENT_SKILL_STATUS_RELEASE, 3, 700);
    due.set_willtakeeffecttime(now - 1000);
    protocol::PresidentSkill later = skill(7, MOUNUMENT_SKILL_STATUS_ANIMATION, 9, 8);
    later.set_willtakeeffecttime(now + 42'000);
    Rezerur_SkillSetPresidentSkillInfo(due);
    Rezerur_SkillSetPresidentSkillInfo(skill(8, MOUNUMENT_SKILL_STATUS_NORMAL));
    Rezerur_SkillSetPresidentSkillInfo(later);
    Rezerur_SkillOpenGodPenaltyInfoPage();
    engine::Widget* page = UI_GetPageLayerByName(kGodPenaltyInfoPage);
    ASSERT_NE(page, nullptr);
    auto* list = UI_GetListView(page, 612);
    ASSERT_EQ(list->getItems().size(), 2u);
    engine::Node* first = list->getItems()[0].get();
    // Rows follow the order of storing, so the overdue strike comes first, its countdown floored
    // at zero.
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(UI_GetTextBMFont(first, 613)), 0.0);
    EXPECT_EQ(PageProbe::textOf(UI_GetNode(first, 558)), "(X:3, Y:700)");
    // The button carries the tile in the packed form of the particles, 700 * 1024 + 3 = 716803,
    // while its label shows the plain coordinates.
    EXPECT_EQ(UI_GetNode(first, 549)->getUserInt(), 700 * 1024 + 3);
    engine::Node* second = list->getItems()[1].get();
    EXPECT_DOUBLE_EQ(qorex::GetCountDownLeft(UI_GetTextBMFont(second, 613)), 42.0);
    // Paths starting with 542 describe the row, and the others the page around it.
    PageProbe::expectLayoutKinds(kGodPenaltyInfoPage,
                                 std::vector<polis::test::PageTag>{{{87}, "Button"},
                                                                   {{628}, "Text"},
                                                                   {{612}, "ListView"},
                                                                   {{542, 613}, "TextBMFont"},
                                                                   {{542, 549, 550}, "Text"},
                                                                   {{542, 558}, "Text"}});
}

}  // namespace
