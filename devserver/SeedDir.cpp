// The one file of the server compiled with the checkout's path (polis_path_source in the
// top-level CMakeLists.txt), so that no other compile line holds it.
#include "devserver/SeedDir.h"

namespace devserver {

const std::string& builtInSeedDir() {
    static const std::string dir = POLIS_DEVSERVER_SEED_DIR;
    return dir;
}

}  // namespace devserver
