// What one host frame costs with the whole layer loaded: the budget every other frame-time
// feature spends from.
#include "tests/support/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdleFrameWithTheLayerLoaded(benchmark::State& state) {
    polis::test::Harness harness;
    for (auto _ : state) harness.runFrames(1);
}
BENCHMARK(BM_IdleFrameWithTheLayerLoaded);

}  // namespace
