// `polis-devserver`: the development server on its own, until it is stopped (SIGINT, SIGTERM),
// when it tells every session so before it closes.
#include "devserver/Server.h"
#include "game/Enum/Cmd.h"
#include "script/Log.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr char kUsage[] =
    "usage: polis-devserver [options]\n"
    "  --portal-port N   the login portal's HTTP port (default: a free port)\n"
    "  --game-port N     the game server's TCP port (default: a free port)\n"
    "  --seed DIR        the folder of the world's seed files (default: the source tree's)\n"
    "  --help            this text\n"
    "Both listen on 127.0.0.1; the ports taken are printed as \"portal URL\" and \"game "
    "HOST:PORT\".\n";

// The handler and the loop in main share only this flag; volatile makes the loop read it afresh on
// each pass.
volatile std::sig_atomic_t g_stop = 0;

// Only sets the flag, since little else is allowed inside a signal handler; main does the actual
// stopping.
void onSignal(int) {
    g_stop = 1;
}

// Writes `port` only on success, so a refused value leaves the option as it was: "8080x" stops at
// the x, and "70000" is out of range.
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
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The && order matters: argv[i + 1] is read only once hasValue holds. A missing or refused
        // value falls through to the usage text and exit code 2.
        if (std::strcmp(argv[i], "--portal-port") == 0 && hasValue &&
            parsePort(argv[i + 1], options.portalPort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--game-port") == 0 && hasValue &&
                   parsePort(argv[i + 1], options.gamePort)) {
            ++i;
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            options.seedDir = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The log names packets as the client's command table does.
    options.commandName = [](int command) { return std::string(CmdName(command)); };
    devserver::Server server(options);
    if (!server.start()) return 1;
    // Installed only after a successful start, so until then a signal has its default effect and
    // ends the process.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // std::endl flushes, so a program reading this through a pipe gets the ports at once.
    std::cout << "portal " << server.portalUrl() << "\ngame " << server.host() << ":"
              << server.gamePort() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Reached within about 100 ms of a signal, the length of one sleep.
    server.stop();
    return 0;
}
