// The seed folder of this checkout (devserver/seed, an absolute path), which the server reads
// unless it is given another; the client's sample tables lie beside it, under assets/.
#pragma once

#include <string>

namespace devserver {

const std::string& builtInSeedDir();

}  // namespace devserver
