// The native JSON value: members kept in the order set, tolerant reads, and texts that are not
// JSON.
#include "qorex/Cjson.h"

#include <gtest/gtest.h>

namespace {

using qorex::Cjson;

TEST(Cjson, MembersGoOutInTheOrderTheyWereSet) {
    auto json = Cjson::Create();
    json->SetValueStr("cmd", "sendRoleInfo");
    json->SetValueStr("roleName", "Leonidas \"the\" king");
    // Given an integer, SetValueStr writes its decimal digits as text, so 12 goes out quoted,
    // while the SetValueInt below leaves -1 bare.
    json->SetValueStr("serverId", int64_t{12});  // a text member given a number
    json->SetValueInt("roleLevel", -1);
    json->SetValueStr("roleId", "0");
    EXPECT_EQ(json->toString(),
              R"({"cmd":"sendRoleInfo","roleName":"Leonidas \"the\" king","serverId":"12",)"
              R"("roleLevel":-1,"roleId":"0"})");
    json->SetValueStr("cmd", "sendRoleLvlUp");  // setting again keeps the member's place
    // rfind from position 0 can match only at the very start, so this is a prefix check: a cmd
    // moved to the end would give npos instead of 0.
    EXPECT_EQ(json->toString().rfind(R"({"cmd":"sendRoleLvlUp",)", 0), 0u);
}

TEST(Cjson, ReadsGiveTheMemberInTheAskedFormOrTheNeutralValue) {
    auto json = Cjson::Create(
        R"({"s":"abc","n":42,"big":6553534466,"f":2.5,"b":true,"ns":"17","bad":"17x","o":{"k":"v"},)"
        R"("a":[{"id":1},{"id":2}]})");
    ASSERT_NE(json, nullptr);
    struct Case {
        const char* key;
        std::string text;
        int64_t number;
    };
    // A fraction is cut, so 2.5 reads as 2. Text counts as a number only when all of it is one:
    // "17" gives 17, but "17x" gives 0 and not 17. The value of big does not fit in 32 bits.
    for (const Case& c :
         {Case{"s", "abc", 0}, Case{"n", "42", 42}, Case{"big", "6553534466", 6553534466},
          Case{"f", "2.5", 2}, Case{"b", "true", 1}, Case{"ns", "17", 17}, Case{"bad", "17x", 0},
          Case{"o", "", 0}, Case{"missing", "", 0}}) {
        EXPECT_EQ(json->GetValueStr(c.key), c.text) << c.key;
        EXPECT_EQ(json->GetValueInt(c.key), c.number) << c.key;
    }
    EXPECT_EQ(json->GetJsonObj("o").GetValueStr("k"), "v");
    const Cjson list = json->GetArray("a");
    ASSERT_EQ(list.GetArraySize(), 2);
    EXPECT_EQ(list.Get(1).GetValueInt("id"), 2);
    // Index 2 is one past the end of the two elements. Get still returns a value that can be read,
    // so chained reads need no check in between.
    EXPECT_EQ(list.Get(2).GetValueInt("id"), 0);
    EXPECT_EQ(json->GetArray("s").GetArraySize(), 0);
    EXPECT_EQ(json->GetJsonObj("missing").GetValueStr("k"), "");
}

TEST(Cjson, TextThatIsNotJsonGivesNothing) {
    for (const char* text : {"", "{", "{\"a\":}", "not json", "{\"a\":1}}"}) {
        EXPECT_EQ(Cjson::Create(text), nullptr) << text;
    }
    auto array = Cjson::Create("[1,2]");
    ASSERT_NE(array, nullptr);
    array->SetValueStr("x", "ignored");  // members only on objects
    EXPECT_EQ(array->toString(), "[1,2]");
}

TEST(Cjson, BrokenUtf8InAMemberStillGivesWholeJson) {
    auto json = Cjson::Create();
    // The byte FF cannot occur in UTF-8. The test asks only that the output parses again, not what
    // stands in for the byte.
    json->SetValueStr("name", std::string("ab\xFF", 3));
    const std::string text = json->toString();
    EXPECT_NE(Cjson::Create(text), nullptr) << text;
}

}  // namespace
