// `polis-devserver`: the development server on its own, until it is stopped.
//   polis-devserver [--portal-port N] [--game-port N] [--seed DIR]
#include "devserver/Server.h"
#include "script/Log.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) {
    g_stop = 1;
}

bool parsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::Server::Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--portal-port") == 0 && hasValue &&
            parsePort(argv[i + 1], options.portalPort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--game-port") == 0 && hasValue &&
                   parsePort(argv[i + 1], options.gamePort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            options.seedDir = argv[++i];
        } else {
            std::cerr << "usage: polis-devserver [--portal-port N] [--game-port N] [--seed DIR]\n";
            return 2;
        }
    }
    devserver::Server server(options);
    if (!server.start()) return 1;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "portal " << server.portalUrl() << "\ngame " << server.host() << ":"
              << server.gamePort() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
