// User and alliance labels: colours by relation to the player, one request for an id not yet
// cached, the answer that refills the open info pages, the unoccupied text, and the avatar texts
// of other players, which never get to name a file outside the head-icon folder.
#include "CProto.pb.h"
#include "engine/ImageView.h"
#include "engine/Text.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/SceneMap/worldmap/worldmap.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/other/CommonUIFunc/CommonUIFunc.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "qorex/CHeadIconCache.h"
#include "qorex/CUIManger.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// The player SetUp logs in as. Ids that stand for others in these tests must differ from both, or
// a label would take the player's own colour.
constexpr int64_t kMyId = 1001;
constexpr int kMyAlliance = 77;

// Each test drives one path: a label is set for an id, a cached id gives text at once, an uncached
// one sends a request, and an injected answer fills the account's cache and refills open pages.
// The harness is declared before the label, so it is built first and destroyed last.
class CommonUILabels : public ::testing::Test {
  protected:
    void SetUp() override {
        // The expected strings such as "Alliance: Unoccupied" come from this English table. As a
        // failed ASSERT in SetUp skips the test body, a missing table shows up here and not as a
        // row of text mismatches.
        ASSERT_TRUE(
            polis::test::loadShippedTable(DataFileText, "text_en.bin", qorex::enDataKeyType_text));
        account()->SetInt64Param("ID", kMyId);
        account()->SetInt64Param("AllianceID", kMyAlliance);
        account()->SetStringParam("AllianceAbbr", "OWL");
        // Start from an empty record, so that the request lists hold just what the label calls of
        // a test have sent.
        harness.clearSentPackets();
    }
    static qorex::CAccountData* account() { return qorex::CAccountData::GetInstance(); }
    // The labels the world map's tile pages put before an owner's name.
    static std::string allianceLabel() { return GetGameTextChar("LC_COMMON_Alliance2"); }
    static std::string playerLabel() { return GetGameTextChar("LC_COMMON_Player2"); }

    // Writes the entry straight into the account's cache under the keys the labels read, which
    // stands in for an earlier answer and keeps the label from sending a request.
    static void cacheAlliance(int id, const char* abbr, const char* name) {
        qorex::QXProperty* bag = account()->AddSimpleAllianceInfo(id)->GetSubParam();
        bag->SetChar("Abbr", abbr);
        bag->SetChar("Name", name);
    }
    // As for alliances, but with the power and an avatar text. The avatar text has the form
    // source|address|stamp; the default empty text means there is no picture to fetch.
    static void cacheUser(int64_t id, const char* abbr, const char* name, int64_t power,
                          const char* avatar = "") {
        qorex::QXProperty* bag = account()->AddSimpleUserInfo(id)->GetSubParam();
        bag->SetChar("Abbr", abbr);
        bag->SetChar("Name", name);
        bag->SetInt64("Power", power);
        bag->SetChar("Avatar", avatar);
    }

    // The ids asked for, in the order sent.
    std::vector<int64_t> allianceRequests() const {
        // The ids of all matching packets are joined into one list, so a second request for the
        // same id shows as a duplicate, while one packet with two ids and two packets with one id
        // look alike.
        std::vector<int64_t> ids;
        for (const auto& p : harness.sentPackets()) {
            if (p.command != REQUEST_SIMPLE_ALLIANCE_LIST_REQ) continue;
            protocol::GetSimpleAllianceList m;
            EXPECT_TRUE(m.ParseFromString(p.body));
            ids.insert(ids.end(), m.list().begin(), m.list().end());
        }
        return ids;
    }
    std::vector<int64_t> userRequests() const {
        std::vector<int64_t> ids;
        for (const auto& p : harness.sentPackets()) {
            // Other commands are skipped, so alliance requests sent in the same test do not
            // disturb this list.
            if (p.command != REQUEST_SIMPLEUSER_LIST_REQ) continue;
            protocol::GetSimpleUserList m;
            EXPECT_TRUE(m.ParseFromString(p.body));
            ids.insert(ids.end(), m.users().begin(), m.users().end());
        }
        return ids;
    }

    // The answer goes in as serialised bytes under the ACK command, so parsing, caching and
    // refilling are all exercised, unlike with cacheAlliance, which skips them.
    void answerAlliance(int id, const char* abbr, const char* name) {
        protocol::SimpleAllianceList answer;
        protocol::SimpleAlliance* a = answer.add_list();
        a->set_allianceid(id);
        a->set_abbr(abbr);
        a->set_name(name);
        harness.injectPacket(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, answer.SerializeAsString());
    }
    // The avatar is left unset here; tests that need one put the user in the cache with cacheUser.
    void answerUser(int64_t id, const char* abbr, const char* name, int64_t power) {
        protocol::SimpleUserList answer;
        protocol::SimpleUserInfo* u = answer.add_list();
        u->set_userid(id);
        u->set_abbr(abbr);
        u->set_name(name);
        u->set_power(power);
        harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, answer.SerializeAsString());
    }

    polis::test::Harness harness;
    std::shared_ptr<engine::Text> label = engine::Text::create();
};

TEST_F(CommonUILabels, CachedAllianceIsColouredByWhetherItIsThePlayers) {
    cacheAlliance(kMyAlliance, "OWL", "Night Owls");
    // An alliance without a tag still gets its brackets, "()Nameless", whereas a user without a
    // tag gets none, as "P:Loner" shows below.
    cacheAlliance(5, "", "Nameless");
    // A colour that is neither the own nor the other one, so the check below can only pass if the
    // call itself set it.
    label->setTextColor({1, 2, 3, 255});
    CommUIFunc_SetTextAllianceInfo(label.get(), kMyAlliance, "A:", true);
    EXPECT_EQ(label->getString(), "A:(OWL)Night Owls");
    EXPECT_EQ(label->getTextColor(), kCommUIFuncColourOwn);
    // The id stays on the widget as its user int. That is how a label can still be matched to its
    // alliance when an answer comes in later.
    EXPECT_EQ(label->getUserInt(), kMyAlliance);

    CommUIFunc_SetTextAllianceInfo(label.get(), 5, "A:", true);
    EXPECT_EQ(label->getString(), "A:()Nameless");
    EXPECT_EQ(label->getTextColor(), kCommUIFuncColourOther);

    // Without the colour switch the colour stays as it was.
    label->setTextColor({1, 2, 3, 255});
    CommUIFunc_SetTextAllianceInfo(label.get(), kMyAlliance, "A:", false);
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{1, 2, 3, 255}));
    EXPECT_TRUE(allianceRequests().empty());
}

TEST_F(CommonUILabels, CachedUserIsColouredByIdThenByAllianceTag) {
    // The player's own entry carries the tag OWL too, so the id has to be compared before the tag;
    // otherwise this row would come out in the ally colour.
    cacheUser(kMyId, "OWL", "Me", 10);
    cacheUser(2, "OWL", "Namesake", 1'234'567);  // another alliance with the player's tag
    cacheUser(3, "FOX", "Foe", 0);
    cacheUser(4, "", "Loner", 0);
    const struct {
        int64_t id;
        const char* text;
        engine::Color4B colour;
    } cases[] = {{kMyId, "P:(OWL)Me", kCommUIFuncColourOwn},
                 {2, "P:(OWL)Namesake", kCommUIFuncColourAlly},
                 {3, "P:(FOX)Foe", kCommUIFuncColourOther},
                 {4, "P:Loner", kCommUIFuncColourOther}};
    // The same label is used for every row, so each call must replace text, colour and stored id
    // completely.
    for (const auto& c : cases) {
        CommUIFunc_SetTextUserInfo(label.get(), c.id, "P:", true);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTextColor(), c.colour) << c.id;
        EXPECT_EQ(label->getUserInt64(), c.id);
    }
    // A user without a tag is another's even when the player has no alliance either.
    account()->SetStringParam("AllianceAbbr", "");
    // Both tags are now empty and therefore equal. A bare comparison of the two would make user 4
    // an ally.
    CommUIFunc_SetTextUserInfo(label.get(), 4, "P:", true);
    EXPECT_EQ(label->getTextColor(), kCommUIFuncColourOther);

    // The power goes into a bitmap-font text here and into a plain Text in other tests; both kinds
    // are accepted. 1234567 is shown with a comma between each group of three digits.
    auto power = engine::TextBMFont::create();
    CommUIFunc_SetTextUserInfo(label.get(), 2, "P:", false, power.get());
    EXPECT_EQ(power->getString(), "1,234,567");
    EXPECT_TRUE(userRequests().empty());
}

TEST_F(CommonUILabels, UnknownIdShowsThePrefixAndAsksOnceForThatId) {
    CommUIFunc_SetTextAllianceInfo(label.get(), 42, "A:", true);
    EXPECT_EQ(label->getString(), "A:");
    EXPECT_EQ(allianceRequests(), std::vector<int64_t>{42});

    // Both widgets start with content, so the empty values expected below prove that a miss clears
    // what an earlier user left.
    auto power = engine::Text::create("old");
    auto avatar = engine::ImageView::create("old.png");
    // This id is above the 32-bit limit of 4,294,967,295, so cutting it to 32 bits on the widget
    // or in the request would change the value checked below.
    CommUIFunc_SetTextUserInfo(label.get(), 9'000'000'001, "P:", true, power.get(), avatar.get());
    EXPECT_EQ(label->getString(), "P:");
    EXPECT_EQ(power->getString(), "");
    EXPECT_EQ(avatar->getTextureFile(), "");
    EXPECT_EQ(avatar->getUserInt64(), 9'000'000'001);
    EXPECT_EQ(userRequests(), std::vector<int64_t>{9'000'000'001});
}

TEST_F(CommonUILabels, AnswerRefillsTheOpenInfoPagesThatKeepTheId) {
    // The pages are opened by name through the UI manager, which lets the answer's handler find
    // them. The test never touches the labels again between the request and the check.
    engine::Widget* land = UI_CreatePageLayerByFileName("UI/wildlandbuilding_info");
    engine::Widget* city = UI_CreatePageLayerByFileName("UI/wildmainbuilding_info");
    ASSERT_NE(land, nullptr);
    ASSERT_NE(city, nullptr);
    CommUIFunc_SetTextAllianceInfo(UI_GetText(land, 85), 42, allianceLabel(), false);
    CommUIFunc_SetTextUserInfo(UI_GetText(city, 90), 8, playerLabel(), false);
    // Exactly one request each must be out before the answers arrive; the final checks compare
    // against the same counts.
    ASSERT_EQ(allianceRequests().size(), 1u);
    ASSERT_EQ(userRequests().size(), 1u);

    answerAlliance(42, "WLF", "Wolves");
    answerUser(8, "", "Hector", 5);
    EXPECT_EQ(UI_GetText(land, 85)->getString(), "Alliance: (WLF)Wolves");
    EXPECT_EQ(UI_GetText(city, 90)->getString(), "Player: Hector");
    // Every field of the answer went into the caches.
    EXPECT_EQ(account()->GetSimpleUserInfo(8)->GetSubParam()->GetInt64("Power"), 5);
    // The refill found the ids cached and asked for nothing more.
    EXPECT_EQ(allianceRequests().size(), 1u);
    EXPECT_EQ(userRequests().size(), 1u);
}

// The refill runs while id 42 is still uncached. If it sent a request on that miss, each such
// answer would cause the next request without end.
TEST_F(CommonUILabels, AnswerWithoutTheAskedIdDoesNotAskAgain) {
    engine::Widget* land = UI_CreatePageLayerByFileName("UI/wildlandbuilding_info");
    ASSERT_NE(land, nullptr);
    CommUIFunc_SetTextAllianceInfo(UI_GetText(land, 85), 42, allianceLabel(), false);
    answerAlliance(43, "OTH", "Others");  // the server knows no alliance 42
    // An empty body is a valid protobuf message with no entries, so this is an answer with an
    // empty list, not a parse failure.
    harness.injectPacket(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, "");
    EXPECT_EQ(UI_GetText(land, 85)->getString(), "Alliance: ");
    EXPECT_EQ(allianceRequests(), std::vector<int64_t>{42});
}

TEST_F(CommonUILabels, UnoccupiedTileForgetsItsFormerOwner) {
    engine::Widget* land = UI_CreatePageLayerByFileName("UI/wildlandbuilding_info");
    ASSERT_NE(land, nullptr);
    engine::Text* alliance = UI_GetText(land, 85);
    engine::Text* user = UI_GetText(land, 90);
    // Old content again, which the unoccupied call has to remove along with the name.
    auto power = engine::Text::create("12");
    auto avatar = engine::ImageView::create("face.png");
    // The owner is asked for; before the answers arrive the tile is left.
    CommUIFunc_SetTextAllianceInfo(alliance, 42, allianceLabel(), true);
    CommUIFunc_SetTextUserInfo(user, 8, playerLabel(), true, power.get(), avatar.get());
    // Id 0 means that nobody holds the tile: the prefix is followed by the unoccupied text and
    // nothing is looked up.
    CommUIFunc_SetTextAllianceInfo(alliance, 0, allianceLabel(), true);
    CommUIFunc_SetTextUserInfo(user, 0, playerLabel(), true, power.get(), avatar.get());
    EXPECT_EQ(alliance->getString(), "Alliance: Unoccupied");
    EXPECT_EQ(user->getString(), "Player: Unoccupied");
    // Resetting the stored id is what protects the label from late answers: 42 and 8 no longer
    // match anything on the page.
    EXPECT_EQ(alliance->getUserInt(), 0);
    EXPECT_EQ(user->getUserInt64(), 0);
    EXPECT_EQ(power->getString(), "");
    EXPECT_EQ(avatar->getTextureFile(), "");

    // The late answers fill the caches and leave the tile unoccupied.
    answerAlliance(42, "WLF", "Wolves");
    answerUser(8, "", "Hector", 5);
    EXPECT_EQ(alliance->getString(), "Alliance: Unoccupied");
    EXPECT_EQ(user->getString(), "Player: Unoccupied");
    EXPECT_NE(account()->GetSimpleAllianceInfo(42), nullptr);
}

TEST_F(CommonUILabels, BodyThatIsNoAnswerChangesNothing) {
    harness.injectPacket(REQUEST_SIMPLEUSER_LIST_ACK, std::string("\xff\xff\xff", 3));
    harness.injectPacket(REQUEST_SIMPLE_ALLIANCE_LIST_ACK, std::string("\x0a\x05", 2));
    // An unset protobuf id reads as 0, so an entry under 0 would mean that a message which failed
    // to parse had been cached all the same.
    EXPECT_EQ(account()->GetSimpleUserInfo(0), nullptr);
    EXPECT_EQ(account()->GetSimpleAllianceInfo(0), nullptr);
}

TEST_F(CommonUILabels, AvatarShowsOnceTheCacheHasThePicture) {
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    // Set here without a closing slash and in the chat helper test with one; both must give the
    // same path with a single slash before the file name.
    cache->SetWriteablePath("/data/polis/icon");
    cacheUser(8, "", "Hector", 5, "facebook|https://pic.example/8.jpg|1700");
    // Same form as the entry above, but the last part is no number, so no request may be made from
    // it.
    cacheUser(9, "", "Trickster", 5, "facebook|https://pic.example/9.jpg|../../../etc/passwd");
    cacheUser(10, "", "Plain", 5, "");
    auto avatar = engine::ImageView::create("head_1.png");

    // Not ready yet: the download is asked for and the picture stays as it was.
    CommUIFunc_SetTextUserInfo(label.get(), 8, "P:", false, nullptr, avatar.get());
    // ASSERT and not EXPECT, because the next lines index the first element.
    ASSERT_EQ(cache->PendingDownloads().size(), 1u);
    EXPECT_EQ(cache->PendingDownloads()[0].address, "https://pic.example/8.jpg");
    EXPECT_EQ(cache->PendingDownloads()[0].fileName, "8_1700");
    EXPECT_EQ(avatar->getTextureFile(), "head_1.png");

    cache->CompleteDownload("8_1700");
    // The label is set once more after the download, and this second call is the one that finds
    // the file ready. The file name is the user id, an underscore and the stamp: 8 and 1700 give
    // 8_1700.
    CommUIFunc_SetTextUserInfo(label.get(), 8, "P:", false, nullptr, avatar.get());
    EXPECT_EQ(avatar->getTextureFile(), "/data/polis/icon/8_1700");
    EXPECT_EQ(avatar->getTextureResType(), engine::TextureResType::Local);

    // Another player's text that would name a path fetches nothing; an empty one neither.
    for (int64_t user : {9, 10}) {
        auto other = engine::ImageView::create("head_2.png");
        CommUIFunc_SetTextUserInfo(label.get(), user, "P:", false, nullptr, other.get());
        EXPECT_EQ(other->getTextureFile(), "head_2.png") << user;
        // Not even a status is recorded for these users, so the refusal comes before the cache is
        // asked.
        EXPECT_EQ(cache->GetHeadIconStatus(user), qorex::ICON_TEXTURE_NULL) << user;
    }
    // Also shows that the finished download of user 8 has left the queue.
    EXPECT_TRUE(cache->PendingDownloads().empty());
}

TEST(ChatHelperAvatar, ReadyAndTextureComeFromTheHeadIconCache) {
    polis::test::Harness harness;
    qorex::CHeadIconCache* cache = qorex::CHeadIconCache::GetInstance();
    cache->SetWriteablePath("/data/polis/icon/");
    // The helper takes address|stamp without the leading source; this is the form
    // Chat_Helper_GetFormattedIconUrl returns.
    Chat_Helper_GetIcon(55, "https://pic.example/a.jpg|1700");
    Chat_Helper_GetIcon(56, "https://pic.example/b.jpg");  // one part short of a request
    EXPECT_FALSE(Chat_Helper_GetIconTextureReady(55));
    // Until the download is complete the path is empty, so a caller gets no name of a file that
    // does not exist yet.
    EXPECT_EQ(Chat_Helper_GetIconTexture(55), "");
    EXPECT_EQ(cache->PendingDownloads().size(), 1u);
    cache->CompleteDownload("55_1700");
    EXPECT_TRUE(Chat_Helper_GetIconTextureReady(55));
    EXPECT_EQ(Chat_Helper_GetIconTexture(55), "/data/polis/icon/55_1700");
    EXPECT_FALSE(Chat_Helper_GetIconTextureReady(56));
}

TEST(ChatHelperAvatar, FormattedAddressOnlyForFacebookTexts) {
    // At least three parts are needed and the first must be "facebook". Parts after the third are
    // dropped, and whatever does not fit gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"facebook|https://pic.example/a.jpg|1700", "https://pic.example/a.jpg|1700"},
        {"facebook|https://pic.example/a.jpg|1700|extra", "https://pic.example/a.jpg|1700"},
        {"facebook|https://pic.example/a.jpg", ""},
        {"google|https://pic.example/a.jpg|1700", ""},
        {"0", ""},
        {"", ""},
    };
    for (const auto& [avatar, url] : cases) EXPECT_EQ(Chat_Helper_GetFormattedIconUrl(avatar), url);
}

TEST(ChatHelperAvatar, OtherPlayersTextNeverBecomesAPath) {
    // The accepted form comes first, so the refusals below cannot pass merely because every text
    // is turned down.
    const auto ok = Chat_Helper_MakeIconRequest(55, "https://pic.example/a.jpg|1700");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->address, "https://pic.example/a.jpg");
    EXPECT_EQ(ok->fileName, "55_1700");

    // The stamp is a decimal number or there is no download at all, so the file always stays a
    // plain name in the folder.
    const char* refused[] = {
        "https://pic.example/a.jpg|pic_2.v1-b",
        "https://pic.example/a.jpg|../../../etc/passwd",
        "https://pic.example/a.jpg|..",
        "https://pic.example/a.jpg|.hidden",
        "https://pic.example/a.jpg|sub/dir",
        "https://pic.example/a.jpg|c:\\windows",
        "https://pic.example/a.jpg|",
        "https://pic.example/a.jpg|name\nnext",
        "https://pic.example/a.jpg|with space",
        "file:///etc/passwd|1700",
        "ftp://pic.example/a.jpg|1700",
        "https://pic.example/a b.jpg|1700",
        "no-bar-at-all",
        "",
    };
    // The rows ending in 1700 have a valid stamp and fail for their address: a scheme other than
    // the web's, or a space. The rows with a plain https address fail for the stamp, which must be
    // present and all digits.
    for (const char* text : refused) {
        EXPECT_FALSE(Chat_Helper_MakeIconRequest(55, text).has_value()) << text;
    }
    // The explicit length of 13 keeps the zero byte and the y after it in the string; built from
    // the literal alone, the text would end after the x.
    EXPECT_FALSE(Chat_Helper_MakeIconRequest(55, std::string("https://a|x\0y", 13)).has_value());
    EXPECT_FALSE(Chat_Helper_MakeIconRequest(55, "https://a|" + std::string(65, 'x')).has_value());
}

}  // namespace
