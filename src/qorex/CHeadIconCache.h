// The native head-icon cache: players' uploaded pictures, kept as files in one icon folder and
// handed out as loadable texture names by user id. A request for a file the folder lacks is
// recorded and downloaded through the platform's HTTP client (at most kMaxPictureBytes, written
// into the folder), then reported finished (CompleteDownload) or failed (FailDownload). The folder
// is kept under a size limit, the files used longest ago removed first. Tests that script the
// downloads themselves turn the downloading off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/Registry.h"

namespace qorex {

// Texture status of a user's picture; the layer's ICON_TEXTURE_ constants mirror these values.
enum enHeadIconStatus {
    ICON_TEXTURE_NULL = 0,     // nothing asked, or dropped by the cache limit
    ICON_TEXTURE_LOADING = 1,  // on its way
    ICON_TEXTURE_READY = 2,    // can be shown
    ICON_TEXTURE_RETRY = 3,    // the download failed; a new request tries again
};

class CHeadIconCache {
  public:
    static CHeadIconCache* GetInstance();

    // The folder where pictures are stored and looked for (a "/" is added when missing).
    void SetWriteablePath(std::string_view folder);
    const std::string& GetWriteablePath() const { return folder_; }
    // Learns which picture files the folder holds already, so that a request for one of them is
    // served from disk at once. Files of other names are not counted.
    void CreateFileNameMap();
    // Keeps at most `count` pictures (at least 1); the one asked for longest ago goes first.
    void SetCacheLimit(int count);
    // The folder holds at most `bytes` of picture files: past it the files used longest ago are
    // removed, except those of the pictures kept now. Files the folder held before count too.
    void SetFolderLimit(uintmax_t bytes);
    // Room for 50 pictures at their largest and a few hundred of a common size.
    static constexpr uintmax_t kFolderBytes = 32 * 1024 * 1024;
    // Whether a request starts its download (on from the start); off, downloads only wait.
    void SetDownloading(bool on) { downloading_ = on; }
    static constexpr size_t kMaxPictureBytes = 512 * 1024;

    // Starts making the user's picture ready: at once from the folder when the file is there,
    // else by a download of `address` into the file. Asking again with the file that is ready or
    // on its way does no new work; a new file name (a new picture) replaces the old one. Refused,
    // with a log line and no change, without a folder, for a file name that is not a plain name
    // inside the folder, or for an address with blanks or control characters.
    void AsyncLoadHeadIcon(int64_t userId, std::string_view address, std::string_view fileName);
    int GetHeadIconStatus(int64_t userId) const;
    // The loadable name (folder + file) of the user's ready picture; "" when it is not ready.
    std::string LoadIconTexture(int64_t userId) const;

    // Downloads under way, oldest first.
    struct Download {
        int64_t userId;
        std::string address;
        std::string fileName;
    };
    const std::vector<Download>& PendingDownloads() const { return pending_; }
    // The download of that file ended: its file is in the folder now, each user waiting for it
    // is ready, and the core tells the layer by calling OnRefreshChatList (user id) for each, then
    // OnFBIconReady (user id).
    void CompleteDownload(std::string_view fileName);
    // The download of that file failed; its users are at ICON_TEXTURE_RETRY.
    void FailDownload(std::string_view fileName);

    void reset();

  private:
    struct Entry {
        std::string fileName;
        int status = ICON_TEXTURE_NULL;
        std::list<int64_t>::iterator age;  // place in the order of requests
    };
    struct DiskFile {
        uintmax_t bytes = 0;
        std::list<std::string>::iterator age;  // place in the order of use
    };
    void touch(int64_t userId, Entry& entry);
    // Records a file of the folder as used now (measuring it when new).
    void useFile(const std::string& fileName);
    void pruneFolder();
    void enforceLimit();
    void dropPending(std::string_view fileName);
    void startDownload(const std::string& address, const std::string& fileName);
    // Users waiting for the file, for the end of its download.
    std::vector<int64_t> waitingFor(std::string_view fileName) const;

    std::string folder_;
    size_t limit_ = 50;
    uintmax_t folderLimit_ = kFolderBytes;
    std::unordered_map<std::string, DiskFile> filesOnDisk_;
    std::list<std::string> fileAges_;  // file names, the one used longest ago first
    uintmax_t folderBytes_ = 0;
    std::unordered_map<int64_t, Entry> entries_;
    std::list<int64_t> ages_;  // user ids, the oldest request first
    std::vector<Download> pending_;
    bool downloading_ = true;
    int generation_ = 0;  // a reset ends what the downloads under way may still report
};

}  // namespace qorex

// Reached by name.
namespace byname {
inline const script::Fn<void(int64_t)> OnRefreshChatList{"OnRefreshChatList"};
inline const script::Fn<void(int64_t)> OnFBIconReady{"OnFBIconReady"};
}  // namespace byname
