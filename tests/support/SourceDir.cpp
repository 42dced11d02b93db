// The one file of the harness compiled with the checkout's path (polis_path_source in the
// top-level CMakeLists.txt), so that no other compile line holds it.
#include "tests/support/SourceDir.h"

namespace polis::test {

const std::string& sourceDir() {
    static const std::string dir = POLIS_SOURCE_DIR;
    return dir;
}

}  // namespace polis::test
