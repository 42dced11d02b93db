// The `polis` executable: the host's main loop. It creates the native core, loads the layer and
// runs frames; `--frames N` runs N frames as fast as it can and exits.
#include "game/main.h"
#include "qorex/Host.h"
#include "script/Log.h"
#include "script/Module.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

struct Options {
    long long frames = -1;  // -1: run until stopped
    bool ok = true;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            o.frames = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || o.frames < 0) o.ok = false;
        } else {
            o.ok = false;
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    if (!options.ok) {
        script::log().error("usage: polis [--frames N]");
        return 2;
    }
    game::bootLayer(script::ModuleLoader::instance());
    script::log().info("polis started");

    auto& host = qorex::Host::instance();
    host.start();
    if (options.frames >= 0) {
        for (long long i = 0; i < options.frames; ++i) host.frame(kFrameSeconds);
    } else {
        auto next = std::chrono::steady_clock::now();
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kFrameSeconds));
        for (;;) {
            host.frame(kFrameSeconds);
            next += step;
            std::this_thread::sleep_until(next);
        }
    }
    script::log().info("polis ran {} frames", host.frameCount());
    return 0;
}
