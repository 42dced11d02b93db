// The checkout's folder and the build's, where the tests and benchmarks read the assets, the
// fixtures and the docs, and leave what they hand on.
#pragma once

#include <string>

namespace polis::test {

const std::string& sourceDir();
// The build's folder (an absolute path), where tests leave what a later test reads.
const std::string& buildDir();

}  // namespace polis::test
