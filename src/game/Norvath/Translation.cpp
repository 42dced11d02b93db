// The translation service client: the request, its query and encoding, and the answer's parser.
#include "game/Norvath/Translation.h"

#include "game/Enum/enumdata.h"
#include "qorex/CHttpClient.h"
#include "qorex/Cjson.h"
#include "script/Log.h"
#include "script/Module.h"

#include <cctype>

namespace {

// One text is turned into one request to the translation proxy, and its raw answer is handed to a
// callback. `setConfig` must have stored an address and a token first; `translateText` then checks
// the text, the address and the token before `doHttpRequest` sends the encoded query. Parsing is a
// separate step that callers make with `ParseGooglePayTranslateResult`, so a successful callback
// means only that a non-empty answer with status 200 came. One shared client holds the settings
// for all callers.
bool isBlankText(const std::string& text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool hasScheme(std::string_view address) {
    auto starts = [address](std::string_view prefix) {
        if (address.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != prefix[i]) return false;
        return true;
    };
    return starts("https://") || starts("http://");
}

// Resetting the client empties its address and token, so until the next `setConfig` each text that
// isn't blank fails at once and nothing is sent.
script::ModuleRegistrar translationModule(
    {"Norvath/Translation", {}, [] { GetTranslation() = {}; }, nullptr});

}  // namespace

Translation& GetTranslation() {
    static Translation* t = new Translation();
    return *t;
}

void Translation::setConfig(const std::string& appid, const std::string& key,
                            const std::string& platformToken, const std::string& platformUrl,
                            const std::string&, const std::string&, const std::string& udid,
                            bool abroadMode) {
    platToken_ = platformToken;
    // "host" becomes "host/google/translate?", ready for the query to be appended. An empty
    // address must stay empty, since the path alone would pass for an address in `requestBase`.
    payAddr_ = platformUrl.empty() ? std::string() : platformUrl + "/google/translate?";
    appid_ = appid;
    key_ = key;
    udid_ = udid;
    abroadMode_ = abroadMode;
}

std::string Translation::requestBase() const {
    if (payAddr_.empty()) return "";
    if (hasScheme(payAddr_)) return payAddr_;
    // Another scheme is no address this client asks.
    if (payAddr_.find("://") != std::string::npos) return "";
    return "https://" + payAddr_;
}

void Translation::translateText(const std::string& sl, const std::string& dl,
                                const std::string& text, Callback cb) {
    platformTranslate(sl, dl, text, std::move(cb));
}

void Translation::platformTranslate(const std::string&, const std::string& dl,
                                    const std::string& text, Callback cb) {
    // Checked before the settings, so a blank text gets its own text back even when no address or
    // token is set.
    if (isBlankText(text)) {
        if (cb) cb(false, "404", text, kTranslateBlankMethod, dl);
        return;
    }
    const std::string base = requestBase();
    if (base.empty() || platToken_.empty()) {
        script::log().info("translation: no {}, nothing sent",
                           base.empty() ? "usable translate address" : "portal token");
        if (cb) cb(false, "", "", TRANSLATE_BY_GOOGLE_PAY, dl);
        return;
    }
    const Params query = {{"access_token", platToken_}, {"target", dl}, {"q", text}};
    // The callback is copied rather than moved, because the refusal branch below still needs it.
    auto answer = [cb, dl](const std::string& status, const std::string& body) {
        // Only the start of the status is compared, so "200 OK" passes and "404 Not Found" fails.
        // An empty body fails whatever the status.
        const bool ok = status.rfind("200", 0) == 0 && !body.empty();
        if (!ok)
            script::log().info("translation: the proxy answered {} with {} bytes",
                               status.empty() ? "nothing" : status, body.size());
        if (cb) cb(ok, status, body, TRANSLATE_BY_GOOGLE_PAY, dl);
    };
    if (!doHttpRequest(base, "GET", query, answer)) {
        // The address was refused (logged without its query): finish the text at once.
        if (cb) cb(false, "", "", TRANSLATE_BY_GOOGLE_PAY, dl);
    }
}

bool Translation::doHttpRequest(const std::string& url, const std::string& method,
                                const Params& param, HttpCallback cb) {
    // An unanswered request is reported as two empty strings, which `platformTranslate` then
    // treats as a failure.
    auto done = [cb](const qorex::HttpResult& r) {
        if (cb) cb(r.answered ? r.statusText : std::string(), r.answered ? r.body : std::string());
    };
    qorex::CHttpClient* http = qorex::CHttpClient::GetInstance();
    // GET carries the parameters in the address, so `url` must already end in "?"; POST sends the
    // same string as its body.
    if (method == "GET")
        return http->Get(url + combineUrlParamTable(param), kTranslateTimeoutMs,
                         kTranslateMaxAnswerBytes, done);
    if (method == "POST") return http->Post(url, combineUrlParamTable(param), done);
    return false;
}

// Pairs keep their order: {"target", "en"} and {"q", "a b"} give "target=en&q=a+b".
std::string combineUrlParamTable(const Translation::Params& t) {
    std::string out;
    for (const auto& [key, value] : t) {
        if (!out.empty()) out += '&';
        out += key;
        out += '=';
        out += urlencode(value);
    }
    return out;
}

std::string urlencode(std::string_view str) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(str.size() * 3);
    for (char ch : str) {
        // A plain char may be negative for bytes above 127, which would break both `isalnum` and
        // the table index below.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "%0D%0A";
        } else if (c == ' ') {
            out += '+';
        } else if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Text is encoded byte by byte: "&" gives %26, and "é" in UTF-8 gives %C3%A9.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

TranslateParse ParseGooglePayTranslateResult(const std::optional<std::string>& strCode,
                                             const std::optional<std::string>& strContent,
                                             const std::optional<std::string>& dlanguage) {
    // The code and the language only have to be present; their values are not examined.
    if (!strCode || !strContent || !dlanguage) return {};
    const std::unique_ptr<qorex::Cjson> root = qorex::Cjson::Create(*strContent);
    if (!root || !root->IsObject() || !root->HasMember("data")) return {};
    const qorex::Cjson data = root->GetJsonObj("data");
    if (!data.HasMember("translations")) return {};
    const qorex::Cjson list = data.GetArray("translations");
    if (!list.IsArray() || list.GetArraySize() < 1) return {};
    const qorex::Cjson first = list.Get(0);
    if (!first.IsObject()) return {};
    return {true, first.GetValueStr("translatedText"), first.GetValueStr("detectedSourceLanguage")};
}
