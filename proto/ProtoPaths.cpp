// The one file of the protocol library compiled with the paths of the checkout
// (polis_path_source in the top-level CMakeLists.txt), so that no other compile line holds them.
#include "ProtoPaths.h"

namespace polis_proto {

const char* protocPath() {
    return POLIS_PROTOC;
}

const char* schemaDir() {
    return POLIS_PROTO_DIR;
}

}  // namespace polis_proto
