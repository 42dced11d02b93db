// The constant module `Enum/enumdata`. Its values are all in the header, so loading does nothing;
// the enumerations that the core stand-in defines as well are checked against it here, so that the
// two cannot drift apart.
#include "game/Enum/enumdata.h"

#include "qorex/CDataManager.h"
#include "qorex/CGameLogic.h"
#include "qorex/CProgManager.h"
#include "qorex/CQXUtils.h"
#include "script/Module.h"

static_assert(enGameState_NULL == qorex::enGameState_NULL);
static_assert(enGameState_Logo == qorex::enGameState_Logo);
static_assert(enGameState_Login == qorex::enGameState_Login);
static_assert(enGameState_Download == qorex::enGameState_Download);
static_assert(enGameState_Loading == qorex::enGameState_Loading);
static_assert(enGameState_MainCity == qorex::enGameState_MainCity);
static_assert(enGameState_WildMap == qorex::enGameState_WildMap);
static_assert(enGameState_BeginMap == qorex::enGameState_BeginMap);
static_assert(enDownloadEnd == qorex::enDownloadEnd);
static_assert(enDateKeyType_oneKey == qorex::enDateKeyType_oneKey);
static_assert(enDateKeyType_twoKey == qorex::enDateKeyType_twoKey);
static_assert(enDateKeyType_strKey == qorex::enDateKeyType_strKey);
static_assert(enDataKeyType_text == qorex::enDataKeyType_text);
static_assert(enProgType_Build == qorex::enProgType_Build);
static_assert(enProgType_Troops == qorex::enProgType_Troops);
static_assert(enProgType_Research == qorex::enProgType_Research);
static_assert(enProgType_March == qorex::enProgType_March);
static_assert(enProgType_Treat == qorex::enProgType_Treat);
static_assert(enProgType_Wall == qorex::enProgType_Wall);
static_assert(enProgType_DailyQuest == qorex::enProgType_DailyQuest);
static_assert(Platform_IOS == qorex::Platform_IOS);
static_assert(Platform_ANDROID == qorex::Platform_ANDROID);

namespace {
script::ModuleRegistrar registrar({"Enum/enumdata", {}, nullptr, nullptr});
}  // namespace
