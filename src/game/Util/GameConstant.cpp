// Reading the game constants table.
#include "game/Util/GameConstant.h"

#include "game/Enum/DataFileType.h"
#include "qorex/CDataManager.h"
#include "script/Log.h"

#include <set>

namespace {

// The names already reported missing: a page that reads a constant every refresh logs it once.
std::set<std::string_view>& reportedMissing() {
    // The set stores views, not copies of the text, so the characters of a name passed in must
    // live as long as the program.
    static std::set<std::string_view> names;
    return names;
}

}  // namespace

const qorex::CDataRow* GameConstant_Row(GameConstantName name) {
    const qorex::CDataManager* data = qorex::CDataManager::GetInstance();
    const qorex::CDataRow* row =
        data ? data->GetGameDataStrKey(DataFileGdConst, name.name) : nullptr;
    // The order matters: a row that was found ends the test before the set is touched. For a miss,
    // `second` is true only on the first insertion, so the second miss of the same name logs
    // nothing.
    if (!row && reportedMissing().insert(name.name).second)
        script::log().error("polis: the game constant {} is no row of GdConstData", name.name);
    return row;
}

std::optional<int64_t> GameConstant_Find(GameConstantName name) {
    const qorex::CDataRow* row = GameConstant_Row(name);
    if (!row) return std::nullopt;
    return row->GetInt64("INT_value");
}

int64_t GameConstant_Int(GameConstantName name, int64_t fallback) {
    // The fallback stands in for a missing row only: a row whose value is 0 gives 0, even with a
    // fallback of 5.
    return GameConstant_Find(name).value_or(fallback);
}

std::string GameConstant_List(GameConstantName name) {
    const qorex::CDataRow* row = GameConstant_Row(name);
    return row ? row->GetChar("StrValue") : std::string();
}
