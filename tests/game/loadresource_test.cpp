// The lists of tables and resources: the 51 data tables in their order with their key kinds, the
// shipped sample tables, the text table of a language, the shaders once per run, and each
// resource list's loader and freer.
#include "game/gamestate/loadresource.h"
#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/reload.h"
#include "tests/support/Harness.h"

#include "engine/ResourceCache.h"
#include "engine/Sprite.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CQXGLProgramManager.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The manager is one shared instance, so a path set or a table cleared through this shortcut is
// also what the loaders under test see.
qorex::CDataManager* data() {
    return qorex::CDataManager::GetInstance();
}

// The harness is a member, so it is built anew for each test and has finished its own start before
// SetUp runs. The paths set in SetUp therefore come after whatever the start did.
class Resources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sheet store is shared by the whole process and the harness has already started by
        // now. Emptying it here gives the sheet counts further down a known start of zero.
        engine::SpriteFrames::instance().clear();
        data()->SetDataPath(polis::test::sourceDir() + "/assets/data");
        data()->SetTextPath(polis::test::sourceDir() + "/assets/text");
    }
    polis::test::Harness harness;
};

// An id is not a position: the ids skip 17, so they run one ahead of the index up to id 16 at
// index 15, and two ahead from id 18 at index 16.
TEST(DataTableList, FiftyOneTablesInOrderWithTheirKeyKinds) {
    constexpr int one = enDateKeyType_oneKey, two = enDateKeyType_twoKey,
                  str = enDateKeyType_strKey;
    const DataTableEntry expected[] = {
        {1, "Bullet.bin", one},
        {2, "WarriorData.bin", one},
        {3, "CityData.bin", one},
        {4, "CityBuildingData.bin", two},
        {5, "SkillData.bin", one},
        {6, "SkillEffectData.bin", one},
        {7, "FightBuffData.bin", one},
        {8, "GeekGodsData.bin", one},
        {9, "SenateData.bin", one},
        {10, "ItemsData.bin", one},
        {11, "BarrackData.bin", one},
        {12, "HospitalData.bin", one},
        {13, "LibraryData.bin", one},
        {14, "BathHouseData.bin", one},
        {15, "MarketData.bin", one},
        {16, "AgoraData.bin", one},
        {18, "ArenaData.bin", one},
        {19, "TowerData.bin", one},
        {20, "WallsData.bin", one},
        {21, "GranaryData.bin", one},
        {22, "TapResData.bin", two},
        {23, "GdConstData.bin", str},
        {24, "SuexchgData.bin", one},
        {25, "TalentData.bin", two},
        {26, "VipEffectData.bin", one},
        {27, "MapTileData.bin", two},
        {28, "ResearchData.bin", two},
        {29, "ShopData.bin", str},
        {30, "ResexchgData.bin", one},
        {31, "DailyeventData.bin", one},
        {32, "DailyeventDData.bin", one},
        {33, "DailyquestData.bin", one},
        {34, "QuestData.bin", one},
        {35, "TypedefineData.bin", two},
        {36, "PVEEnemyData.bin", one},
        {37, "GuideData.bin", one},
        {38, "GodLevelData.bin", one},
        {39, "MapTempleData.bin", one},
        {40, "TradingPostData.bin", one},
        {41, "TempleData.bin", one},
        {42, "MailLimitData.bin", one},
        {43, "HeroData.bin", two},
        {44, "HeroAdvanceData.bin", one},
        {45, "GiftLevelData.bin", one},
        {46, "AsResearchData.bin", two},
        {47, "AllianceShopData.bin", one},
        {48, "VipData.bin", one},
        {49, "EventBonusData.bin", one},
        {50, "EventClientData.bin", one},
        {51, "TitleData.bin", one},
        {52, "PresidentSkillData.bin", one},
        {53, "DockData.bin", one},
    };
    // The loop below runs to the size of g_loadData and indexes expected with the same counter, so
    // a length mismatch has to end the test before a read past the array.
    ASSERT_EQ(std::size(expected), g_loadData.size());
    // The number printed on a failure is the zero-based position, not the table id: a failure at
    // 16 is about ArenaData.bin, whose id is 18.
    for (size_t i = 0; i < g_loadData.size(); ++i) {
        EXPECT_EQ(g_loadData[i].id, expected[i].id) << i;
        EXPECT_EQ(g_loadData[i].file, expected[i].file) << i;
        EXPECT_EQ(g_loadData[i].keyKind, expected[i].keyKind) << i;
    }
}

TEST_F(Resources, EverySampleTableLoadsAndTheStationNever) {
    LoadDataFiles();
    for (const DataTableEntry& t : g_loadData) {
        EXPECT_TRUE(data()->IsLoaded(t.id)) << t.file;
        // A loaded flag alone would also pass for a table that was read but gave no rows, so the
        // row count is checked as well.
        EXPECT_GT(data()->GetGameDataCount(t.id), 0) << t.file;
    }
    EXPECT_FALSE(data()->IsLoaded(DataFileStation));
    // Asking a table that was not loaded has to give a null row, not fail, so a caller can test
    // the row itself.
    EXPECT_EQ(data()->GetGameData(DataFileStation, 1), nullptr);
}

TEST_F(Resources, SampleRowsAnswerByTheirKeys) {
    LoadDataFiles();
    // Two keys: a level-2 senate needs level-1 walls; the row names its building.
    const qorex::CDataRow* senate2 = data()->GetGameData(DataFileCityBuildingData, 11, 2);
    // An assertion that ends the test is needed here, because the next lines read through the
    // pointer. The other row lookups in this test follow the same pattern.
    ASSERT_NE(senate2, nullptr);
    EXPECT_EQ(senate2->GetInt("INT_PreBuild1Type"), 18);
    EXPECT_EQ(senate2->GetInt("INT_PreBuild1Level"), 1);
    // The row holds the key of a text, not the text itself. The text table turns LC_BUILD_Senate
    // into the name to show, as the language tests below check.
    EXPECT_EQ(senate2->GetChar("Name"), "LC_BUILD_Senate");
    // One key: the tier-1 infantry, trained in the barracks.
    const qorex::CDataRow* infantry = data()->GetGameData(DataFileWarriorData, 4);
    ASSERT_NE(infantry, nullptr);
    EXPECT_EQ(infantry->GetInt("INT_AtkType"), 1);
    EXPECT_EQ(infantry->GetInt("INT_PreBuildType"), 4);
    // Text keys: constants and shop prices by the item's ItemID.
    const qorex::CDataRow* hero = data()->GetGameDataStrKey(DataFileGdConst, "HeroMaxLv");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetInt("INT_value"), 21);
    // The price takes two lookups, since the item table is keyed by number and the shop table by
    // text: row 110 gives its ItemID string, and that string finds the shop row with the price 40.
    const qorex::CDataRow* rename = data()->GetGameData(DataFileItem, 110);
    ASSERT_NE(rename, nullptr);
    const qorex::CDataRow* price =
        data()->GetGameDataStrKey(DataFileShop, rename->GetChar("ItemID"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetInt("INT_ShopPrice"), 40);
}

// Two fallbacks are told apart. No language or an empty one becomes "en", while an unknown code
// such as "xx" stays the current language, with the full font on; only its texts come from
// English, which the next test checks.
TEST_F(Resources, TheTextTableFallsBackToEnglish) {
    const struct {
        std::optional<std::string_view> language;
        const char* used;
        bool fullFont;
    } cases[] = {{std::nullopt, "en", false},
                 {"", "en", false},
                 {"de", "de", false},
                 {"jp", "jp", true},
                 {"xx", "xx", true}};
    // The cases share one game logic object and run in order, so each load has to replace the
    // language that the case before it left.
    for (const auto& c : cases) {
        LoadText(c.language);
        EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetDefaultLanguage(), c.used);
        EXPECT_EQ(qorex::CGameLogic::GetInstance()->IsUseFullFont(), c.fullFont) << c.used;
    }
    LoadText();
    EXPECT_EQ(data()->GetTextChar("LC_BUILD_Senate"), "Senate");
}

TEST_F(Resources, ALanguageWhoseTableDoesNotShipShowsEnglish) {
    // The language page's switch empties the table before the logout loads the new one.
    LoadText("de");
    data()->ClearDataFile(DataFileText);
    // A cleared table answers an empty string, not the key. This also shows that the German texts
    // are gone, so the English ones found below must come from the new load.
    EXPECT_EQ(data()->GetTextChar("LC_BUILD_Senate"), "");
    for (const char* code : {"fr", "thai", "xx"}) {
        LoadText(code);
        EXPECT_EQ(data()->GetTextChar("LC_BUILD_Senate"), "Senate") << code;
        // Without this clear, the second and third codes could pass on the English table that the
        // first one loaded.
        data()->ClearDataFile(DataFileText);
    }
}

TEST_F(Resources, ShadersAreRegisteredOncePerRunAlsoAcrossALogout) {
    auto* programs = qorex::CQXGLProgramManager::GetInstance();
    LoadUserProgramShaders();
    // Eight is the full count after the first call here, and the later checks compare with it. The
    // test stops on a mismatch because entry 0 is read next.
    ASSERT_EQ(programs->Registrations().size(), 8u);
    EXPECT_EQ(programs->Registrations()[0].name, "user_alpha_fade");
    EXPECT_EQ(programs->Registrations()[0].vertexFile,
              "shaderscript/userShader_AlphaFade_noMVP.vert");
    LoadUserProgramShaders();
    // The reload runs the modules' load-time work again, which would reset a plain module
    // variable. Whatever holds registration to once per run has to outlast that, or the third call
    // would raise the count above eight.
    game::reload_script_files();
    LoadUserProgramShaders();
    EXPECT_EQ(programs->Registrations().size(), 8u);
}

TEST_F(Resources, EveryAnimationFileAMapAsksForShipsWithWhatItsSpritesPlay) {
    auto* sprites = qorex::COldSpriteManager::GetInstance();
    sprites->SetSpritePath(polis::test::sourceDir() + "/assets/sprites");
    // The set merges both maps' lists, so a file named in both is checked once. It holds views
    // into the lists' strings and no copies, so it relies on those lists staying unchanged.
    std::set<std::string_view> files(g_BeginMapResouceBSprite.begin(),
                                     g_BeginMapResouceBSprite.end());
    files.insert(g_wildResouceBSprite.begin(), g_wildResouceBSprite.end());
    // These two files hold named buildings and land lines, not units, so they are exempt from the
    // Stand and Attack check and are looked up by animation name after the loop.
    const std::set<std::string_view> mapFiles = {"wild_tilebuilding.bsprite",
                                                 "wild_landlines.bsprite"};
    for (std::string_view file : files) {
        SCOPED_TRACE(file);
        const auto loaded = sprites->GetOldSprite(file);
        ASSERT_NE(loaded, nullptr);
        if (mapFiles.count(file)) continue;
        // A unit or effect on the map stands and strikes.
        EXPECT_NE(loaded->GetAnimation("Stand"), nullptr);
        EXPECT_NE(loaded->GetAnimation("Attack"), nullptr);
    }
    // The buildings and land lines the world map's pages and tiles play.
    const auto buildings = sprites->GetOldSprite("wild_tilebuilding.bsprite");
    ASSERT_NE(buildings, nullptr);
    for (const char* name :
         {"Res_City", "Temple_architecture", "Fort_red", "Fort_blue", "Fort_yellow", "Farm",
          "Small_Forest", "Demon_Mine", "Demon_Cloud_Caravan", "Small_Demon_Ancient_Altar"}) {
        EXPECT_NE(buildings->GetAnimation(name), nullptr) << name;
    }
    const auto lines = sprites->GetOldSprite("wild_landlines.bsprite");
    ASSERT_NE(lines, nullptr);
    EXPECT_NE(lines->GetAnimation("landline_all"), nullptr);
    // The sprite manager is shared between tests. A file left loaded here could make a later
    // IsLoaded check pass although nothing had loaded it.
    for (std::string_view file : files) sprites->DeleteDefautOldSprite(file);
}

TEST_F(Resources, FreeingAListFreesWhatItLoadedAndSharedFilesOnce) {
    // Every frame-animation file of both maps, in a sprite folder of the test.
    const std::string folder = harness.writablePath() + "/sprites";
    std::filesystem::create_directories(folder);
    std::set<std::string_view> files(g_BeginMapResouceBSprite.begin(),
                                     g_BeginMapResouceBSprite.end());
    files.insert(g_wildResouceBSprite.begin(), g_wildResouceBSprite.end());
    EXPECT_EQ(files.size(), 20u);  // five stand in both lists
    for (std::string_view file : files) {
        // The stream is a temporary, so it closes and writes out its file at the end of the
        // statement, before the loaders read it. One animation with one frame is enough, since
        // only loading and freeing are tested.
        std::ofstream(folder + "/" + std::string(file))
            << R"({"animations": {"idle": {"frames": ["f0.png"]}}})";
    }
    auto* sprites = qorex::COldSpriteManager::GetInstance();
    // The sprite path has to point at the test's folder before the two loaders run, since the
    // lists hold bare file names.
    sprites->SetSpritePath(folder);

    LoadWildBSpriteResource();
    LoadBeginMapBSpriteResource();
    for (std::string_view file : files) EXPECT_TRUE(sprites->IsLoaded(file)) << file;
    // The city's step: the world map's, then the begin map's; the shared five go once.
    ClearWildBSpriteResource();
    // Each clear works from its own list: the infantry file goes with the world map's, while
    // god_athena stays until the begin map's list is cleared too.
    EXPECT_FALSE(sprites->IsLoaded("InfantryAnimation.bsprite"));
    EXPECT_TRUE(sprites->IsLoaded("god_athena.bsprite"));
    ClearBeginMapBSpriteResource();
    for (std::string_view file : files) EXPECT_FALSE(sprites->IsLoaded(file)) << file;

    auto& sheets = engine::SpriteFrames::instance();
    LoadDefaultResource();
    LoadWildPlistResource();
    LoadFightPlistResource();
    LoadBeginMapPlistResource();
    // The default sheets make up 5 of these 12. The clears below have to take back the other 7,
    // and the count of 5 at the end proves it.
    EXPECT_EQ(sheets.sheets().size(), 5u + 2u + 1u + 3u + 1u);
    EXPECT_TRUE(engine::TextureCache().has("packedgfx/ui_beginMapBG.png"));
    ClearWildPlistResource();
    ClearFightPlistResource();
    ClearBeginMapPlistResource();
    ClearBeginMapPlistResource();  // twice: nothing to drop
    // The loading screen's sheet outlasts the begin map's own clear and is dropped only by
    // ClearBeginMapLoadResource, so leaving that map takes both calls.
    EXPECT_TRUE(sheets.hasSheet("packedgfx/ui_beginMapLoading.plist"));
    ClearBeginMapLoadResource();
    EXPECT_EQ(sheets.sheets().size(), 5u);  // the default sheets stay for the run
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetDefaultImageCount(), 23u);
    LoadDefaultResourceInGame();
    // The in-game loader adds to the default images and does not replace them: 20 more on top of
    // 23 make 43.
    EXPECT_EQ(qorex::CGameLogic::GetInstance()->GetDefaultImageCount(), 43u);

    LoadWildArmatureResource();  // empty lists
    EXPECT_EQ(engine::ArmatureDataCache().size(), 0u);
    ClearWildArmatureResource();
}

}  // namespace
