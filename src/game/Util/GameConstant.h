// The one reader of the game constants table (GdConstData): a named row's number or list. A name
// the table lacks is an error in the log (once per name) and reads as the caller's fallback.
#pragma once

#include "game/Enum/GameConstants.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qorex {
class CDataRow;
}

// The row of `name`, or none (logged) when the table lacks it.
const qorex::CDataRow* GameConstant_Row(GameConstantName name);
// The row's INT_value, or nothing when the table lacks it.
std::optional<int64_t> GameConstant_Find(GameConstantName name);
// The row's INT_value, or `fallback` when the table lacks it.
int64_t GameConstant_Int(GameConstantName name, int64_t fallback = 0);
// The row's StrValue, or "" when the table lacks it.
std::string GameConstant_List(GameConstantName name);
