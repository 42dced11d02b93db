// Logging for every room: one spdlog logger, the player a thread's lines are about, and a capture
// that tests attach to read lines back.
#pragma once

#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// The layer's logger. Its console level comes from POLIS_LOG_LEVEL (trace, debug, info, warn,
// error, off); info by default.
spdlog::logger& log();
// The chat service handler's logger: it writes where `log()` does (captures included), under a
// level of its own that the chat module sets; info by default.
spdlog::logger& chatLog();

// The player the calling thread's lines are about ("user 1004"), shown in brackets between a
// line's level and its text ("[info] [user 1004] polis: state ..."); empty, the default, shows
// nothing. The client names its user once the portal has told it, so that the logs of several
// clients in one terminal can be told apart; the development server's threads, whose lines name
// the users they serve, set none.
void setLogPlayer(std::string player);
const std::string& logPlayer();

// Collects every line logged while it lives (the message text only, without time or level).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // The captured lines as the console shows them (time, level, player and text).
    std::vector<std::string> shownLines() const;
    // The captured lines logged at `least` or above (spdlog::level::err: the error lines).
    std::vector<std::string> linesAtLeast(spdlog::level::level_enum least) const;
    // Number of captured lines that contain `fragment`.
    int count(std::string_view fragment) const;
    bool contains(std::string_view fragment) const { return count(fragment) > 0; }
    void clear();

    struct Store {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
        std::vector<std::string> shown;
        std::vector<spdlog::level::level_enum> levels;  // of each line
    };

  private:
    std::shared_ptr<Store> store_;
    std::shared_ptr<spdlog::sinks::sink> sink_;
    spdlog::level::level_enum previousLevel_;
};

}  // namespace script
