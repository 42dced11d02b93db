// One count that moves whenever something the city's level signs and ghosts are worked out from
// changes (the account's building records, the city's building actors, the city layout, the data
// tables): a refresh that finds it where it left it knows none of these changed since.
#pragma once

#include <cstdint>

namespace qorex {

uint64_t CityInputsChangeCount();
void NoteCityInputsChanged();

}  // namespace qorex
