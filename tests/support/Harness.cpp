// The test harness.
#include "tests/support/Harness.h"

#include "game/main.h"
#include "qorex/Host.h"
#include "script/KeptGlobals.h"
#include "script/Registry.h"

#include <cmath>

namespace polis::test {

std::string fixturePath(const std::string& relative) {
    return std::string(POLIS_SOURCE_DIR) + "/tests/fixtures/" + relative;
}

Harness::Harness(Options options) {
    // A fresh process, as far as the layer can tell: nothing defined, nothing kept, nothing loaded.
    script::ModuleLoader::instance().unloadAll();
    script::Registry::instance().clear();
    script::KeptGlobals::instance().clear();
    script::setClock(&clock_);
    if (options.boot) game::bootLayer(loader());
}

Harness::~Harness() {
    script::ModuleLoader::instance().unloadAll();
    script::setClock(nullptr);
}

void Harness::runFrames(int n, double dt) {
    const auto ms = static_cast<long long>(std::llround(dt * 1000.0));
    for (int i = 0; i < n; ++i) {
        clock_.advance(ms);
        qorex::Host::instance().frame(dt);
    }
}

void Harness::advance(long long ms, double dt) {
    const auto step = static_cast<long long>(std::llround(dt * 1000.0));
    for (long long passed = 0; passed < ms; passed += step) runFrames(1, dt);
}

}  // namespace polis::test
