// Module CProto_pb: the first schema module's message classes (generated from proto/CProto.proto
// into polis_proto). Loading builds the module's descriptors once, at start-up, so that building
// the first message of a session costs no more than any other.
#include "CProto.pb.h"
#include "game/protobuf/MessageOps.h"
#include "script/Log.h"
#include "script/Module.h"

namespace {

void loadCProtoPb() {
    // Naming one class keeps the generated file linked into every binary that holds this module.
    const google::protobuf::FileDescriptor* file = protocol::SingleInt32::descriptor()->file();
    if (file != game::proto::ModuleDescriptor("CProto_pb"))
        script::log().error("CProto_pb: the schema file {} is not in the descriptor pool",
                            file->name());
}

script::ModuleRegistrar cProtoPbModule({"CProto_pb", {}, loadCProtoPb, nullptr});

}  // namespace
