// The plain file-name test.
#include "qorex/FileNames.h"

namespace qorex {

// Checks each character against fixed ASCII ranges, so the locale plays no part: "a.b" passes,
// while ".a", "a/b" and "" fail.
bool IsPlainFileName(std::string_view name, size_t maxLength) {
    if (name.empty() || name.size() > maxLength || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace qorex
