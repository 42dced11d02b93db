// The translation service client: the language table, the query and its encoding, the answer's
// parser, and what it refuses to send (blank text, no address, plain HTTP away from loopback),
// with the token in no log line.
#include "game/ChatHelper/Translate.h"
#include "game/Enum/enumdata.h"
#include "game/GameRecord.h"
#include "game/Norvath/Translation.h"
#include "game/ui/options/UserOption_language/UserOption_language.h"
#include "qorex/CHttpClient.h"
#include "script/Log.h"
#include "script/Registry.h"
#include "tests/support/Harness.h"
#include "tests/support/TlsStub.h"
#include "tests/support/TranslateStub.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace polis::test {
namespace {

// Checks the translation client from the language option through the encoded query to the parsed
// answer, with stub servers in place of the service. configure() has to run before a request,
// since it sets the address and the token. record() then stores what the callback got, and
// pumpHttpUntil() drives the transfer until the call count has moved. A refused request calls back
// at once without any pumping, so those checks follow the call directly. The token is a
// recognisable text so that a log line holding it can be found.
constexpr const char* kToken = "portal-t0ken-XYZ";

// The count covers all callbacks of a test, while the other members hold the latest one only.
// Tests that ask several times therefore wait for the count and not for a value that may be left
// from before.
struct Answer {
    int calls = 0;
    bool ok = false;
    std::string code, content, language;
    int method = 0;
};

class TranslationClient : public ::testing::Test {
  protected:
    // The callback writes into the fixture through this, so it must not be called after the test
    // has ended.
    Translation::Callback record() {
        return [this](bool ok, const std::string& code, const std::string& content, int method,
                      const std::string& language) {
            ++answer.calls;
            // The raised count is passed back in because the assignment replaces the whole struct.
            // The values follow the order of the members, where the language comes before the
            // method, unlike in the callback's parameters.
            answer = {answer.calls, ok, code, content, language, method};
        };
    }
    void configure(const std::string& address) {
        GetTranslation().setConfig("", "", kToken, address, "", "", "1001", true);
    }

    Harness harness;
    Answer answer;
};

TEST_F(TranslationClient, LanguageOptionsMapToServiceCodes) {
    // The options are the game's own names: "cn" is simplified and "zh" traditional Chinese, and
    // "kr" and "jp" become "ko" and "ja". An unknown or empty option gives an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"}, {"cn", "zh-CN"}, {"zh", "zh-TW"}, {"kr", "ko"}, {"jp", "ja"}, {"sp", "es"},
        {"po", "pt"}, {"pls", "pl"},   {"thai", "th"},  {"fa", "fa"}, {"xx", ""},   {"", ""}};
    for (const auto& [option, service] : cases)
        EXPECT_EQ(Chat_Helper_GoogleLanguageCode(option), service) << option;

    // The player's code comes from the language option each time; the page's choice is kept.
    userOption_Language_SetUserSetLanguageName("pls");
    EXPECT_EQ(Chat_Helper_GetLastUserLanguage(), "pls");
    // Called by its registered name, as scripts reach it. The call also stores its result as the
    // last language, which is "pls" before it and "pl" after, so the check above has to come
    // first.
    const auto code = script::Registry::instance().call<std::string()>(
        "Chat_Helper_GetUserLanguageInGoogleFormat");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, "pl");
    EXPECT_EQ(Chat_Helper_GetLastUserLanguage(), "pl");
    userOption_Language_SetUserSetLanguageName("klingon");
    EXPECT_EQ(Chat_Helper_GetUserLanguageInGoogleFormat(), "");
}

TEST_F(TranslationClient, UrlEncodingAndQueryPairs) {
    // Letters and digits alone stay as they are, and even "-", ".", "_" and "~" are escaped. A
    // space becomes "+" and a line feed is sent as CR LF. Other text is escaped byte by byte, so
    // one accented letter in UTF-8 gives two groups.
    const std::pair<const char*, const char*> cases[] = {{"a b", "a+b"},
                                                         {"\n", "%0D%0A"},
                                                         {"a-b.c", "a%2Db%2Ec"},
                                                         {"\xC3\xA9", "%C3%A9"},
                                                         {"", ""},
                                                         {"_~", "%5F%7E"},
                                                         {"x&y=z", "x%26y%3Dz"},
                                                         {"AZaz09", "AZaz09"},
                                                         {"<12>", "%3C12%3E"}};
    for (const auto& [text, encoded] : cases) EXPECT_EQ(urlencode(text), encoded) << text;
    // The pairs keep their order. Only the values are encoded: the underscore in access_token
    // stays, where urlencode() would have made it %5F.
    EXPECT_EQ(combineUrlParamTable({{"access_token", "a b"}, {"target", "de"}, {"q", "hi"}}),
              "access_token=a+b&target=de&q=hi");
    EXPECT_EQ(combineUrlParamTable({}), "");
}

TEST_F(TranslationClient, AnswerParser) {
    // An entry without translatedText still parses, with an empty text, while an empty list of
    // translations is a failure. Values of the wrong type, such as an array for data or a string
    // for translations, must be refused without a crash. The optional tells an absent body from an
    // empty one.
    const struct {
        std::optional<std::string> content;
        bool ok;
        const char* text;
        const char* source;
    } cases[] = {
        {R"({"data":{"translations":[{"translatedText":"Hallo","detectedSourceLanguage":"en"}]}})",
         true, "Hallo", "en"},
        {R"({"data":{"translations":[{"detectedSourceLanguage":"en"}]}})", true, "", "en"},
        {R"({"data":{"translations":[]}})", false, "", ""},
        {R"({"data":{}})", false, "", ""},
        {R"({"data":[1]})", false, "", ""},
        {R"({"other":1})", false, "", ""},
        {R"({"data":{"translations":"Hallo"}})", false, "", ""},
        {"not json", false, "", ""},
        {"", false, "", ""},
        {std::nullopt, false, "", ""},
    };
    for (const auto& c : cases) {
        const TranslateParse p = ParseGooglePayTranslateResult("200", c.content, "de");
        EXPECT_EQ(p.ok, c.ok) << c.content.value_or("(absent)");
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.sourceLanguage, c.source);
    }
    EXPECT_FALSE(ParseGooglePayTranslateResult(std::nullopt, "{}", "de").ok);
    // The content is the one that parsed above, so the missing target language alone makes this
    // fail.
    EXPECT_FALSE(ParseGooglePayTranslateResult("200", cases[0].content, std::nullopt).ok);
}

TEST_F(TranslationClient, OneGetCarriesExactlyTokenTargetAndText) {
    TranslateStub proxy;
    configure(proxy.address());
    // Capturing starts before the request, so that the lines logged while it is sent are covered
    // too.
    script::LogCapture logs;
    GetTranslation().translateText("auto", "de", "hi you", record());
    ASSERT_TRUE(pumpHttpUntil([&] { return answer.calls == 1; }));
    ASSERT_EQ(proxy.requests().size(), 1u);
    const TranslateStub::Request r = proxy.requests()[0];
    EXPECT_EQ(r.path, "/google/translate");
    const std::map<std::string, std::string> expected = {
        {"access_token", kToken}, {"target", "de"}, {"q", "hi you"}};
    // Comparing the whole map also proves that nothing else is sent, such as the "auto" source
    // language.
    EXPECT_EQ(r.params, expected);
    // The parameters above are already decoded, so the form on the wire is checked in the raw
    // query.
    EXPECT_NE(r.rawQuery.find("q=hi+you"), std::string::npos) << r.rawQuery;
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.code, "200");
    EXPECT_EQ(answer.method, TRANSLATE_BY_GOOGLE_PAY);
    EXPECT_EQ(answer.language, "de");
    EXPECT_EQ(ParseGooglePayTranslateResult(answer.code, answer.content, "de").text, "[de] hi you");
    EXPECT_FALSE(logs.contains(kToken));
}

TEST_F(TranslationClient, FailedAnswersAreFailures) {
    TranslateStub proxy;
    configure(proxy.address());
    // Success here means status 200 with a body that is not empty. The body is not parsed at this
    // level, so "whatever" passes and is left for the parser to refuse.
    const struct {
        int status;
        const char* body;
        bool ok;
    } cases[] = {{200, "", false},
                 {500, R"({"error":1})", false},
                 {401, "", false},
                 {200, "whatever", true}};
    for (const auto& c : cases) {
        proxy.answer(c.status, c.body);
        const int before = answer.calls;
        GetTranslation().translateText("auto", "de", "hello", record());
        ASSERT_TRUE(pumpHttpUntil([&] { return answer.calls == before + 1; }));
        EXPECT_EQ(answer.ok, c.ok) << c.status << " " << c.body;
        // The status is handed on for failures as well.
        EXPECT_EQ(answer.code, std::to_string(c.status));
    }
}

// A blank text answers with itself and the blank method; the others with nothing.
TEST_F(TranslationClient, NothingIsSentForBlankTextNoAddressOrPlainHttpAway) {
    TranslateStub proxy;
    script::LogCapture logs;
    // The blank texts go to a working address, so the text alone stops them. Their 404 is made by
    // the client, since no server was asked. Plain HTTP is refused for a private network address
    // just as for a public name, and being loopback does not help a scheme other than HTTP or
    // HTTPS.
    const struct {
        std::string address;
        std::string text;
        const char* code;
        const char* content;
        int method;
    } cases[] = {
        {proxy.address(), "   ", "404", "   ", kTranslateBlankMethod},
        {proxy.address(), "\n\t", "404", "\n\t", kTranslateBlankMethod},
        {"", "hello", "", "", TRANSLATE_BY_GOOGLE_PAY},
        {"http://example.com", "hello", "", "", TRANSLATE_BY_GOOGLE_PAY},
        {"http://10.0.0.1:8080", "hello", "", "", TRANSLATE_BY_GOOGLE_PAY},
        {"ftp://127.0.0.1", "hello", "", "", TRANSLATE_BY_GOOGLE_PAY},
    };
    for (const auto& c : cases) {
        configure(c.address);
        const int before = answer.calls;
        GetTranslation().translateText("auto", "de", c.text, record());
        EXPECT_EQ(answer.calls, before + 1) << c.address;  // at once, no request made
        EXPECT_FALSE(answer.ok);
        EXPECT_EQ(answer.code, c.code);
        EXPECT_EQ(answer.content, c.content);
        EXPECT_EQ(answer.method, c.method);
        EXPECT_EQ(qorex::CHttpClient::GetInstance()->Pending(), 0);
    }
    EXPECT_TRUE(proxy.requests().empty());
    EXPECT_FALSE(logs.contains(kToken));
    // An address without a scheme is asked over HTTPS.
    configure("translate.example.com");
    EXPECT_EQ(GetTranslation().requestBase(), "https://translate.example.com/google/translate?");
}

TEST_F(TranslationClient, ARequestGivesUpAfterTenSecondsAndLongAnswersAreRefused) {
    // Pins the value only. The limit is tried out in the pool's tests, which move the clock by it.
    EXPECT_EQ(kTranslateTimeoutMs, 10'000);
    TranslateStub proxy;
    configure(proxy.address());
    // One byte over the limit, with status 200, so the length is the only reason to refuse it.
    proxy.answer(200, std::string(kTranslateMaxAnswerBytes + 1, 'x'));
    script::LogCapture logs;
    GetTranslation().translateText("auto", "de", "hello", record());
    ASSERT_TRUE(pumpHttpUntil([&] { return answer.calls == 1; }));
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.content.empty());
    EXPECT_TRUE(logs.contains("http: no answer"));
}

TEST_F(TranslationClient, AServerWithASelfSignedCertificateIsRefused) {
    SelfSignedTlsServer proxy;
    configure(proxy.address());
    GetTranslation().translateText("auto", "de", "hello", record());
    ASSERT_TRUE(pumpHttpUntil([&] { return answer.calls == 1; }));
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, "");  // no answer: the handshake was refused
    // A connection without a completed handshake shows that the server was reached and then
    // refused. Without this check an unreachable server would pass the test too.
    EXPECT_GE(proxy.connections(), 1);
    EXPECT_EQ(proxy.completedHandshakes(), 0);
}

}  // namespace
}  // namespace polis::test
