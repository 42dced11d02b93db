// The Prosody child process of the development server.
#include "devserver/chat/ProsodyRunner.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

namespace devserver::chat {
namespace {

namespace fs = std::filesystem;

// A port free on the loopback interface now.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

std::string prosodyBinary() {
    for (const char* p : {"/usr/bin/prosody", "/usr/local/bin/prosody"})
        if (::access(p, X_OK) == 0) return p;
    return "";
}

// Prosody's file name of a node or host: every character that is not a letter or digit as
// "%xx".
std::string encoded(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02x", c);
            out += hex;
        }
    }
    return out;
}

// A Lua string literal of a text.
std::string luaString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char esc[6];
            std::snprintf(esc, sizeof esc, "\\%03d", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void log(const std::string& line) {
    std::cerr << "devserver chat: " << line << "\n";
}

// Forks on a thread that lives as long as the process. The child's parent-death signal follows
// the thread that forked it, not the process: forked on a server's thread, Prosody was ended with
// that server, and every later server of the process found it gone.
class Spawner {
  public:
    static Spawner& instance() {
        static Spawner spawner;
        return spawner;
    }
    pid_t run(const std::function<pid_t()>& fork) {
        std::unique_lock lock(mutex_);
        job_ = &fork;
        cv_.notify_all();
        cv_.wait(lock, [this] { return job_ == nullptr; });
        return result_;
    }
    ~Spawner() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

  private:
    Spawner() : thread_([this] { loop(); }) {}
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            cv_.wait(lock, [this] { return quit_ || job_ != nullptr; });
            if (quit_) return;
            result_ = (*job_)();
            job_ = nullptr;
            cv_.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable cv_;
    const std::function<pid_t()>* job_ = nullptr;
    pid_t result_ = -1;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace

ProsodyRunner& ProsodyRunner::shared() {
    static ProsodyRunner runner;
    return runner;
}

ProsodyRunner::~ProsodyRunner() {
    stop();
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

bool ProsodyRunner::ensureStarted() {
    if (running()) return true;
    if (unavailable_) return false;
    if (prosodyBinary().empty()) {
        unavailable_ = true;
        log("prosody is not installed: chat is off (the rest of the server runs)");
        return false;
    }
    if (dir_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "polis-chat-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            unavailable_ = true;
            log("no temporary folder for prosody: chat is off");
            return false;
        }
        dir_ = pattern;
        port_ = freePort();
        std::error_code ec;
        fs::create_directories(fs::path(dir_) / "data" / encoded(domain_) / "accounts", ec);
        fs::create_directories(fs::path(dir_) / "certs", ec);
        std::ofstream cfg(fs::path(dir_) / "prosody.cfg.lua");
        cfg << "run_as_root = true\n"
            << "daemonize = false\n"
            << "pidfile = " << luaString(dir_ + "/prosody.pid") << "\n"
            << "data_path = " << luaString(dir_ + "/data") << "\n"
            << "certificates = " << luaString(dir_ + "/certs") << "\n"
            << "interfaces = { \"127.0.0.1\" }\n"
            << "local_interfaces = { \"127.0.0.1\" }\n"
            << "c2s_ports = { " << port_ << " }\n"
            << "c2s_direct_tls_ports = { }\n"
            << "s2s_ports = { }\ncomponent_ports = { }\nhttp_ports = { }\nhttps_ports = { }\n"
            << "modules_enabled = { \"roster\"; \"saslauth\"; \"disco\"; \"ping\" }\n"
            << "modules_disabled = { \"s2s\"; \"offline\" }\n"
            << "authentication = \"internal_plain\"\n"
            << "storage = \"internal\"\n"
            << "c2s_require_encryption = false\n"
            << "allow_unencrypted_plain_auth = true\n"
            << "log = { { levels = { min = \"warn\" }, to = \"file\", filename = "
            << luaString(dir_ + "/prosody.log") << " } }\n"
            << "VirtualHost " << luaString(domain_) << "\n"
            << "Component " << luaString(roomDomain_) << " \"muc\"\n"
            << "  muc_room_locking = false\n"
            << "  muc_room_default_public_jids = true\n"
            << "  restrict_room_creation = false\n";
    }
    if (!spawn() || !waitUntilListening()) {
        stop();
        unavailable_ = true;
        log("prosody did not start (see " + dir_ + "/prosody.log): chat is off");
        return false;
    }
    log("prosody listens on " + host_ + ":" + std::to_string(port_));
    return true;
}

bool ProsodyRunner::spawn() {
    const std::string binary = prosodyBinary();
    const std::string config = dir_ + "/prosody.cfg.lua";
    const std::string out = dir_ + "/prosody.out";
    const pid_t pid = Spawner::instance().run([&]() -> pid_t {
        const pid_t child = ::fork();
        if (child != 0) return child;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the process
        // Only async-signal-safe calls between fork and exec: other threads may hold locks.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        ::execl(binary.c_str(), binary.c_str(), "-F", "--config", config.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    });
    if (pid < 0) return false;
    pid_ = pid;
    return true;
}

bool ProsodyRunner::waitUntilListening() {
    // Prosody needs a moment to load its modules; the server waits for it once, at start.
    for (int i = 0; i < 500; ++i) {
        if (accepts(port_)) return true;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ProsodyRunner::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 250; ++i) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool ProsodyRunner::restart() {
    stop();
    unavailable_ = false;
    return ensureStarted();
}

bool ProsodyRunner::registerAccount(const std::string& node, const std::string& password) {
    if (dir_.empty()) return false;
    const fs::path file =
        fs::path(dir_) / "data" / encoded(domain_) / "accounts" / (encoded(node) + ".dat");
    const fs::path temp = file.string() + ".new";
    {
        std::ofstream f(temp, std::ios::trunc);
        if (!f) return false;
        f << "return {\n\t[\"password\"] = " << luaString(password) << ";\n};\n";
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

}  // namespace devserver::chat
