// Faults of calls by name fail the running test: every test executable's main installs the
// listener, and a test that exercises such a fault on purpose says so with an allowance.
#pragma once

#include <gtest/gtest.h>

namespace polis::test {

// Fails the running test at each fault the registry reports (a call skipped for its signature, a
// call of a declared name that nothing defines while modules are loaded, a definition against
// its declaration).
class RegistryFaultListener : public testing::EmptyTestEventListener {
  public:
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;
};

// While one lives, the registry's faults are only logged: for a test that calls an undefined
// name, or a name against its definition, on purpose.
class RegistryFaultsAllowed {
  public:
    RegistryFaultsAllowed();
    ~RegistryFaultsAllowed();
    RegistryFaultsAllowed(const RegistryFaultsAllowed&) = delete;
    RegistryFaultsAllowed& operator=(const RegistryFaultsAllowed&) = delete;
};

}  // namespace polis::test
