// Anchors the protocol library when no schema has been generated into it.
#include <google/protobuf/stubs/common.h>

namespace polis_proto {
int runtimeVersion() {
    return GOOGLE_PROTOBUF_VERSION;
}
}  // namespace polis_proto
