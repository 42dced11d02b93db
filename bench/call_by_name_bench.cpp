// What a call by name costs against a direct call of the same function. Every handler, timer and
// frame goes through the registry, so the ratio should stay within a few times.
#include "script/Registry.h"

#include <benchmark/benchmark.h>

namespace {

[[gnu::noinline]] int64_t addTicks(int64_t total, int64_t step) {
    benchmark::DoNotOptimize(step);
    return total + step;
}

void BM_DirectCall(benchmark::State& state) {
    int64_t total = 0;
    for (auto _ : state) {
        total = addTicks(total, 3);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DirectCall);

void BM_CallByKeptName(benchmark::State& state) {
    script::Registry::instance().define<int64_t(int64_t, int64_t)>("Bench_AddTicks", addTicks);
    const script::FuncName name("Bench_AddTicks");
    int64_t total = 0;
    for (auto _ : state) {
        total = *name.call<int64_t(int64_t, int64_t)>(total, int64_t{3});
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CallByKeptName);

// The same function through its typed name, which keeps its slot like a FuncName.
void BM_CallByTypedName(benchmark::State& state) {
    static const script::Fn<int64_t(int64_t, int64_t)> addTicksByName{"Bench_AddTicks"};
    script::Registry::instance().define(addTicksByName, addTicks);
    int64_t total = 0;
    for (auto _ : state) {
        total = *addTicksByName(total, 3);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CallByTypedName);

void BM_CallByTextName(benchmark::State& state) {
    script::Registry::instance().define<int64_t(int64_t, int64_t)>("Bench_AddTicks", addTicks);
    int64_t total = 0;
    for (auto _ : state) {
        total = *script::Registry::instance().call<int64_t(int64_t, int64_t)>("Bench_AddTicks",
                                                                              total, int64_t{3});
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_CallByTextName);

}  // namespace
