// The checkout's folder (an absolute path), where the tests and benchmarks read the assets, the
// fixtures and the docs.
#pragma once

#include <string>

namespace polis::test {

const std::string& sourceDir();

}  // namespace polis::test
