// The change count of the city's inputs.
#include "qorex/CityChangeCounts.h"

namespace qorex {

namespace {
uint64_t g_count = 1;
}  // namespace

uint64_t CityInputsChangeCount() {
    return g_count;
}

void NoteCityInputsChanged() {
    ++g_count;
}

}  // namespace qorex
