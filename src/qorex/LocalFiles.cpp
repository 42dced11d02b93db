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
#include <map>
#include <mutex>
#include <sstream>

namespace qorex {
namespace {

// Turns relative names into paths below one shared writable folder and does the reading, writing
// and renaming there. Names for files pass through pathOf, which refuses what validName rejects
// before the disk is touched. A write goes through a temporary file, a flush and a rename, and its
// outcome is noted in a mutex-guarded table of failed names that also decides how loudly the next
// failure is logged. A core reset restores the default folder and empties that table.
constexpr const char* kDefaultWritablePath = "polis-data";

std::string& writablePath() {
    static std::string path = kDefaultWritablePath;
    return path;
}

std::atomic<bool> s_interruptBeforeRename{false};
// Gives each write in this process its own temporary name. It is left alone by the core reset, so
// the numbers do not start over.
std::atomic<unsigned> s_tempCounter{0};

// The files whose latest write failed. The first failure while none is outstanding is an error
// line (a folder that cannot be written fails every record of the run: one cause, one error);
// the failures after it are warnings, until every file named here has been written again.
struct Unwritten {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> names;  // name -> why
};

Unwritten& unwritten() {
    static Unwritten u;
    return u;
}

// Returns false in every case, so a caller can log, record and fail in one return statement.
bool writeFailed(std::string_view name, const std::string& why) {
    Unwritten& u = unwritten();
    std::lock_guard lock(u.mutex);
    // Must be read before the insert below. If A fails, that is an error; if B then fails, a
    // warning. Once A is written again B is still listed, so a failure of C is a warning too; only
    // with the table empty does the next failure count as an error again.
    const bool first = u.names.empty();
    u.names.insert_or_assign(std::string(name), why);
    if (first) {
        script::log().error(
            "local file {} not written: {}; the client's records are not kept until a write "
            "succeeds",
            std::string(name), why);
    } else {
        script::log().warn("local file {} not written: {}", std::string(name), why);
    }
    return false;
}

void writeSucceeded(std::string_view name) {
    Unwritten& u = unwritten();
    std::lock_guard lock(u.mutex);
    if (auto it = u.names.find(name); it != u.names.end()) u.names.erase(it);
}

// A relative name of at most two plain parts; anything else could reach outside the folder.
bool validName(std::string_view name) {
    // Only the first slash splits the name. "a/b/c" becomes "a" and "b/c", and the second part
    // fails for its slash; "a/" leaves an empty file part, which fails as well.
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

// write() may take fewer bytes than asked, so the loop goes on from where it stopped: of 10 bytes
// with 4 taken, the next call offers the remaining 6. On failure errno is left for the caller to
// report.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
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
    std::lock_guard lock(unwritten().mutex);
    unwritten().names.clear();
});

}  // namespace

void SetWritablePath(std::string dir) {
    writablePath() = dir.empty() ? std::string(kDefaultWritablePath) : std::move(dir);
}

// The reference follows later folder changes, so a caller that wants to notice a change must keep
// a copy, as the credential store does.
const std::string& GetWritablePath() {
    return writablePath();
}

std::optional<std::string> ReadLocalFile(std::string_view relativeName) {
    const auto path = pathOf(relativeName);
    if (!path) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        // When the check itself fails, the file may still exist, so the answer is nothing and not
        // the "" of a missing file.
        if (error) return std::nullopt;
        return std::string();
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        script::log().warn("local file {} cannot be read", std::string(relativeName));
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts no characters, which sets the fail bit on the output stream, not on
    // the input, so the result is still "".
    text << in.rdbuf();
    if (in.bad()) {
        script::log().warn("local file {} cannot be read", std::string(relativeName));
        return std::nullopt;
    }
    return text.str();
}

bool WriteLocalFileAtomically(std::string_view relativeName, std::string_view text, mode_t mode) {
    const auto path = pathOf(relativeName);
    // A refused name is logged by pathOf but does not enter the table of failed writes.
    if (!path) return false;
    const std::filesystem::path folder = path->parent_path();
    std::error_code error;
    // Makes the writable folder and a subfolder as needed; for "900123/GameFormationRecord" that
    // is the folder 900123. Folders already there are no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return writeFailed(relativeName,
                           "the folder " + folder.string() + " cannot be made: " + error.message());
    }
    // Placed beside the target because rename() cannot move a file across file systems. The
    // process id and the counter keep simultaneous writes of one name apart.
    const std::string temp = path->string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                             std::to_string(s_tempCounter.fetch_add(1));
    // Created with its final permissions, so a secret is never readable by others, not even
    // for a moment.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return writeFailed(relativeName, std::strerror(errno));
    // The umask may have removed bits when the file was created: 0666 under umask 022 gives 0644.
    // fchmod sets exactly the requested mode, and the flush comes before the rename so that the
    // new name never points to text not yet on disk.
    const bool written = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved first because close() and unlink() may change errno before the failure is reported.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return writeFailed(relativeName, std::strerror(savedErrno));
    }
    // Leaves without writeFailed, so the file is not listed among the unwritten ones.
    if (s_interruptBeforeRename) return false;  // the temporary file stays, as after a crash
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return writeFailed(relativeName, std::strerror(renameErrno));
    }
    syncFolder(folder);
    writeSucceeded(relativeName);
    return true;
}

bool CreateLocalFolder(std::string_view relativeName) {
    // Stricter than for files: one plain part only, since a slash is refused here.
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
    // An existing target file is replaced, as rename() does.
    return ::rename(source->c_str(), target->c_str()) == 0;
}

std::optional<mode_t> LocalFileMode(std::string_view relativeName) {
    const auto path = pathOf(relativeName);
    struct stat info {};
    if (!path || ::stat(path->c_str(), &info) != 0) return std::nullopt;
    // Drops the file type bits: a regular file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

std::vector<std::string> UnwrittenLocalFiles() {
    Unwritten& u = unwritten();
    std::lock_guard lock(u.mutex);
    std::vector<std::string> names;
    // The map is ordered by name, which gives the sorted result.
    for (const auto& [name, why] : u.names) names.push_back(name);
    return names;
}

void SetInterruptWritesBeforeRename(bool on) {
    s_interruptBeforeRename = on;
}

bool CQXUtils::WriteLocalFile(std::string_view text, size_t length, std::string_view relativeName) {
    // A length beyond the text is cut to its size: length 10 with 4 characters writes 4, length 2
    // writes the first 2.
    return WriteLocalFileAtomically(relativeName, text.substr(0, std::min(length, text.size())));
}

}  // namespace qorex
