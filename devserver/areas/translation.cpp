// The translation proxy of the development server: it answers only a caller holding a portal
// token that "auth" gave, and translates word by word from the seed's table
// (seed/translation.json: "words" -> source -> target -> word -> translation).
#include "devserver/areas/translation.h"

#include "devserver/Area.h"
#include "devserver/Server.h"
#include "devserver/World.h"

#include <cctype>

namespace devserver {
namespace {

// A chat line is at most a few hundred bytes; anything far longer is refused.
constexpr size_t kMaxQueryText = 5000;

struct TranslateState {
    std::string address;
};

std::string lowerWord(const std::string& word) {
    std::string out = word;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words split at single spaces, empty pieces kept, so the spacing comes back as it was.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == ' ')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// The word without its trailing punctuation, and that punctuation.
std::pair<std::string, std::string> splitPunctuation(const std::string& word) {
    size_t end = word.size();
    while (end > 0 && std::ispunct(static_cast<unsigned char>(word[end - 1]))) --end;
    return {word.substr(0, end), word.substr(end)};
}

PortalAnswer refuse(int status, const char* why) {
    PortalAnswer a;
    a.status = status;
    a.body = {{"error", {{"code", status}, {"message", why}}}};
    return a;
}

PortalAnswer serveTranslate(Server& server, const PortalQuery& query) {
    const auto token = query.find("access_token");
    if (token == query.end() || server.world().userOfToken(token->second) == 0)
        return refuse(401, "unknown access token");
    const auto target = query.find("target");
    const auto q = query.find("q");
    if (target == query.end() || target->second.empty() || q == query.end())
        return refuse(400, "target and q are required");
    if (q->second.size() > kMaxQueryText) return refuse(413, "text too long");
    const Translated t = TranslateWords(server.world(), q->second, target->second);
    PortalAnswer a;
    a.body = {
        {"data",
         {{"translations", nlohmann::json::array({{{"translatedText", t.text},
                                                   {"detectedSourceLanguage", t.source}}})}}}};
    return a;
}

PortalGetRegistrar translate("google/translate", serveTranslate);

LoginPushRegistrar address("translation", 0, [](Context& ctx) {
    std::string url = ctx.server().portalUrl();
    if (!url.empty() && url.back() == '/') url.pop_back();
    ctx.world().areaState<TranslateState>().address = url;
});

}  // namespace

std::string TranslateAddress(World& world) {
    return world.areaState<TranslateState>().address;
}

Translated TranslateWords(const World& world, const std::string& text, const std::string& target) {
    const nlohmann::json& words = world.doc("translation").value("words", nlohmann::json::object());
    const std::vector<std::string> split = pieces(text);
    // The source: the language whose table knows the most of the words; English on a tie.
    std::string source = "en";
    int best = 0;
    for (const auto& [language, targets] : words.items()) {
        int known = 0;
        for (const std::string& piece : split) {
            const std::string word = lowerWord(splitPunctuation(piece).first);
            for (const auto& [other, table] : targets.items())
                if (table.is_object() && table.contains(word)) {
                    ++known;
                    break;
                }
        }
        if (known > best) {
            best = known;
            source = language;
        }
    }
    Translated out{"", source};
    const nlohmann::json* table = nullptr;
    if (words.contains(source) && words[source].contains(target) &&
        words[source][target].is_object())
        table = &words[source][target];
    for (size_t i = 0; i < split.size(); ++i) {
        if (i) out.text += ' ';
        const auto [word, punctuation] = splitPunctuation(split[i]);
        const std::string key = lowerWord(word);
        if (table && table->contains(key) && (*table)[key].is_string())
            out.text += (*table)[key].get<std::string>() + punctuation;
        else
            out.text += split[i];
    }
    return out;
}

}  // namespace devserver
