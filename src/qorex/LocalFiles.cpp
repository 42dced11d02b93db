// Files of the writable folder, written atomically.
#include "qorex/LocalFiles.h"

#include "qorex/CQXUtils.h"
#include "qorex/CoreReset.h"
#include "qorex/FileNames.h"
#include "script/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qorex {
namespace {

constexpr const char* kDefaultWritablePath = "polis-data";

std::string& writablePath() {
    static std::string path = kDefaultWritablePath;
    return path;
}

std::atomic<bool> s_interruptBeforeRename{false};
std::atomic<unsigned> s_tempCounter{0};

// A relative name of at most two plain parts; anything else could reach outside the folder.
bool validName(std::string_view name) {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return IsPlainFileName(name);
    const std::string_view folder = name.substr(0, slash);
    const std::string_view file = name.substr(slash + 1);
    return IsPlainFileName(folder) && IsPlainFileName(file);
}

std::optional<std::filesystem::path> pathOf(std::string_view name) {
    if (!validName(name)) {
        script::log().warn("local file refused: the name is not a plain name");
        return std::nullopt;
    }
    return std::filesystem::path(writablePath()) / std::string(name);
}

bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The folder's own entry is flushed too, so the rename survives a power loss.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

CoreResetRegistrar resetLocalFiles([] {
    writablePath() = kDefaultWritablePath;
    s_interruptBeforeRename = false;
});

}  // namespace

void SetWritablePath(std::string dir) {
    writablePath() = dir.empty() ? std::string(kDefaultWritablePath) : std::move(dir);
}

const std::string& GetWritablePath() {
    return writablePath();
}

std::optional<std::string> ReadLocalFile(std::string_view relativeName) {
    const auto path = pathOf(relativeName);
    if (!path) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        if (error) return std::nullopt;
        return std::string();
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        script::log().warn("local file {} cannot be read", std::string(relativeName));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        script::log().warn("local file {} cannot be read", std::string(relativeName));
        return std::nullopt;
    }
    return text.str();
}

bool WriteLocalFileAtomically(std::string_view relativeName, std::string_view text, mode_t mode) {
    const auto path = pathOf(relativeName);
    if (!path) return false;
    const std::filesystem::path folder = path->parent_path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string temp = path->string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(s_tempCounter.fetch_add(1));
    // Created with its final permissions, so a secret is never readable by others, not even
    // for a moment.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        script::log().warn("local file {} not written: {}", std::string(relativeName),
                           std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        script::log().warn("local file {} not written: {}", std::string(relativeName),
                           std::strerror(savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (s_interruptBeforeRename) return false;  // the temporary file stays, as after a crash
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        script::log().warn("local file {} not written: {}", std::string(relativeName),
                           std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

bool CreateLocalFolder(std::string_view relativeName) {
    if (!IsPlainFileName(relativeName)) {
        script::log().warn("local folder refused: the name is not a plain name");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(
        std::filesystem::path(writablePath()) / std::string(relativeName), error);
    if (error) {
        script::log().warn("local folder {} not created: {}", std::string(relativeName),
                           error.message());
        return false;
    }
    return true;
}

bool RenameLocalFile(std::string_view from, std::string_view to) {
    const auto source = pathOf(from);
    const auto target = pathOf(to);
    if (!source || !target) return false;
    return ::rename(source->c_str(), target->c_str()) == 0;
}

std::optional<mode_t> LocalFileMode(std::string_view relativeName) {
    const auto path = pathOf(relativeName);
    struct stat info {};
    if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
    return info.st_mode & 07777;
}

void SetInterruptWritesBeforeRename(bool on) {
    s_interruptBeforeRename = on;
}

bool CQXUtils::WriteLocalFile(std::string_view text, size_t length, std::string_view relativeName) {
    return WriteLocalFileAtomically(relativeName, text.substr(0, std::min(length, text.size())));
}

}  // namespace qorex
