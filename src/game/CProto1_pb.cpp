// Module CProto1_pb: the second schema module's message classes (generated from
// proto/CProto1.proto, which imports the first). It loads the runtime and CProto_pb first.
#include "CProto1.pb.h"
#include "game/protobuf/MessageOps.h"
#include "script/Log.h"
#include "script/Module.h"

namespace {

void loadCProto1Pb() {
    // Naming one class keeps the generated file linked into every binary that holds this module.
    const google::protobuf::FileDescriptor* file = protocol::PlayerGuide::descriptor()->file();
    if (file != game::proto::ModuleDescriptor("CProto1_pb"))
        script::log().error("CProto1_pb: the schema file {} is not in the descriptor pool",
                            file->name());
}

script::ModuleRegistrar cProto1PbModule(
    {"CProto1_pb", {"protobuf", "CProto_pb"}, loadCProto1Pb, nullptr});

}  // namespace
