// Module protobuf: the protocol runtime the schema modules stand on. Loading checks that the
// library linked in is one the generated classes were compiled for.
#include <google/protobuf/stubs/common.h>

#include "script/Module.h"

namespace {

// Aborts with the library's own message on a mismatch: no message could be trusted then.
void loadProtobuf() {
    GOOGLE_PROTOBUF_VERIFY_VERSION;
}

script::ModuleRegistrar protobufModule({"protobuf", {}, loadProtobuf, nullptr});

}  // namespace
