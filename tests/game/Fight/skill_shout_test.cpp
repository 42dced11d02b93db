// The skill shout: up for monsters and defenders, down for attackers and parentless teams; the
// bubble goes to the holder with the skill's pictures, scales in with an overshoot, settles at 1
// and then shakes its name image back to its place. Plus the bubble layouts' tags.
#include "engine/ImageView.h"
#include "engine/Shake.h"
#include "engine/Widget.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/Fight/SkillFunction/SkillFunction.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CArmy.h"
#include "qorex/CDataManager.h"
#include "qorex/CWildMapBuilding.h"
#include "tests/support/Harness.h"
#include "tests/support/PageProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using polis::test::PageProbe;

// Exercises the shout's single entry point, SkillFuction_ShowSkillInfoPage, with actors built by
// hand, and inspects the layer it leaves in a CSkillTipHolder. SetUp clears the screen and loads
// the skill table the pictures come from. Each fixture test then makes its own holders and reads
// the widgets back by tag, stepping frames itself where the animation matters. The layout test
// stands outside the fixture because it reads layout files and needs neither table nor holder.
class SkillShout : public ::testing::Test {
  protected:
    void SetUp() override {
        PageProbe::freshScreen();
        ASSERT_TRUE(polis::test::loadShippedTable(DataFileSkill));
    }
    // Searches the layer the holder has at this moment, so tests call it again after a new shout
    // instead of keeping the pointer, and first assert that GetLayer() is not null.
    static engine::ImageView* image(qorex::CSkillTipHolder& holder, int tag) {
        return UI_GetImageView(holder.GetLayer(), tag);
    }

    polis::test::Harness harness;
};

TEST_F(SkillShout, SideByActorKindAndMission) {
    qorex::CArmy defender(1), attacker(2);
    defender.SetMission(enMissionType_Defend);
    attacker.SetMission(enMissionType_AttackCity);
    // The orphan never gets a parent army, so it covers the path where a team has no mission to
    // ask for.
    qorex::CTeam defending(1), attacking(1), orphan(1);
    defending.SetParentArmy(&defender);
    attacking.SetParentArmy(&attacker);
    // Monster and city are the same C++ class, so the side has to follow from the record's
    // actorType and not from the type of the object.
    qorex::WildTileRecord monsterRecord;
    monsterRecord.actorType = enActorType_Monster;
    qorex::CWildMapBuilding monster(1, monsterRecord, {0, 0});
    qorex::WildTileRecord cityRecord;
    cityRecord.actorType = enActorType_WildCityBuilding;
    qorex::CWildMapBuilding city(2, cityRecord, {0, 0});

    struct Case {
        const char* what;
        qorex::CBaseActor* actor;
        const char* layout;
    };
    const Case cases[] = {
        {"monster", &monster, "SkillSpeakUp"},
        {"defending army", &defender, "SkillSpeakUp"},
        {"team of a defending army", &defending, "SkillSpeakUp"},
        {"attacking army", &attacker, "SkillSpeakDown"},
        {"team of an attacking army", &attacking, "SkillSpeakDown"},
        {"team without army", &orphan, "SkillSpeakDown"},
        {"other actor", &city, "SkillSpeakDown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh holder per case: the layer name checked below can come from this call alone.
        qorex::CSkillTipHolder holder;
        SkillFuction_ShowSkillInfoPage(&holder, c.actor, 1);
        ASSERT_NE(holder.GetLayer(), nullptr);
        EXPECT_EQ(holder.GetLayer()->getName(), c.layout);
    }
}

TEST_F(SkillShout, BubblePopsInThenShakesItsName) {
    qorex::CArmy attacker(2);
    qorex::CSkillTipHolder holder;
    SkillFuction_ShowSkillInfoPage(&holder, &attacker, 2);
    ASSERT_NE(holder.GetLayer(), nullptr);
    EXPECT_EQ(holder.GetShownCount(), 1);
    engine::Node* container = UI_GetNode(holder.GetLayer(), EUISkillSpeak_Container);
    ASSERT_NE(container, nullptr);
    // Read before a frame has run: the pop starts from scale 0.
    EXPECT_EQ(container->getScaleX(), 0);
    EXPECT_EQ(image(holder, EUISkillSpeak_Face)->getTextureFile(), "ui_skill_face_2.png");
    EXPECT_EQ(image(holder, EUISkillSpeak_Name)->getTextureFile(), "ui_skill_name_2.png");
    EXPECT_EQ(image(holder, EUISkillSpeak_Face)->getTextureResType(),
              engine::TextureResType::Plist);
    engine::Node* name = image(holder, EUISkillSpeak_Name);
    // Taken before the shake begins, as the reference for both the offset and the final return.
    const engine::Vec2 namePlace = name->getPosition();

    // The back-out curve passes above its 1.2 target on the way in.
    float highest = 0;
    // 17 frames are about 0.283 s, one frame short of the 0.3 s pop. The overshoot is passing, so
    // the maximum is sampled after every frame.
    for (int i = 0; i < 17; ++i) {
        PageProbe::frame(1.0 / 60);
        highest = std::max(highest, container->getScaleX());
    }
    EXPECT_GT(highest, 1.2f);
    PageProbe::frame(1.0 / 60);  // 0.3 s: settled at 1 and the shake begins
    // The 19th frame puts the clock clearly past 0.3 s, whatever the rounding of the summed steps.
    PageProbe::frame(1.0 / 60);
    EXPECT_EQ(container->getScaleX(), 1.0f);
    PageProbe::run(0.2);
    EXPECT_NE(name->getPosition(), namePlace);
    const engine::Vec2 off = name->getPosition() - namePlace;
    // The offset may have either sign, so its size is bounded: 7 sideways, 2 up or down.
    EXPECT_LE(std::abs(off.x), 7.0f);
    EXPECT_LE(std::abs(off.y), 2.0f);
    PageProbe::run(1.1);
    // Exact equality: the shake must put the saved place back, not stop near it.
    EXPECT_EQ(name->getPosition(), namePlace);
    EXPECT_EQ(container->getScaleX(), 1.0f);
}

TEST_F(SkillShout, SkillWithoutRowStillPopsAndMissingArgumentsShowNothing) {
    qorex::CArmy attacker(2);
    qorex::CSkillTipHolder holder;
    SkillFuction_ShowSkillInfoPage(&holder, &attacker, 99);  // no shipped skill 99
    ASSERT_NE(holder.GetLayer(), nullptr);
    // Without a row there is no picture name, yet the layer is made and the pop runs as usual.
    EXPECT_EQ(image(holder, EUISkillSpeak_Face)->getTextureFile(), "");
    PageProbe::run(0.4);
    EXPECT_EQ(UI_GetNode(holder.GetLayer(), EUISkillSpeak_Container)->getScaleX(), 1.0f);

    qorex::CSkillTipHolder unused;
    SkillFuction_ShowSkillInfoPage(&unused, nullptr, 1);
    // With no holder there is nothing to inspect; the call passes by returning.
    SkillFuction_ShowSkillInfoPage(nullptr, &attacker, 1);
    EXPECT_EQ(unused.GetLayer(), nullptr);
    // A second shout replaces the bubble shown.
    SkillFuction_ShowSkillInfoPage(&holder, &attacker, 1);
    // The shout without a row counted too: skill 99, then skill 1.
    EXPECT_EQ(holder.GetShownCount(), 2);
    EXPECT_EQ(image(holder, EUISkillSpeak_Name)->getTextureFile(), "ui_skill_name_1.png");
}

TEST(SkillShoutLayouts, EveryTagResolvesToItsKind) {
    PageProbe::useSourceLayouts();
    for (std::string_view page : {kSkillSpeakUpPage, kSkillSpeakDownPage}) {
        SCOPED_TRACE(page);
        // A tag list is a path from the page's root. Both pages must answer to the same paths,
        // since the tests above use one set of tags for either side.
        EXPECT_EQ(PageProbe::layoutKind(page, {EUISkillSpeak_Container}), "Layout");
        EXPECT_EQ(PageProbe::layoutKind(page, {EUISkillSpeak_Container, EUISkillSpeak_Face}),
                  "ImageView");
        EXPECT_EQ(PageProbe::layoutKind(page, {EUISkillSpeak_Container, EUISkillSpeak_Name}),
                  "ImageView");
    }
}

}  // namespace
