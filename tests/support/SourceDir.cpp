// The one file of the harness compiled with the checkout's and the build's paths
// (polis_path_source in the top-level CMakeLists.txt), so that no other compile line holds them.
#include "tests/support/SourceDir.h"

namespace polis::test {

const std::string& sourceDir() {
    static const std::string dir = POLIS_SOURCE_DIR;
    return dir;
}

const std::string& buildDir() {
    static const std::string dir = POLIS_BUILD_DIR;
    return dir;
}

}  // namespace polis::test
