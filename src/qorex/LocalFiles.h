// Files of the writable folder: the client's own small records (the local record, formations per
// user, the credential file). A name is relative to the writable folder, at most one folder deep
// ("GameRecord", "900123/GameFormationRecord"), every part a plain file name. Writes are atomic:
// the text goes to a temporary file beside the target, is flushed to the disk, and only then
// renamed over the target, so a crash at any moment leaves either the old file or the new one,
// never a part of either.
#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorex {

// Where the writable folder is ("polis-data" below the working folder at start).
void SetWritablePath(std::string dir);
const std::string& GetWritablePath();

// The file's text; "" for a file that does not exist; nothing for a bad name or a file that
// exists and cannot be read (which a caller must not overwrite blindly).
std::optional<std::string> ReadLocalFile(std::string_view relativeName);
// Writes the text atomically with the given permission bits; false (and a log line) when the
// name is bad or the write fails, and then the old file is as it was. A failed write is an
// error line when no other file's write is failing, else a warning: a folder that cannot be
// written is said once as an error, not once a record.
bool WriteLocalFileAtomically(std::string_view relativeName, std::string_view text,
                              mode_t mode = 0644);
// Creates a folder of the writable folder (and the writable folder itself) if missing.
bool CreateLocalFolder(std::string_view relativeName);
// Renames a file of the writable folder (keeps an unreadable record aside); false when either
// name is bad or the rename fails.
bool RenameLocalFile(std::string_view from, std::string_view to);
// The permission bits of a file of the writable folder, nothing when it does not exist.
std::optional<mode_t> LocalFileMode(std::string_view relativeName);
// The files whose latest write failed (sorted by name), each until a write of it succeeds: what
// a run leaves unkept.
std::vector<std::string> UnwrittenLocalFiles();

// Tests only: while set, an atomic write stops after its temporary file is whole and before the
// rename, as a crash at that moment would, and reports failure.
void SetInterruptWritesBeforeRename(bool on);

}  // namespace qorex
