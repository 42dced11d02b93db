// The fixed lists of what the client loads into the core and frees again: the static data tables
// with their files and key kinds, the text table of a language, the shader programs, and the
// images, sprite sheets, frame animations and particle files of each map, each list with its
// loader and, where it belongs to one map, its freer. The loading sequences and the logo state
// decide when each runs.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "script/Registry.h"

// One static data table: its id (DataFile...), file and key kind (enDateKeyType_...).
struct DataTableEntry {
    int id;
    std::string_view file;
    int keyKind;
};
// The 51 tables in the order of loading (DataFileStation, 17, is defined and never loaded).
extern const std::array<DataTableEntry, 52> g_loadData;

struct ShaderProgramEntry {
    std::string_view name;
    std::string_view vertexFile;
    std::string_view fragmentFile;
};
// The folder of the shader program files.
inline constexpr std::string_view kShaderFolder = "shaderscript/";
extern const std::array<ShaderProgramEntry, 8> g_userProgramShaders;

extern const std::array<std::string_view, 23> g_defaultImages;
extern const std::array<std::string_view, 5> g_defaultPlist;
extern const std::array<std::string_view, 20> g_defaultImagesInGame;
extern const std::array<std::string_view, 1> g_fightPlist;
extern const std::array<std::string_view, 7> g_fightParticles;
extern const std::array<std::string_view, 3> g_BeginMapImages;
extern const std::array<std::string_view, 3> g_BeginMapPlist;
extern const std::array<std::string_view, 1> g_BeginMapLoadImages;
extern const std::array<std::string_view, 10> g_BeginMapResouceBSprite;
extern const std::array<std::string_view, 15> g_wildResouceBSprite;
extern const std::array<std::string_view, 2> g_wildPlist;
// World-map skeletal animations: entry i of each list belongs together. All empty.
extern const std::array<std::string_view, 0> g_wildArmaturePng;
extern const std::array<std::string_view, 0> g_wildArmaturePlist;
extern const std::array<std::string_view, 0> g_wildArmatureJson;

// Every table of g_loadData in order, within one call.
void LoadDataFiles();
// The text table of the language ("en" without one), the font for it, and the core's language.
void LoadText(std::optional<std::string_view> language = std::nullopt);
// The eight shader programs, once per run of the client (a logout does not register them again).
void LoadUserProgramShaders();

void LoadDefaultResource();
void LoadDefaultResourceInGame();
void ClearActorManagerResource();
void LoadFightPlistResource();
void ClearFightPlistResource();
void LoadFightParticle();
void LoadBeginMapPlistResource();
void ClearBeginMapPlistResource();
void ClearBeginMapLoadResource();
void LoadBeginMapBSpriteResource();
void ClearBeginMapBSpriteResource();
void LoadWildArmatureResource();
void ClearWildArmatureResource();
void LoadWildBSpriteResource();
void ClearWildBSpriteResource();
void LoadWildPlistResource();
void ClearWildPlistResource();

// Reached by name.
namespace byname {
inline const script::Fn<void(const std::string&)> LoadText{"LoadText"};
}  // namespace byname
