// Logging for every room: one spdlog logger, the player a thread's lines are about, and a capture
// that tests attach to read lines back.
#include "script/Log.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdlib>

namespace script {
namespace {

std::string& threadPlayer() {
    thread_local std::string player;
    return player;
}

// The pattern's "%*": "[player] " when the logging thread has named its player, else nothing.
// A line is formatted on the thread that logs it (the logger is synchronous).
class PlayerFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg&, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        const std::string& player = threadPlayer();
        if (player.empty()) return;
        dest.push_back('[');
        dest.append(player.data(), player.data() + player.size());
        dest.push_back(']');
        dest.push_back(' ');
    }
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<PlayerFlag>();
    }
};

std::unique_ptr<spdlog::formatter> consoleFormatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    formatter->add_flag<PlayerFlag>('*').set_pattern("[%H:%M:%S.%e] [%^%l%$] %*%v");
    return formatter;
}

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit CaptureSink(std::shared_ptr<LogCapture::Store> store) : store_(std::move(store)) {}

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(store_->mutex);
        store_->lines.emplace_back(msg.payload.begin(), msg.payload.end());
        store_->levels.push_back(msg.level);
        spdlog::memory_buf_t shown;
        formatter_->format(msg, shown);
        size_t size = shown.size();
        while (size > 0 && (shown[size - 1] == '\n' || shown[size - 1] == '\r')) --size;
        store_->shown.emplace_back(shown.data(), size);
    }
    void flush_() override {}

  private:
    std::shared_ptr<LogCapture::Store> store_;
};

// The logger's one sink: it fans out to the console and to any live capture. Captures come and go
// while other threads (the development server's) log; the logger's own sink list is not guarded,
// this one is, so a line is never written to a capture that is being removed.
const std::shared_ptr<spdlog::sinks::dist_sink_mt>& fanOut() {
    static const auto sink = std::make_shared<spdlog::sinks::dist_sink_mt>();
    return sink;
}

std::shared_ptr<spdlog::logger> makeLogger() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    fanOut()->add_sink(console);
    auto logger = std::make_shared<spdlog::logger>("polis", fanOut());
    spdlog::level::level_enum level = spdlog::level::info;
    if (const char* env = std::getenv("POLIS_LOG_LEVEL")) level = spdlog::level::from_str(env);
    console->set_level(level);
    logger->set_level(level);
    logger->set_formatter(consoleFormatter());
    return logger;
}

}  // namespace

spdlog::logger& log() {
    static std::shared_ptr<spdlog::logger> logger = makeLogger();
    return *logger;
}

spdlog::logger& chatLog() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        log();  // the fan-out's console and format are the main logger's
        auto chat = std::make_shared<spdlog::logger>("chat", fanOut());
        chat->set_level(spdlog::level::info);
        return chat;
    }();
    return *logger;
}

void setLogPlayer(std::string player) {
    threadPlayer() = std::move(player);
}

const std::string& logPlayer() {
    return threadPlayer();
}

LogCapture::LogCapture()
    : store_(std::make_shared<Store>()),
      sink_(std::make_shared<CaptureSink>(store_)),
      previousLevel_(log().level()) {
    // The console keeps its own level; the capture sees everything from debug up.
    sink_->set_formatter(consoleFormatter());
    fanOut()->add_sink(sink_);
    log().set_level(std::min(previousLevel_, spdlog::level::debug));
}

LogCapture::~LogCapture() {
    fanOut()->remove_sink(sink_);
    log().set_level(previousLevel_);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(store_->mutex);
    return store_->lines;
}

std::vector<std::string> LogCapture::shownLines() const {
    std::lock_guard lock(store_->mutex);
    return store_->shown;
}

std::vector<std::string> LogCapture::linesAtLeast(spdlog::level::level_enum least) const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> out;
    for (size_t i = 0; i < store_->lines.size(); ++i)
        if (store_->levels[i] >= least) out.push_back(store_->lines[i]);
    return out;
}

int LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(store_->mutex);
    return static_cast<int>(std::count_if(
        store_->lines.begin(), store_->lines.end(),
        [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
}

void LogCapture::clear() {
    std::lock_guard lock(store_->mutex);
    store_->lines.clear();
    store_->levels.clear();
    store_->shown.clear();
}

}  // namespace script
