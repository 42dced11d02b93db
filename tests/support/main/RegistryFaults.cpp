// The listener that turns the registry's faults into failures of the running test.
#include "tests/support/RegistryFaults.h"

#include "script/Module.h"
#include "script/Registry.h"

namespace polis::test {
namespace {

int g_registryFaultsAllowed = 0;

void registryFaultsFailTheTest(script::Fault kind, const std::string& what) {
    if (g_registryFaultsAllowed > 0) return;
    // With no module loaded the test runs the core alone, whose calls into the layer reach
    // nothing by design.
    if (kind == script::Fault::Undefined && !script::ModuleLoader::instance().anyLoaded()) return;
    ADD_FAILURE() << "call by name: " << what;
}

}  // namespace

void RegistryFaultListener::OnTestStart(const testing::TestInfo&) {
    script::setFaultSink(&registryFaultsFailTheTest);
}

void RegistryFaultListener::OnTestEnd(const testing::TestInfo&) {
    script::setFaultSink(nullptr);
}

RegistryFaultsAllowed::RegistryFaultsAllowed() {
    ++g_registryFaultsAllowed;
}

RegistryFaultsAllowed::~RegistryFaultsAllowed() {
    --g_registryFaultsAllowed;
}

}  // namespace polis::test
