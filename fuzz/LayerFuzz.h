// The whole layer, booted headless once per fuzz process as the tests boot it (Harness), with
// logs off and the writable files in a scratch folder. Every few thousand inputs it is booted
// afresh, so what one input leaves behind does not pile up for ever.
#pragma once

#include "fuzz/FuzzSupport.h"
#include "tests/support/Harness.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace polis::fuzz {

class Layer {
  public:
    // Never destroyed: at exit the layer's own singletons may already be gone.
    static Layer& get() {
        static Layer* layer = new Layer;
        return *layer;
    }
    polis::test::Harness& harness() {
        if (!harness_ || ++inputs_ % kInputsPerBoot == 0) {
            harness_.reset();
            harness_ = std::make_unique<polis::test::Harness>();
        }
        return *harness_;
    }

  private:
    static constexpr int kInputsPerBoot = 4000;
    Layer() {
        quietLogs();
        // Records the layer writes go to a folder of this process, never into the tree.
        const auto scratch =
            std::filesystem::temp_directory_path() / ("polis-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
    }
    std::unique_ptr<polis::test::Harness> harness_;
    long inputs_ = 0;
};

}  // namespace polis::fuzz
