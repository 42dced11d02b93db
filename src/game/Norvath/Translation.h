// The translation service client (module `Norvath/Translation`): one text becomes one GET to the
// translation proxy, whose answer (in the form of Google's translation API, version 2) comes
// back raw through a callback on the frame thread; the answer's parser sits beside it. The
// proxy's address arrives with the chat token and is authorised with the portal token, both
// handed to `setConfig` before every request. Neither the token nor an address carrying it is
// ever logged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every request gives up after this long, also when its answer never comes.
inline constexpr long kTranslateTimeoutMs = 10'000;
// A longer answer is refused: a translation of one chat line is a few hundred bytes.
inline constexpr size_t kTranslateMaxAnswerBytes = 64 * 1024;
// The method a blank text's answer names: it is answered at once with the text itself, unasked.
inline constexpr int kTranslateBlankMethod = 1;

class Translation {
  public:
    // (success, status text, content, method, target language).
    using Callback =
        std::function<void(bool, const std::string&, const std::string&, int, const std::string&)>;
    // (status text, body); a status text of "" means no answer came.
    using HttpCallback = std::function<void(const std::string&, const std::string&)>;
    using Params = std::vector<std::pair<std::string, std::string>>;

    void setConfig(const std::string& appid, const std::string& key,
                   const std::string& platformToken, const std::string& platformUrl,
                   const std::string& statToken, const std::string& statUrl,
                   const std::string& udid, bool abroadMode);
    // Translates into `dl`; `sl` (the source) is detected by the proxy and not sent. The callback
    // runs exactly once: at once for a blank text or an address that cannot be asked, else when
    // the answer, a failure or the time-out ends the request.
    void translateText(const std::string& sl, const std::string& dl, const std::string& text,
                       Callback cb);
    void platformTranslate(const std::string& sl, const std::string& dl, const std::string& text,
                           Callback cb);
    // False (and `cb` never called) when no request could be made.
    bool doHttpRequest(const std::string& url, const std::string& method, const Params& param,
                       HttpCallback cb);

    // The full request address without its query: "https://" (unless the address brings its
    // own http or https scheme), the translate address and "/google/translate?"; "" while no
    // address is set or it names another scheme.
    std::string requestBase() const;
    const std::string& payAddr() const { return payAddr_; }
    bool hasToken() const { return !platToken_.empty(); }

  private:
    std::string platToken_;
    std::string payAddr_;
    std::string appid_, key_, udid_;
    bool abroadMode_ = true;
};

Translation& GetTranslation();

// key=value pairs joined by "&", values encoded by `urlencode`, keys as they are.
std::string combineUrlParamTable(const Translation::Params& t);
// Line feeds become CR LF; every byte but ASCII letters, digits and space becomes %XX (upper
// case); spaces become "+".
std::string urlencode(std::string_view str);

struct TranslateParse {
    bool ok = false;
    std::string text;
    std::string sourceLanguage;
};
// The first translation of a `data.translations` answer; failure for anything else. A first
// element without `translatedText` succeeds with an empty text.
TranslateParse ParseGooglePayTranslateResult(const std::optional<std::string>& strCode,
                                             const std::optional<std::string>& strContent,
                                             const std::optional<std::string>& dlanguage);
