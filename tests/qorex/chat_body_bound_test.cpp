// A received chat body's text is cut before the body is parsed or stored: the cut body stays
// valid JSON, ends its text in "...", and never splits a character or an escape.
#include "qorex/ChatBodyBound.h"
#include "qorex/Cjson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts sample texts into a small JSON chat body, runs it through ChatBodyBound and parses the
// result to see that the cut left it whole. Texts up to the limit must come back unchanged; the
// long ones are built from units where a cut at the wrong byte would break a character or an
// escape.
std::string chatBodyBoundBody(const std::string& msg) {
    return R"({"type":"1","Msg":")" + msg + R"(","Name":"Thalia"})";
}

// Adds whole copies only, so the result may fall short of the size: 13-byte units in 307200 bytes
// give 23630 copies, 307190 bytes. The unit must not be empty, or the loop would not end.
std::string chatBodyBoundRepeat(const std::string& s, size_t bytes) {
    std::string out;
    while (out.size() + s.size() <= bytes) out += s;
    return out;
}

TEST(ChatBodyBound, ALongTextIsCutBetweenCharactersAndEscapesAndTheBodyStillParses) {
    const size_t max = qorex::kChatBodyMsgMaxBytes;
    struct Case {
        const char* what;
        std::string msg;
        bool cut;
    } cases[] = {
        {"short", "hello <1>", false},
        {"at the bound", std::string(max, '<'), false},
        {"256 KB of <", std::string(256 * 1024, '<'), true},
        {"three-byte characters", chatBodyBoundRepeat("\xE2\x82\xAC", 300 * 1024), true},
        {"escapes", chatBodyBoundRepeat("a\\\"", 300 * 1024), true},
        {"surrogate pairs", chatBodyBoundRepeat("\\ud83d\\ude00x", 300 * 1024), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string body = chatBodyBoundBody(c.msg);
        const std::string bound = qorex::ChatBodyBound(body);
        if (!c.cut) {
            EXPECT_EQ(bound, body);
            continue;
        }
        // The JSON around the text takes 37 bytes and the dots 3, so 64 leaves some room.
        EXPECT_LE(bound.size(), max + 64);
        const auto json = qorex::Cjson::Create(bound);
        // A cut right after a backslash would escape the closing quote and fail here.
        ASSERT_TRUE(json && json->IsObject());
        const std::string msg = json->GetValueStr("Msg");
        EXPECT_TRUE(msg.ends_with("...")) << msg.substr(msg.size() - 8);
        // Name follows Msg in the body, so this shows that what comes after the cut text is kept.
        EXPECT_EQ(json->GetValueStr("Name"), "Thalia");
    }
    // Without a Msg there is nothing to cut.
    EXPECT_EQ(qorex::ChatBodyBound(R"({"type":"1"})"), R"({"type":"1"})");
}

}  // namespace
