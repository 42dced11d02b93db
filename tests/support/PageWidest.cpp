// The widest values a player meets (PageWidest.h).
#include "tests/support/PageWidest.h"

#include "devserver/PlayerText.h"
#include "devserver/Server.h"
#include "devserver/World.h"
#include "tests/support/TableWidest.h"

#include <algorithm>
#include <cctype>

namespace polis::test {
namespace {

// An alliance's name is held to the same 3 to 16 characters as a player's by the alliance rules.
constexpr size_t kAllianceNameChars = 16;
constexpr const char* kFill = "maximusxmaximusxmaximusx";

// `name` grown while the rename rule still takes it: the longest a player can be named so.
std::string widestPlayerName(const std::string& name) {
    std::string out = name;
    for (const char* c = kFill; *c; ++c) {
        std::string longer = out + *c;
        if (devserver::playerNameFault(longer) != devserver::NameFault::kNone) break;
        out = std::move(longer);
    }
    return out;
}

std::string widestAllianceName(const std::string& name) {
    std::string out = name;
    for (const char* c = kFill; *c && out.size() < kAllianceNameChars; ++c) out += *c;
    return out;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Each `from` in `text` that stands as a word of its own replaced by `to`.
void replaceWords(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        const size_t end = at + from.size();
        if ((at > 0 && isWordChar(text[at - 1])) || (end < text.size() && isWordChar(text[end]))) {
            at = end;
            continue;
        }
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// The length of the grouped number ("12,500", "1,234,567") that starts at `at`, 0 for none.
size_t groupedNumberAt(const std::string& s, size_t at) {
    if (at > 0 && (isDigit(s[at - 1]) || s[at - 1] == ',' || s[at - 1] == '.')) return 0;
    size_t n = at;
    while (n < s.size() && n - at < 3 && isDigit(s[n])) ++n;
    if (n == at) return 0;
    bool grouped = false;
    while (n + 3 < s.size() && s[n] == ',' && isDigit(s[n + 1]) && isDigit(s[n + 2]) &&
           isDigit(s[n + 3])) {
        n += 4;
        grouped = true;
    }
    if (!grouped || (n < s.size() && (isDigit(s[n]) || s[n] == '.'))) return 0;
    return n - at;
}

// The length of the countdown ("01:02:03", "2d 01:02:03") that starts at `at`, 0 for none.
size_t timerAt(const std::string& s, size_t at) {
    if (at > 0 && (isDigit(s[at - 1]) || s[at - 1] == ':')) return 0;
    if (at > 1 && s[at - 1] == ' ' && isDigit(s[at - 2])) return 0;  // a date's time of day
    size_t n = at;
    while (n < s.size() && isDigit(s[n])) ++n;
    if (n > at && n + 1 < s.size() && s[n] == 'd' && s[n + 1] == ' ') {
        n += 2;
    } else {
        n = at;
    }
    for (int part = 0; part < 3; ++part) {
        if (part > 0) {
            if (n >= s.size() || s[n] != ':') return 0;
            ++n;
        }
        if (n + 1 >= s.size() || !isDigit(s[n]) || !isDigit(s[n + 1])) return 0;
        n += 2;
    }
    if (n < s.size() && (isDigit(s[n]) || s[n] == ':')) return 0;
    return n - at;
}

// The length of the count ("1/50", "3 / 10") that starts at `at`, 0 for none (a date's
// "2026/12/30" is none); `cap` is where its second number starts and `capLength` its length.
size_t countAt(const std::string& s, size_t at, size_t& cap, size_t& capLength) {
    if (at > 0 && (isDigit(s[at - 1]) || s[at - 1] == ',' || s[at - 1] == '.' || s[at - 1] == '/'))
        return 0;
    size_t n = at;
    while (n < s.size() && isDigit(s[n])) ++n;
    if (n == at) return 0;
    size_t slash = n;
    while (slash < s.size() && s[slash] == ' ') ++slash;
    if (slash >= s.size() || s[slash] != '/') return 0;
    cap = slash + 1;
    while (cap < s.size() && s[cap] == ' ') ++cap;
    size_t end = cap;
    while (end < s.size() && isDigit(s[end])) ++end;
    if (end == cap || (end < s.size() && (s[end] == ',' || s[end] == '.' || s[end] == '/')))
        return 0;
    capLength = end - cap;
    return end - at;
}

}  // namespace

PageWidest::PageWidest(devserver::Server& server) {
    server.run([&] {
        devserver::World& world = server.world();
        const auto names = [&](const char* doc, const char* list, const char* key, bool alliance) {
            for (const nlohmann::json& entry :
                 world.doc(doc).value(list, nlohmann::json::array())) {
                const std::string name = entry.value(key, "");
                if (name.empty()) continue;
                names_.push_back(
                    {name, alliance ? widestAllianceName(name) : widestPlayerName(name)});
            }
        };
        names("players", "players", "Name", false);
        names("cities", "cities", "name", false);
        names("alliances", "alliances", "Name", true);
        const std::string president = world.doc("royal").value("presidentName", "");
        if (!president.empty()) names_.push_back({president, widestPlayerName(president)});
    });
}

std::string PageWidest::operator()(const std::string& shown) const {
    // A name the server holds is widened as a name, whatever table text it equals.
    const bool isName = std::any_of(names_.begin(), names_.end(),
                                    [&](const auto& name) { return name.first == shown; });
    if (const std::string* longest = isName ? nullptr : TableWidest(shown)) return *longest;
    std::string out = shown;
    for (const auto& [from, to] : names_) replaceWords(out, from, to);
    // A count at its cap, as many as it can reach ("1/50" as "50/50").
    for (size_t at = 0; at < out.size(); ++at) {
        size_t cap = 0;
        size_t capLength = 0;
        const size_t n = countAt(out, at, cap, capLength);
        size_t first = at;
        while (n && isDigit(out[first])) ++first;
        if (!n || capLength <= first - at) continue;
        const std::string full = out.substr(cap, capLength);
        out.replace(at, first - at, full);
        at += n + full.size() - (first - at) - 1;
    }
    // A power or a store in the thousands at 8 digits; a countdown with its days.
    constexpr const char* kWidestNumber = "12,345,678";
    constexpr const char* kWidestTimer = "29d 23:59:59";
    for (size_t at = 0; at < out.size(); ++at) {
        size_t n = groupedNumberAt(out, at);
        const char* to = kWidestNumber;
        if (!n) {
            n = timerAt(out, at);
            to = kWidestTimer;
        }
        if (!n || n >= std::char_traits<char>::length(to)) {
            at += n ? n - 1 : 0;
            continue;
        }
        out.replace(at, n, to);
        at += std::char_traits<char>::length(to) - 1;
    }
    return out;
}

}  // namespace polis::test
