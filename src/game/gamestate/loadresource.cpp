// The module `gamestate/loadresource`: the lists of tables and resources with their loaders and
// freers.
#include "game/gamestate/loadresource.h"

#include "game/Enum/DataFileType.h"
#include "game/Enum/enumdata.h"
#include "game/names/UserOption_language_Names.h"

#include "engine/ResourceCache.h"
#include "engine/Sprite.h"
#include "qorex/CActorManger.h"
#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/COldSpriteInstance.h"
#include "qorex/CQXGLProgramManager.h"
#include "qorex/CQXUtils.h"
#include "script/KeptGlobals.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/Registry.h"

#include <string>
#include <utility>

namespace {
// Short names for the key kinds, so that each row of g_loadData fits on one line. They cover the
// static tables only; the text table is loaded in LoadText with enDataKeyType_text instead.
constexpr int kOne = enDateKeyType_oneKey;
constexpr int kTwo = enDateKeyType_twoKey;
constexpr int kStr = enDateKeyType_strKey;

// Set the first time the shaders are registered; kept across the reload at logout.
constexpr std::string_view kShadersLoadedMark = "g_hasLoaduserShaders";
}  // namespace

// The row order is the load order. The size is written out here and in the header, so a new table
// means changing both: an extra row does not compile, while a row too few leaves a zeroed entry
// with an empty file name that LoadDataFiles would still try to load. The key kind belongs to the
// file beside it: eight tables use kTwo, GdConst and Shop use kStr, and the other 42 use kOne.
const std::array<DataTableEntry, 52> g_loadData = {{
    {DataFileBullet, "Bullet.bin", kOne},
    {DataFileWarriorData, "WarriorData.bin", kOne},
    {DataFileCityData, "CityData.bin", kOne},
    {DataFileCityBuildingData, "CityBuildingData.bin", kTwo},
    {DataFileSkill, "SkillData.bin", kOne},
    {DataFileSkillEffect, "SkillEffectData.bin", kOne},
    {DataFileFightBuff, "FightBuffData.bin", kOne},
    {DataFileGeekGods, "GeekGodsData.bin", kOne},
    {DataFileSenate, "SenateData.bin", kOne},
    {DataFileItem, "ItemsData.bin", kOne},
    {DataFileBarracks, "BarrackData.bin", kOne},
    {DataFileHospital, "HospitalData.bin", kOne},
    {DataFileLibrary, "LibraryData.bin", kOne},
    {DataFileBathHouse, "BathHouseData.bin", kOne},
    {DataFileMarket, "MarketData.bin", kOne},
    {DataFileAgora, "AgoraData.bin", kOne},
    {DataFileArena, "ArenaData.bin", kOne},
    {DataFileTower, "TowerData.bin", kOne},
    {DataFileWalls, "WallsData.bin", kOne},
    {DataFileGranary, "GranaryData.bin", kOne},
    {DataFileTapRes, "TapResData.bin", kTwo},
    {DataFileGdConst, "GdConstData.bin", kStr},
    {DataFileSuexchg, "SuexchgData.bin", kOne},
    {DataFileTalent, "TalentData.bin", kTwo},
    {DataFileVIPEff, "VipEffectData.bin", kOne},
    {DataFileMapTile, "MapTileData.bin", kTwo},
    {DataFileResearch, "ResearchData.bin", kTwo},
    {DataFileShop, "ShopData.bin", kStr},
    {DataFileResexchg, "ResexchgData.bin", kOne},
    {DataFileDailyEvent, "DailyeventData.bin", kOne},
    {DataFileDailyEventDesc, "DailyeventDData.bin", kOne},
    {DataFileDailyQuest, "DailyquestData.bin", kOne},
    {DataFileQuest, "QuestData.bin", kOne},
    {DataFileTypeDefine, "TypedefineData.bin", kTwo},
    {DataFileTypePVEEnemy, "PVEEnemyData.bin", kOne},
    {DataFileGuide, "GuideData.bin", kOne},
    {DataFileGodLevel, "GodLevelData.bin", kOne},
    {DataFileMapTemple, "MapTempleData.bin", kOne},
    {DataFileTradingPost, "TradingPostData.bin", kOne},
    {DataFileTemple, "TempleData.bin", kOne},
    {DataFileMailLimit, "MailLimitData.bin", kOne},
    {DataFileHero, "HeroData.bin", kTwo},
    {DataFileHeroAdvance, "HeroAdvanceData.bin", kOne},
    {DataFileGiftLevel, "GiftLevelData.bin", kOne},
    {DataFileAsResearch, "AsResearchData.bin", kTwo},
    {DataFileAllianceShop, "AllianceShopData.bin", kOne},
    {DataFileVIP, "VipData.bin", kOne},
    {DataFileEventBonus, "EventBonusData.bin", kOne},
    {DataFileEventClient, "EventClientData.bin", kOne},
    {DataFileTitle, "TitleData.bin", kOne},
    {DataFilePresidentSkill, "PresidentSkillData.bin", kOne},
    {DataFileDock, "DockData.bin", kOne},
}};

const std::array<ShaderProgramEntry, 8> g_userProgramShaders = {{
    {"user_alpha_fade", "userShader_AlphaFade_noMVP.vert", "userShader_BlendColor.frag"},
    {"user_blend_color", "userShader_Normal_noMVP.vert", "userShader_BlendColor.frag"},
    {"user_uv_scroll", "userShader_SelfScrollRepeatTexture.vert", "userShader_Normal.frag"},
    {"user_textureposition_nocolor", "userShader_PositionTexture.vert",
     "userShader_PositionTexture.frag"},
    {"userShader_PositionTextureEtc", "userShader_PositionTextureEtc.vert",
     "userShader_PositionTextureEtc.frag"},
    {"userShader_PositionTextureEtcForPC", "userShader_PositionTextureEtc.vert",
     "userShader_PositionTextureEtcForPC.frag"},
    {"user_blend_colorEtc", "userShader_Normal_noMVP.vert", "userShader_BlendColorEtc.frag"},
    {"userShader_PositionTextureGrayEtc", "userShader_PositionTextureEtc.vert",
     "userShader_PositionTextureEtcGray.frag"},
}};

// Handed to CGameLogic as default images by LoadDefaultResource. ui_skilltipspacktexture.png is
// listed here although its sheet is in g_fightPlist, so the image comes in with the defaults and
// the frames only with the fight.
const std::array<std::string_view, 23> g_defaultImages = {
    "packparticle.png",
    "packedgfx/ui_globalpacktexture.png",
    "packedgfx/ui_BG.png",
    "march_line.png",
    "StoneStreak.png",
    "Default/Button_Disable.png",
    "Default/Button_Normal.png",
    "Default/Button_Press.png",
    "Default/ImageFile.png",
    "Default/LoadingBarFile.png",
    "Default/Slider_Back.png",
    "Default/Slider_PressBar.png",
    "Default/SliderNode_Disable.png",
    "Default/SliderNode_Press.png",
    "Default/TextAtlas.png",
    "anim_actor.png",
    "biggfx/map_sand.png",
    "FootRing_Blue.png",
    "FootRing_Red.png",
    "packedgfx/ui_skilltipspacktexture.png",
    "packedgfx/ui_Icon.png",
    "Hero_FootRing_Blue.png",
    "Hero_FootRing_Red.png",
};

// Three of these sheets, ui_globalpacktexture, ui_BG and ui_Icon, have their image in
// g_defaultImages as well; ui_header and ui_Flags are named only as sheets.
const std::array<std::string_view, 5> g_defaultPlist = {
    "packedgfx/ui_globalpacktexture.plist", "packedgfx/ui_BG.plist", "packedgfx/ui_Icon.plist",
    "packedgfx/ui_header.plist", "packedgfx/ui_Flags.plist"};

// The second set of default images, loaded by its own call. total_tile.png is the image beside
// total_tile.plist, whose frames come separately through g_wildPlist.
const std::array<std::string_view, 20> g_defaultImagesInGame = {
    "biggfx/mc_ground_0.png",  "biggfx/mc_ground_1.png",  "biggfx/mc_ground_2.png",
    "biggfx/mc_ground_3.png",  "biggfx/mc_ground_4.png",  "biggfx/mc_ground_5.png",
    "biggfx/mc_ground_6.png",  "biggfx/mc_ground_7.png",  "biggfx/mc_ground_8.png",
    "biggfx/mc_ground_9.png",  "biggfx/mc_ground_10.png", "biggfx/mc_ground_11.png",
    "biggfx/mc_ground_12.png", "biggfx/mc_ground_13.png", "biggfx/mc_ground_14.png",
    "CatapultAnimation0.png",  "ui_mcbuildings.png",      "wild_tilebuilding.png",
    "overall_view.png",        "total_tile.png"};

// The one list that both LoadFightPlistResource and ClearFightPlistResource walk, so a sheet added
// here is loaded and freed without further change.
const std::array<std::string_view, 1> g_fightPlist = {"packedgfx/ui_skilltipspacktexture.plist"};

// Read by LoadFightParticle alone; this module has no freer for particles.
const std::array<std::string_view, 7> g_fightParticles = {"hit.bin",
                                                          "cavalrydust.bin",
                                                          "bodycrush.bin",
                                                          "Skill_hero_Hit_L.bin",
                                                          "Skill_hero_Hit_R.bin",
                                                          "Skill_hero_heavyHit.bin",
                                                          "Skill_hero_die.bin"};

// These go straight into the engine's texture cache, not through AddDefaultImage like the default
// images. Each has a sheet of the same base name in g_BeginMapPlist.
const std::array<std::string_view, 3> g_BeginMapImages = {
    "packedgfx/ui_beginMapUI.png", "packedgfx/ui_beginMapBG.png", "packedgfx/ui_beginMapLand.png"};

const std::array<std::string_view, 3> g_BeginMapPlist = {"packedgfx/ui_beginMapUI.plist",
                                                         "packedgfx/ui_beginMapBG.plist",
                                                         "packedgfx/ui_beginMapLand.plist"};

// Despite the name, the entry is a sprite sheet and goes through addSheets. It is kept apart from
// g_BeginMapPlist so that it can be freed by a separate call.
const std::array<std::string_view, 1> g_BeginMapLoadImages = {"packedgfx/ui_beginMapLoading.plist"};

// The infantry, archer, bullet, flag and actor effect files are also in g_wildResouceBSprite.
// Clearing one map's list therefore names files that the other map loads too, which matters when
// changing the order of clearing and loading.
const std::array<std::string_view, 10> g_BeginMapResouceBSprite = {
    "InfantryAnimation.bsprite", "ArcherAnimation.bsprite",      "BulletAnimation.bsprite",
    "FlagAnimation.bsprite",     "ActorEffectAnimation.bsprite", "god_athena.bsprite",
    "god_ares.bsprite",          "god_apollo.bsprite",           "EnmeyWarelephant.bsprite",
    "EnmeyImmortal.bsprite"};

const std::array<std::string_view, 15> g_wildResouceBSprite = {
    "InfantryAnimation.bsprite", "ArcherAnimation.bsprite",   "CavalryAnimation.bsprite",
    "BulletAnimation.bsprite",   "FlagAnimation.bsprite",     "ActorEffectAnimation.bsprite",
    "CatapultAnimation.bsprite", "WoundedAnimation0.bsprite", "wild_landlines.bsprite",
    "wild_tilebuilding.bsprite", "EnemyCyclops.bsprite",      "EnemyMedusa.bsprite",
    "EnemyScorpion.bsprite",     "enmey_Griffin.bsprite",     "SmallWarelephant.bsprite"};

// Frames for the world map, added and removed as a pair by the two wild plist functions.
const std::array<std::string_view, 2> g_wildPlist = {"total_tile.plist", "rezerur_img.plist"};

const std::array<std::string_view, 0> g_wildArmaturePng = {};
const std::array<std::string_view, 0> g_wildArmaturePlist = {};
// The armature loader and freer both walk this list. While it is empty their loops run zero times,
// and calling them has no effect.
const std::array<std::string_view, 0> g_wildArmatureJson = {};

namespace {

// The length is a template parameter, so one helper takes lists of any size, including empty ones,
// without naming the count.
template <size_t N>
void addSheets(const std::array<std::string_view, N>& sheets) {
    for (std::string_view sheet : sheets)
        engine::SpriteFrames::instance().addSheet(std::string(sheet));
}

// Removes sheets under the same names addSheets used; passing the same list to both keeps loading
// and freeing matched.
template <size_t N>
void removeSheets(const std::array<std::string_view, N>& sheets) {
    for (std::string_view sheet : sheets) engine::SpriteFrames::instance().removeSheet(sheet);
}

// Registers each animation file with the sprite manager, in list order. deleteOldSprites is its
// counterpart and must be given the same list.
template <size_t N>
void addOldSprites(const std::array<std::string_view, N>& files) {
    for (std::string_view file : files)
        qorex::COldSpriteManager::GetInstance()->AddDefaultOldSprite(file);
}

template <size_t N>
void deleteOldSprites(const std::array<std::string_view, N>& files) {
    for (std::string_view file : files)
        qorex::COldSpriteManager::GetInstance()->DeleteDefautOldSprite(file);
}

// Has no counterpart that removes images, so what is added here is not taken back by any Clear
// function of this module.
template <size_t N>
void addDefaultImages(const std::array<std::string_view, N>& images) {
    for (std::string_view image : images) qorex::CGameLogic::GetInstance()->AddDefaultImage(image);
}

}  // namespace

// Does not look at the result of each load, so a table that reports failure does not stop the ones
// after it. The text table is not in g_loadData and needs a separate call to LoadText.
void LoadDataFiles() {
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    for (const DataTableEntry& table : g_loadData)
        data->LoadDataFile(table.id, table.file, table.keyKind);
}

void LoadText(std::optional<std::string_view> language) {
    // Both a missing and an empty language become "en". The code is copied into a string because
    // it is used to build the file name and is passed on several times below.
    const std::string code(language && !language->empty() ? *language : std::string_view("en"));
    // The font is chosen from the requested code before any table is read, so it does not change
    // if the texts fall back to English.
    byname::UserOption_language_SetFontTTFByLanguage(code);
    qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    // A language whose table does not ship shows English rather than no text at all.
    if (!data->LoadDataFile(DataFileText, "text_" + code + ".bin", enDataKeyType_text) &&
        code != "en") {
        // Reached only for a language other than English: with "de", text_de.bin is tried first
        // and text_en.bin after it. A failed "en" skips this branch, since it would only try the
        // same file again.
        script::log().warn("text table of \"{}\" not shipped, English texts used", code);
        // Loaded under the same id, DataFileText, so readers of the text table need not know which
        // file filled it.
        data->LoadDataFile(DataFileText, "text_en.bin", enDataKeyType_text);
    }
    // Takes the requested code even after the fallback: for a "de" without a table, the core's
    // language is "de" while the texts are English.
    qorex::CGameLogic::GetInstance()->SetDefaultLanguage(code);
}

void LoadUserProgramShaders() {
    // Must stay a reference. The assignment at the end writes through it into the kept store; with
    // a plain bool the mark would remain false and every call would register the programs again.
    bool& loaded = script::KeptGlobals::instance().keep<bool>(kShadersLoadedMark, false);
    if (loaded) return;
    qorex::CQXGLProgramManager* programs = qorex::CQXGLProgramManager::GetInstance();
    for (const ShaderProgramEntry& shader : g_userProgramShaders) {
        // The folder is put in front of both files here, so the table holds bare names:
        // userShader_Normal.frag becomes shaderscript/userShader_Normal.frag. The name is passed
        // without the folder.
        programs->AddQXGLProgram(std::string(kShaderFolder) + std::string(shader.vertexFile),
                                 std::string(kShaderFolder) + std::string(shader.fragmentFile),
                                 shader.name);
    }
    // Set only after the whole list has gone through. If an exception left the loop early, the
    // mark would still be false and the next call would start again from the first program.
    loaded = true;
}

// Images go in before the sheets, the same order LoadBeginMapPlistResource keeps.
void LoadDefaultResource() {
    addDefaultImages(g_defaultImages);
    addSheets(g_defaultPlist);
}

void LoadDefaultResourceInGame() {
    addDefaultImages(g_defaultImagesInGame);
}

void ClearActorManagerResource() {
    qorex::CActorManger::GetInstance()->Reset();
}

// Adds only the frames; the image of this sheet is in g_defaultImages and comes in through
// LoadDefaultResource.
void LoadFightPlistResource() {
    addSheets(g_fightPlist);
}

void ClearFightPlistResource() {
    removeSheets(g_fightPlist);
}

void LoadFightParticle() {
    // Made once and let go: the file is read and cached before the first fight needs it.
    for (std::string_view file : g_fightParticles)
        qorex::CQXUtils::CreateParicleByName(file, false);
}

// Loads the map's own sheets and the loading sheet together, but they are freed by two functions:
// ClearBeginMapPlistResource for the former and ClearBeginMapLoadResource for the latter. A full
// release of the sheets needs both calls.
void LoadBeginMapPlistResource() {
    for (std::string_view image : g_BeginMapImages) engine::TextureCache().add(image);
    addSheets(g_BeginMapPlist);
    addSheets(g_BeginMapLoadImages);
}

// Leaves the loading sheet in place, so it can outlast the map's own sheets.
void ClearBeginMapPlistResource() {
    removeSheets(g_BeginMapPlist);
}

void ClearBeginMapLoadResource() {
    removeSheets(g_BeginMapLoadImages);
}

void LoadBeginMapBSpriteResource() {
    addOldSprites(g_BeginMapResouceBSprite);
}

void ClearBeginMapBSpriteResource() {
    deleteOldSprites(g_BeginMapResouceBSprite);
}

void LoadWildArmatureResource() {
    for (std::string_view description : g_wildArmatureJson)
        engine::ArmatureDataCache().add(description);
}

void ClearWildArmatureResource() {
    for (std::string_view description : g_wildArmatureJson)
        engine::ArmatureDataCache().remove(description);
}

void LoadWildBSpriteResource() {
    addOldSprites(g_wildResouceBSprite);
}

void ClearWildBSpriteResource() {
    deleteOldSprites(g_wildResouceBSprite);
}

void LoadWildPlistResource() {
    addSheets(g_wildPlist);
}

void ClearWildPlistResource() {
    removeSheets(g_wildPlist);
}

namespace {

// The loading sequences and the logo state reach the loaders by name.
void loadLoadresource() {
    using Loader = void (*)();
    // Holds only functions without parameters or result, as the Loader type demands. The strings
    // are what callers look up, so renaming a function must not change its string unless the
    // callers change too. A new loader can be reached by name only once it has a row here.
    const std::pair<const char*, Loader> loaders[] = {
        {"LoadDataFiles", LoadDataFiles},
        {"LoadUserProgramShaders", LoadUserProgramShaders},
        {"LoadDefaultResource", LoadDefaultResource},
        {"LoadDefaultResourceInGame", LoadDefaultResourceInGame},
        {"ClearActorManagerResource", ClearActorManagerResource},
        {"LoadFightPlistResource", LoadFightPlistResource},
        {"ClearFightPlistResource", ClearFightPlistResource},
        {"LoadFightParticle", LoadFightParticle},
        {"LoadBeginMapPlistResource", LoadBeginMapPlistResource},
        {"ClearBeginMapPlistResource", ClearBeginMapPlistResource},
        {"ClearBeginMapLoadResource", ClearBeginMapLoadResource},
        {"LoadBeginMapBSpriteResource", LoadBeginMapBSpriteResource},
        {"ClearBeginMapBSpriteResource", ClearBeginMapBSpriteResource},
        {"LoadWildArmatureResource", LoadWildArmatureResource},
        {"ClearWildArmatureResource", ClearWildArmatureResource},
        {"LoadWildBSpriteResource", LoadWildBSpriteResource},
        {"ClearWildBSpriteResource", ClearWildBSpriteResource},
        {"LoadWildPlistResource", LoadWildPlistResource},
        {"ClearWildPlistResource", ClearWildPlistResource},
    };
    script::Registry& registry = script::Registry::instance();
    for (const auto& [name, loader] : loaders) registry.define<void()>(name, loader);
    // LoadText takes a parameter and so cannot stand in the table above. The lambda turns the
    // string of the by-name signature into the optional view LoadText expects; a caller by name
    // cannot leave the language out, but an empty string gives "en" as well.
    registry.define(byname::LoadText, [](const std::string& code) { LoadText(code); });
}

// A namespace-scope object, so its constructor hands loadLoadresource over during static
// initialisation, without any explicit call from other code. The names become defined only when
// that function runs.
script::ModuleRegistrar loadresourceModule(
    {"gamestate/loadresource", {}, loadLoadresource, nullptr});

}  // namespace
