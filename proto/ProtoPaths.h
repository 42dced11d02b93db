// Where this build's protoc and the schema's .proto files are (absolute paths of this build and
// checkout): tests decode bytes written by the generated classes with protoc itself.
#pragma once

namespace polis_proto {

const char* protocPath();
// The folder of CProto.proto and CProto1.proto, the one import root of both.
const char* schemaDir();

}  // namespace polis_proto
