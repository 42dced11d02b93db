// The main of every test executable: GoogleTest with the registry's fault listener.
#include "tests/support/RegistryFaults.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new polis::test::RegistryFaultListener);
    return RUN_ALL_TESTS();
}
