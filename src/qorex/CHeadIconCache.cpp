// The native head-icon cache.
#include "qorex/CHeadIconCache.h"

#include "qorex/CHttpClient.h"
#include "qorex/FileNames.h"
#include "qorex/HostCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace qorex {
namespace {

// An address the downloader may be given: no blanks, no control characters, of sane length.
bool plainAddress(std::string_view address) {
    // An address of 2048 bytes passes, one of 2049 does not.
    if (address.empty() || address.size() > 2048) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

CHeadIconCache* CHeadIconCache::GetInstance() {
    static CHeadIconCache cache;
    return &cache;
}

void CHeadIconCache::SetWriteablePath(std::string_view folder) {
    std::string path(folder);
    // LoadIconTexture joins folder and name directly, so the slash is added here: "icons" becomes
    // "icons/". An empty folder stays empty, which makes AsyncLoadHeadIcon turn requests away.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    if (path == folder_) return;
    // Pictures known belong to the old folder.
    const size_t limit = limit_;
    // Both limits are saved because reset puts the defaults back.
    const uintmax_t folderLimit = folderLimit_;
    reset();
    limit_ = limit;
    folderLimit_ = folderLimit;
    folder_ = std::move(path);
}

void CHeadIconCache::CreateFileNameMap() {
    if (folder_.empty()) return;
    std::error_code ec;
    // Taken in the order they were written, the oldest first, as their order of use.
    std::vector<std::pair<std::filesystem::file_time_type, std::string>> found;
    // A read error ends the walk; the files found up to then are still taken in.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (IsPlainFileName(name)) found.emplace_back(it->last_write_time(ec), std::move(name));
    }
    if (ec) script::log().warn("head-icon folder could not be read: {}", ec.message());
    std::sort(found.begin(), found.end());
    // useFile puts each name at the back of fileAges_, so the oldest file ends up in front, where
    // pruneFolder starts.
    for (const auto& [written, name] : found) useFile(name);
    pruneFolder();
}

void CHeadIconCache::SetCacheLimit(int count) {
    // At least one entry is allowed, so a count of 0 or -5 acts as 1 and the user just asked for
    // is not evicted.
    limit_ = static_cast<size_t>(std::max(count, 1));
    enforceLimit();
}

void CHeadIconCache::SetFolderLimit(uintmax_t bytes) {
    folderLimit_ = bytes;
    pruneFolder();
}

// Marks a file as the last used. Its size is read from disk and added to folderBytes_ only when
// the name is new; later uses just move it to the back of fileAges_.
void CHeadIconCache::useFile(const std::string& fileName) {
    auto [it, added] = filesOnDisk_.try_emplace(fileName);
    DiskFile& file = it->second;
    if (!added) {
        fileAges_.erase(file.age);
    } else {
        std::error_code ec;
        const uintmax_t bytes =
            std::filesystem::file_size(std::filesystem::path(folder_) / fileName, ec);
        // A file whose size cannot be read counts as 0 bytes, and pruneFolder later takes off the
        // same 0, so the sum stays consistent.
        file.bytes = ec ? 0 : bytes;
        folderBytes_ += file.bytes;
    }
    file.age = fileAges_.insert(fileAges_.end(), fileName);
}

// Removes the longest unused files until the folder fits, passing over those an entry still names,
// whatever its status. With a limit of 100 and files of 60, 50 and 30 bytes, oldest first,
// dropping the 60 leaves 80 and ends the loop; if the 60 is in use, the 50 goes instead. When
// every file is in use the folder stays over its limit.
void CHeadIconCache::pruneFolder() {
    if (folderBytes_ <= folderLimit_) return;
    // The views point into entries_, which must not change during the loop.
    std::unordered_set<std::string_view> kept;
    for (const auto& [user, entry] : entries_) kept.insert(entry.fileName);
    for (auto it = fileAges_.begin(); it != fileAges_.end() && folderBytes_ > folderLimit_;) {
        if (kept.count(*it)) {
            ++it;
            continue;
        }
        const auto file = filesOnDisk_.find(*it);
        folderBytes_ -= file->second.bytes;
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(folder_) / *it, ec);
        if (ec) script::log().info("head icon {} could not be removed: {}", *it, ec.message());
        // The file is forgotten even if its removal failed, so a later request downloads it again
        // and replaces it. The name in *it is needed until here, hence fileAges_ is erased last.
        filesOnDisk_.erase(file);
        it = fileAges_.erase(it);
    }
}

void CHeadIconCache::AsyncLoadHeadIcon(int64_t userId, std::string_view address,
                                       std::string_view fileName) {
    if (folder_.empty()) {
        script::log().warn("head icon of user {} not loaded: the cache has no folder", userId);
        return;
    }
    if (!IsPlainFileName(fileName) || !plainAddress(address)) {
        // Both come from another player's profile: never let them choose a path.
        script::log().warn("head icon of user {} refused: not a plain file name and address",
                           userId);
        return;
    }
    auto [it, added] = entries_.try_emplace(userId);
    Entry& entry = it->second;
    // touch erases the old place in ages_, so a new entry needs one first.
    if (added) entry.age = ages_.insert(ages_.end(), userId);
    touch(userId, entry);
    const bool same = entry.fileName == fileName;
    // After a failed download the status is ICON_TEXTURE_RETRY, so asking again for the same
    // picture goes on to a new attempt.
    if (same && (entry.status == ICON_TEXTURE_READY || entry.status == ICON_TEXTURE_LOADING)) {
        return;
    }
    if (!same && entry.status == ICON_TEXTURE_LOADING) {
        const std::string old = entry.fileName;
        // waitingFor counts loading entries, so this user must stop loading before it is asked
        // whether anyone else wants the old picture.
        entry.status = ICON_TEXTURE_NULL;
        if (waitingFor(old).empty()) dropPending(old);
    }
    entry.fileName = std::string(fileName);
    if (filesOnDisk_.count(entry.fileName)) {
        entry.status = ICON_TEXTURE_READY;
        useFile(entry.fileName);
    } else {
        entry.status = ICON_TEXTURE_LOADING;
        // Users with the same file name share one download; the second only waits, and
        // CompleteDownload serves both.
        const bool underWay = std::any_of(pending_.begin(), pending_.end(), [&](const Download& d) {
            return d.fileName == entry.fileName;
        });
        if (!underWay) {
            pending_.push_back({userId, std::string(address), entry.fileName});
            // With downloads off the request just stays in pending_ and the entry keeps loading
            // until CompleteDownload or FailDownload is called for the name.
            if (downloading_) startDownload(std::string(address), entry.fileName);
        }
    }
    // The entry was moved to the back of ages_ above, so older users are evicted before it.
    enforceLimit();
}

void CHeadIconCache::startDownload(const std::string& address, const std::string& fileName) {
    constexpr long kPictureTimeoutMs = 20000;
    // The callback carries the generation of its start; after a reset the numbers differ, and a
    // late answer is dropped instead of being written into the new folder.
    const int generation = generation_;
    const bool started = CHttpClient::GetInstance()->Get(
        address, kPictureTimeoutMs, kMaxPictureBytes,
        [this, generation, fileName](const HttpResult& r) {
            if (generation != generation_) return;
            // Written beside the file and renamed, so a half picture is never shown.
            const std::filesystem::path file = std::filesystem::path(folder_) / fileName;
            const std::filesystem::path part = file.string() + ".part";
            // Only a 200 with a body counts, so an error page or an empty answer never becomes a
            // picture.
            bool saved = r.answered && r.status == 200 && !r.body.empty();
            if (saved) {
                std::ofstream out(part, std::ios::binary | std::ios::trunc);
                saved = static_cast<bool>(
                    out.write(r.body.data(), static_cast<std::streamsize>(r.body.size())));
            }
            std::error_code ec;
            // The stream has closed at the end of its block, before the rename.
            if (saved) std::filesystem::rename(part, file, ec);
            if (saved && !ec) {
                CompleteDownload(fileName);
            } else {
                std::filesystem::remove(part, ec);
                script::log().info("head icon {} not downloaded ({})", fileName,
                                   r.answered ? "status " + r.statusText : r.error);
                FailDownload(fileName);
            }
        });
    // A refused start fails within the same call, so the entry is already at ICON_TEXTURE_RETRY
    // when startDownload returns.
    if (!started) FailDownload(fileName);
}

int CHeadIconCache::GetHeadIconStatus(int64_t userId) const {
    auto it = entries_.find(userId);
    return it == entries_.end() ? ICON_TEXTURE_NULL : it->second.status;
}

std::string CHeadIconCache::LoadIconTexture(int64_t userId) const {
    auto it = entries_.find(userId);
    // An unknown user, a picture still loading and a failed one all give an empty path.
    if (it == entries_.end() || it->second.status != ICON_TEXTURE_READY) return "";
    return folder_ + it->second.fileName;
}

void CHeadIconCache::CompleteDownload(std::string_view fileName) {
    dropPending(fileName);
    useFile(std::string(fileName));
    // Gathered while the entries are still loading, since waitingFor finds them by that status. If
    // nobody waits any more, the file is recorded all the same.
    std::vector<int64_t> users = waitingFor(fileName);
    std::sort(users.begin(), users.end());  // the layer hears of them in a fixed order
    for (int64_t user : users) entries_[user].status = ICON_TEXTURE_READY;
    pruneFolder();
    // The hooks run in a loop of their own, after all statuses are set and the folder is pruned,
    // so a hook that asks about another waiting user finds that picture ready too.
    for (int64_t user : users) {
        byname::OnRefreshChatList(user);
        byname::OnFBIconReady(user);
    }
}

// The own-picture hook hears of a failed download too, so the page that waits for it stops
// waiting (it finds the picture not ready and may ask again).
void CHeadIconCache::FailDownload(std::string_view fileName) {
    dropPending(fileName);
    std::vector<int64_t> users = waitingFor(fileName);
    std::sort(users.begin(), users.end());
    for (int64_t user : users) entries_[user].status = ICON_TEXTURE_RETRY;
    // Told only once all the users are marked, so a hook may ask for its picture again at once.
    for (int64_t user : users) byname::OnFBIconReady(user);
}

void CHeadIconCache::reset() {
    ++generation_;  // whether pictures download is the process's choice, kept
    folder_.clear();
    limit_ = 50;
    folderLimit_ = kFolderBytes;
    filesOnDisk_.clear();
    fileAges_.clear();
    folderBytes_ = 0;
    entries_.clear();
    ages_.clear();
    pending_.clear();
}

void CHeadIconCache::touch(int64_t userId, Entry& entry) {
    ages_.erase(entry.age);
    // entry.age must follow the new place, or the next touch would erase through a dead iterator.
    entry.age = ages_.insert(ages_.end(), userId);
}

void CHeadIconCache::enforceLimit() {
    while (entries_.size() > limit_) {
        // entries_ and ages_ hold the same users, so the front of ages_ is found in entries_
        // without a test.
        const int64_t oldest = ages_.front();
        ages_.pop_front();
        auto it = entries_.find(oldest);
        const std::string fileName = it->second.fileName;
        const bool loading = it->second.status == ICON_TEXTURE_LOADING;
        entries_.erase(it);
        // Asked after the erase, so the evicted user no longer counts as waiting; a download that
        // others share stays pending.
        if (loading && waitingFor(fileName).empty()) dropPending(fileName);
    }
}

// Forgets the request but does not stop a transfer under way, whose answer still reaches
// CompleteDownload or FailDownload. The name must not be a view into pending_, whose elements move
// during the erase.
void CHeadIconCache::dropPending(std::string_view fileName) {
    std::erase_if(pending_, [&](const Download& d) { return d.fileName == fileName; });
}

std::vector<int64_t> CHeadIconCache::waitingFor(std::string_view fileName) const {
    std::vector<int64_t> users;
    for (const auto& [user, entry] : entries_) {
        // The name alone is not enough: ready or failed entries may carry it too and are not to be
        // told again.
        if (entry.status == ICON_TEXTURE_LOADING && entry.fileName == fileName) {
            users.push_back(user);
        }
    }
    return users;
}

}  // namespace qorex
