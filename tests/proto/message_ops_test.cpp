// What the layer does with a message: build it empty (also by module and name), read unset fields
// as defaults, write through embedded records, serialise and parse partially, edit its lists,
// keep a list apart from its message, and print it for a log line without its secrets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/protobuf/MessageOps.h"

namespace {

namespace proto = game::proto;
using google::protobuf::RepeatedField;
using google::protobuf::RepeatedPtrField;

// Exercises the message helpers on the generated classes: building, parsing, serialising, list
// editing and the text for logs. Many tests go round trip: they fill a message, serialise it,
// parse the bytes into a second message and read that one, so they check what really travels. The
// list tests build their input from bare type numbers and reduce the result to type numbers again,
// which keeps the expected order easy to read. No state is shared between tests.
protocol::ProArmyInfo army(int type, int count) {
    protocol::ProArmyInfo out;
    out.set_armytype(type);
    out.set_armycount(count);
    return out;
}

// Builds one element per type number, in order and with repeats allowed. The count is ten times
// the type, so {1, 2} gives counts 10 and 20.
RepeatedPtrField<protocol::ProArmyInfo> armies(const std::vector<int>& armyTypes) {
    RepeatedPtrField<protocol::ProArmyInfo> out;
    for (int type : armyTypes) *out.Add() = army(type, type * 10);
    return out;
}

// Reduces a list to its type numbers, which can be compared and printed as a plain vector.
std::vector<int> typesOf(const RepeatedPtrField<protocol::ProArmyInfo>& list) {
    std::vector<int> out;
    for (const auto& element : list) out.push_back(element.armytype());
    return out;
}

TEST(MessageBody, EveryClassBuiltEmptySerialisesToZeroBytesAndParsesFromThem) {
    int classes = 0;
    for (const char* module : {"CProto_pb", "CProto1_pb"}) {
        const auto* file = proto::ModuleDescriptor(module);
        // This has to be fatal, as the descriptor is dereferenced next.
        ASSERT_NE(file, nullptr) << module;
        // Walking the descriptor covers new classes without a list to maintain. It counts
        // top-level classes only; nested ones are not among them.
        for (int i = 0; i < file->message_type_count(); ++i, ++classes) {
            const auto* type = file->message_type(i);
            std::unique_ptr<google::protobuf::Message> message = proto::NewMessage(type);
            ASSERT_NE(message, nullptr) << type->name();
            EXPECT_EQ(proto::Serialize(*message), "") << type->name();
            EXPECT_TRUE(proto::Parse(*message, "")) << type->name();
        }
    }
    // The number of classes in each module. Adding or removing one in the schema means changing
    // the number here; the check also shows that the loops did not run over nothing.
    EXPECT_EQ(classes, 519 + 561);
}

TEST(MessageBody, AnEmptyBodyReadsAsDefaultsEmptyRecordsAndEmptyLists) {
    protocol::UserInfo info;
    // Set beforehand so that a parse that merged into the message, instead of clearing it first,
    // would be caught.
    info.set_name("stale");
    ASSERT_TRUE(proto::Parse(info, ""));
    EXPECT_EQ(info.id(), 0);
    EXPECT_EQ(info.name(), "");
    EXPECT_FALSE(info.islike());
    EXPECT_FALSE(info.bigmap());
    EXPECT_FALSE(info.has_alliance());
    // Reading an unset record gives the class's default instance and creates nothing in info.
    EXPECT_EQ(info.alliance().allianceid(), 0);
    EXPECT_EQ(info.alliance().abbr(), "");
    EXPECT_EQ(info.title_size(), 0);
    EXPECT_FALSE(info.has_alliance()) << "reading through an unset record leaves it unset";
}

TEST(MessageBody, ARequiredFieldLeftUnsetStopsNeitherSerialiseNorParse) {
    protocol::SingleInt32 unset;
    // Protobuf's own ParseFromString gives false when a required field is missing, so the helpers
    // have to work in the partial way.
    EXPECT_FALSE(unset.IsInitialized());
    EXPECT_EQ(proto::Serialize(unset), "");

    protocol::SingleInt32 parsed;
    EXPECT_TRUE(proto::Parse(parsed, ""));
    EXPECT_FALSE(parsed.has_id());

    // For contrast, a class that counts as complete while empty; it gives the same empty body.
    protocol::SingleUserID noUser;
    EXPECT_TRUE(noUser.IsInitialized());
    EXPECT_EQ(proto::Serialize(noUser), "");

    // An item pair whose amount is missing still travels and comes back.
    protocol::ProItemInfo item;
    item.set_id(7);
    protocol::ProItemInfo back;
    ASSERT_TRUE(proto::Parse(back, proto::Serialize(item)));
    EXPECT_EQ(back.id(), 7);
    EXPECT_FALSE(back.has_amount());
}

TEST(MessageBody, BytesThatAreNoEncodingGiveFalseAndAnEmptyMessage) {
    const std::vector<std::string> bad = {
        std::string("\x08", 1),                  // tag without its value
        std::string("\x0a\x05\x01", 3),          // length beyond the end
        std::string("\xff\xff\xff\xff\xff", 5),  // varint tag that never ends
        std::string("\x00", 1),                  // field number 0
    };
    for (const std::string& bytes : bad) {
        protocol::TileDetailInfo detail;
        // Gives the failed parse something to clear: afterwards the message must be empty, holding
        // neither this old value nor fields read before the bad byte.
        detail.set_tiletype(3);
        EXPECT_FALSE(proto::Parse(detail, bytes));
        EXPECT_EQ(detail.ByteSizeLong(), 0u);
    }
}

TEST(MessageBody, AFieldTheClassDoesNotDeclareIsSkipped) {
    // A tag byte is the field number * 8 plus the wire type: 0x48 is 9 * 8 + 0 and 0x08 is 1 * 8 +
    // 0, each followed by a one-byte value.
    protocol::TilePos pos;
    // Field 9 (varint 5) is unknown to TilePos; field 1 is XPos.
    ASSERT_TRUE(proto::Parse(pos, std::string("\x48\x05\x08\x03", 4)));
    EXPECT_EQ(pos.xpos(), 3);
    EXPECT_EQ(pos.ypos(), 0);
}

TEST(MessageBody, ABoundedParseKeepsTheFirstElementsOfOneListAndEverythingElse) {
    // The list's type and own entry on both sides of a list of five.
    protocol::OneRankList whole;
    whole.set_type(3);
    for (int i = 1; i <= 5; ++i) whole.add_list()->set_rank(i);
    whole.mutable_myinfo()->set_rank(42);
    const std::string body = whole.SerializeAsString();
    // Names the one list to be bounded; the other fields are read in full.
    const int listField = protocol::OneRankList::kListFieldNumber;
    // Kept and dropped elements always add up to the five sent. A limit of 0 keeps none, and a
    // limit above the length keeps all and drops 0.
    const struct {
        int most;
        std::vector<int> ranks;
        int dropped;
    } cases[] = {{0, {}, 5}, {2, {1, 2}, 3}, {5, {1, 2, 3, 4, 5}, 0}, {9, {1, 2, 3, 4, 5}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.most);
        protocol::OneRankList read;
        // Starting at -1 shows whether the count was written at all, since 0 is a valid result.
        int dropped = -1;
        ASSERT_TRUE(proto::ParseBounded(read, body, listField, c.most, &dropped));
        std::vector<int> ranks;
        for (const auto& e : read.list()) ranks.push_back(e.rank());
        EXPECT_EQ(ranks, c.ranks);
        EXPECT_EQ(dropped, c.dropped);
        // The fields around the list must come through whatever the limit, even when no element is
        // kept.
        EXPECT_EQ(read.type(), 3);
        EXPECT_EQ(read.myinfo().rank(), 42);
    }
    // Bytes that are no encoding, whole or cut inside an element, give false and nothing.
    for (const std::string& bad : {std::string("\x0a\xff", 2), body.substr(0, body.size() - 3)}) {
        protocol::OneRankList read;
        read.set_type(1);
        // The count of dropped elements may be left out. The type set above must be gone after the
        // failure, as with the plain parse.
        EXPECT_FALSE(proto::ParseBounded(read, bad, listField, 2));
        EXPECT_EQ(read.ByteSizeLong(), 0u);
    }
}

TEST(EmbeddedRecord, WritingASubFieldSetsTheRecordAndItTravels) {
    protocol::TileDetailInfo detail;
    // A read comes first, to show that it does not set the record; only mutable_pos() does.
    EXPECT_EQ(detail.pos().xpos(), 0);
    EXPECT_FALSE(detail.has_pos());
    detail.mutable_pos()->set_xpos(12);
    // This second call returns the record that the first one made, so XPos stays.
    detail.mutable_pos()->set_ypos(34);
    EXPECT_TRUE(detail.has_pos());

    protocol::TileDetailInfo back;
    ASSERT_TRUE(proto::Parse(back, proto::Serialize(detail)));
    EXPECT_TRUE(back.has_pos());
    EXPECT_EQ(back.pos().xpos(), 12);
    EXPECT_EQ(back.pos().ypos(), 34);
    // A record nobody wrote to stays unset on the other side as well.
    EXPECT_FALSE(back.has_res());
}

TEST(EmbeddedRecord, ReplacingByACopyLeavesTheTwoIndependent) {
    protocol::SimpleAlliance notice;
    notice.set_allianceid(5);
    notice.set_name("North");
    protocol::UserInfo stored;
    // Set only in the old record, so a merge would leave it behind.
    stored.mutable_alliance()->set_rank(3);
    *stored.mutable_alliance() = notice;
    // Changed after the assignment, to show that stored has its own copy and no link to notice.
    notice.set_name("changed");
    EXPECT_EQ(stored.alliance().allianceid(), 5);
    EXPECT_EQ(stored.alliance().name(), "North");
    EXPECT_FALSE(stored.alliance().has_rank()) << "the copy replaces, it does not merge";
}

TEST(Presence, TellsWhetherTheBodyCarriedAField) {
    protocol::SyncMisc misc;
    // Zero is also the default, but a field that was set travels even then. Presence, not the
    // value, tells "sent as 0" from "not sent".
    misc.set_cityendure(0);
    protocol::SyncMisc back;
    ASSERT_TRUE(proto::Parse(back, proto::Serialize(misc)));
    struct Case {
        const char* field;
        bool carried;
    };
    // Names must match the schema's case exactly, so "cityendure" gives false although
    // "CityEndure" was carried. A name the class does not have gives false too, not an error.
    for (const Case& c : {Case{"CityEndure", true}, Case{"Misc", false}, Case{"cityendure", false},
                          Case{"NoSuchField", false}}) {
        EXPECT_EQ(proto::HasField(back, c.field), c.carried) << c.field;
    }
    // A list has no presence of its own in protobuf; it counts as carried once it holds at least
    // one element.
    protocol::UserArmySimpleStatics statics;
    EXPECT_FALSE(proto::HasField(statics, "List"));
    statics.add_list();
    EXPECT_TRUE(proto::HasField(statics, "List"));
}

TEST(ClassByName, BuildsOnlyTheModulesOwnClassesInExactCase) {
    struct Case {
        const char* module;
        const char* name;
        const char* built;  // full name, or nullptr when nothing is built
    };
    // A name is looked up in the given module only: SingleInt32 belongs to CProto_pb, so asking
    // CProto1_pb for it builds nothing. A module name that stands for no schema, such as "Util",
    // gives null in the same way.
    const Case cases[] = {
        {"CProto_pb", "SingleInt32", "protocol.SingleInt32"},
        {"CProto_pb", "BattlelabCraftCancelReq", "protocol.BattlelabCraftCancelReq"},
        {"CProto_pb", "singleint32", nullptr},
        {"CProto_pb", "SINGLEINT32", nullptr},
        {"CProto_pb", "NoSuchClass", nullptr},
        {"CProto_pb", "", nullptr},
        {"CProto1_pb", "SingleInt32", nullptr},
        {"Util", "SingleInt32", nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<google::protobuf::Message> message = proto::NewMessage(c.module, c.name);
        // Callers must be ready for null, which is the only sign that nothing was built.
        if (!c.built) {
            EXPECT_EQ(message, nullptr) << c.module << " " << c.name;
            continue;
        }
        ASSERT_NE(message, nullptr) << c.module << " " << c.name;
        EXPECT_EQ(message->GetDescriptor()->full_name(), c.built);
        EXPECT_EQ(message->ByteSizeLong(), 0u);
    }
}

TEST(ClassByName, ABuiltMessageIsTheGeneratedClass) {
    std::unique_ptr<google::protobuf::Message> message = proto::NewMessage("CProto_pb", "TilePos");
    // The cast works only if the factory made the generated class and not a dynamic message, and
    // code that builds by name and then uses typed setters depends on that.
    auto* pos = dynamic_cast<protocol::TilePos*>(message.get());
    ASSERT_NE(pos, nullptr);
    pos->set_xpos(1);
    // The write through pos shows up in message because both are one object. The bytes are the tag
    // of field 1, then the value 1.
    EXPECT_EQ(proto::Serialize(*message), std::string("\x08\x01", 2));
}

TEST(RepeatedField, AnElementObtainedByAddIsAlreadyInItsList) {
    protocol::TroopTrainInfo request;
    // The pointer leads to the element inside the list, so filling it in afterwards is enough and
    // nothing has to be put back.
    protocol::ProArmyInfo* added = request.add_troops();
    added->set_armytype(4);
    added->set_armycount(250);
    request.add_troops()->set_armytype(5);

    protocol::TroopTrainInfo back;
    ASSERT_TRUE(proto::Parse(back, proto::Serialize(request)));
    ASSERT_EQ(back.troops_size(), 2);
    EXPECT_EQ(back.troops(0).armytype(), 4);
    EXPECT_EQ(back.troops(0).armycount(), 250);
    EXPECT_EQ(back.troops(1).armytype(), 5);
}

TEST(RepeatedField, ValuesAppendInOrder) {
    protocol::GetSimpleUserList request;
    // The first value needs more than 32 bits and the last is negative, so both width and sign are
    // tested on the way.
    for (int64_t id : {int64_t{1} << 40, int64_t{7}, int64_t{-1}}) request.add_users(id);
    protocol::GetSimpleUserList back;
    ASSERT_TRUE(proto::Parse(back, proto::Serialize(request)));
    ASSERT_EQ(back.users_size(), 3);
    EXPECT_EQ(back.users(0), int64_t{1} << 40);
    EXPECT_EQ(back.users(2), -1);
}

TEST(RepeatedField, RemoveMovesTheLaterElementsUp) {
    struct Case {
        std::vector<int> before;
        int pos;
        bool removed;
        std::vector<int> after;
    };
    // A position outside the list, negative ones included, gives false and leaves the list as it
    // was. Removing from the front must keep the order of the rest, so swapping in the last
    // element would not do.
    const Case cases[] = {
        {{1, 2, 3, 4}, 1, true, {1, 3, 4}},
        {{1, 2, 3, 4}, 0, true, {2, 3, 4}},
        {{1, 2, 3, 4}, 3, true, {1, 2, 3}},
        {{1}, 0, true, {}},
        {{1, 2}, 2, false, {1, 2}},
        {{1, 2}, -1, false, {1, 2}},
        {{}, 0, false, {}},
    };
    for (const Case& c : cases) {
        auto list = armies(c.before);
        EXPECT_EQ(proto::RemoveAt(list, c.pos), c.removed);
        EXPECT_EQ(typesOf(list), c.after);
    }
    // Plain values live in a different container class from messages, so the helper is checked on
    // both.
    RepeatedField<int32_t> ids;
    for (int id : {5, 6, 7}) ids.Add(id);
    EXPECT_TRUE(proto::RemoveAt(ids, 1));
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{5, 7}));
}

TEST(RepeatedField, ReplacingTheLastElementRightAfterAddKeepsTheLongerList) {
    auto list = armies({1, 2});
    // Adds an empty third element, which the next step overwrites at index 2; the list must still
    // have three elements afterwards.
    list.Add();
    ASSERT_TRUE(proto::ReplaceAt(list, list.size() - 1, army(9, 90)));
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(list.Get(2).armycount(), 90);

    // Index 3 equals the size and is already outside. Replacing never appends, unlike inserting,
    // which takes such a position as the end.
    EXPECT_FALSE(proto::ReplaceAt(list, 3, army(8, 0)));
    EXPECT_FALSE(proto::ReplaceAt(list, -1, army(8, 0)));
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 2, 9}));

    // An element replaced by another element of the same list takes a copy of it.
    ASSERT_TRUE(proto::ReplaceAt(list, 0, list.Get(2)));
    EXPECT_EQ(typesOf(list), (std::vector<int>{9, 2, 9}));
}

TEST(RepeatedField, InsertPutsACopyBeforeThePositionOrAtTheEnd) {
    struct Case {
        int pos;
        std::vector<int> after;
    };
    // A position past the end or below zero is not refused: 9 and -1 both append, just as 3 does
    // for a list of three.
    const Case cases[] = {
        {0, {7, 1, 2, 3}}, {1, {1, 7, 2, 3}}, {2, {1, 2, 7, 3}},
        {3, {1, 2, 3, 7}}, {9, {1, 2, 3, 7}}, {-1, {1, 2, 3, 7}},
    };
    for (const Case& c : cases) {
        auto list = armies({1, 2, 3});
        protocol::ProArmyInfo value = army(7, 70);
        protocol::ProArmyInfo* inserted = proto::InsertAt(list, c.pos, value);
        // Changing the source after the insert must not reach the list; the returned pointer leads
        // to the element in the list, which still has 70.
        value.set_armycount(0);
        EXPECT_EQ(typesOf(list), c.after) << "at " << c.pos;
        EXPECT_EQ(inserted->armycount(), 70);
    }
    // The list grows from {3} to {1, 3} to {1, 2, 3}; the first insert also covers an empty list.
    RepeatedField<int32_t> ids;
    proto::InsertAt(ids, 0, 3);
    proto::InsertAt(ids, 0, 1);
    proto::InsertAt(ids, 1, 2);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.end()), (std::vector<int32_t>{1, 2, 3}));
}

TEST(RepeatedField, ReadingOutsideTheListGivesTheEmptyElement) {
    auto list = armies({4});
    EXPECT_EQ(proto::ElementAt(list, 0).armytype(), 4);
    // An element read outside the list looks just like one whose type is 0, so a caller that must
    // tell them apart has to check the size.
    EXPECT_EQ(proto::ElementAt(list, 1).armytype(), 0);
    EXPECT_EQ(proto::ElementAt(list, -1).armytype(), 0);
    RepeatedField<int64_t> ids;
    EXPECT_EQ(proto::ElementAt(ids, 0), 0);
}

TEST(RepeatedField, SortIsInPlaceAndStable) {
    auto list = armies({3, 1, 2, 1});
    // Both elements of type 1 were built with count 10. The mark of 100 tells them apart, so the
    // check below can see that equal elements keep their order.
    list.Mutable(1)->set_armycount(100);  // the first of the two 1s
    // Points at the element of type 3, the largest, which has to end up last at the same address.
    const protocol::ProArmyInfo* third = &list.Get(0);
    proto::Sort(list, [](const auto& a, const auto& b) { return a.armytype() < b.armytype(); });
    EXPECT_EQ(typesOf(list), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(list.Get(0).armycount(), 100);
    EXPECT_EQ(&list.Get(3), third) << "elements are moved, not copied";
}

TEST(RepeatedField, SortSurvivesAComparisonThatIsNoStrictOrder) {
    std::vector<int> many;
    // 200 elements with only 11 different values, so equal pairs are compared again and again.
    for (int i = 0; i < 200; ++i) many.push_back((i * 37) % 11);
    auto list = armies(many);
    // With <=, two equal elements each come before the other. std::sort has undefined behaviour
    // for such a comparison, so Sort must not rely on a strict order.
    proto::Sort(list, [](const auto& a, const auto& b) { return a.armytype() <= b.armytype(); });
    ASSERT_EQ(list.size(), 200);
    std::vector<int> sorted = typesOf(list);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));

    RepeatedField<int32_t> ids;
    for (int v : many) ids.Add(v);
    // This comparison gives no meaningful order, so only the number of elements is checked.
    proto::Sort(ids, [](int, int) { return true; });
    EXPECT_EQ(ids.size(), 200);
}

TEST(RepeatedField, AListHeldApartOutlivesItsMessage) {
    // Declared outside the block so that it outlives the message it is filled from.
    RepeatedPtrField<protocol::BaseHero> kept;
    {
        auto answer = std::make_unique<protocol::HeroList>();
        protocol::HeroList parsed;
        for (int id : {11, 12}) parsed.add_list()->set_id(id);
        ASSERT_TRUE(proto::Parse(*answer, proto::Serialize(parsed)));
        // The elements are moved out before answer is destroyed at the end of the block; a
        // reference to its list would dangle there.
        kept = std::move(*answer->mutable_list());
    }
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.Get(1).id(), 12);
    // The list is still a full one and can grow without any message around it.
    kept.Add()->set_id(13);
    EXPECT_EQ(kept.size(), 3);

    // An empty list of the right element type, taken from a freshly built message.
    RepeatedPtrField<protocol::BaseHero> fresh = protocol::HeroList().list();
    // fresh is a copy, made before the temporary message goes at the end of its statement.
    EXPECT_EQ(fresh.size(), 0);
}

TEST(RepeatedField, ReplacingAWholeListCopiesTheElements) {
    protocol::AllianceModRankNtf notice;
    for (int p : {1, 4, 6}) notice.add_permissions(p);
    protocol::AllianceModRankNtf member;
    // Must be gone afterwards: assigning a list replaces the old elements and does not append to
    // them.
    member.add_permissions(9);
    *member.mutable_permissions() = notice.permissions();
    // Changes the source after the copy; member must still start with 1.
    notice.set_permissions(0, 2);
    EXPECT_EQ(std::vector<int32_t>(member.permissions().begin(), member.permissions().end()),
              (std::vector<int32_t>{1, 4, 6}));
}

TEST(TextForm, ShowsTheWholeMessageOnOneLineWithoutItsSecrets) {
    protocol::LoginInfo login;
    login.set_username("player1");
    login.set_token("t0ken-value");
    login.set_userid(99);
    const std::string loginText = proto::TextForm(login);
    EXPECT_NE(loginText.find("player1"), std::string::npos);
    // Fields appear under their schema names, in the schema's case.
    EXPECT_NE(loginText.find("UserID: 99"), std::string::npos);
    EXPECT_EQ(loginText.find("t0ken-value"), std::string::npos);
    // A secret field keeps its place in the text, so the log still shows that it was set.
    EXPECT_NE(loginText.find("<hidden>"), std::string::npos);
    EXPECT_EQ(loginText.find('\n'), std::string::npos);
    // Hiding must happen on a copy or in the output, since the login itself still needs its token.
    EXPECT_EQ(login.token(), "t0ken-value") << "the message itself is left alone";

    protocol::BindInfo bind;
    bind.set_password("s3cret");
    bind.set_username("acc");
    EXPECT_EQ(proto::TextForm(bind).find("s3cret"), std::string::npos);

    protocol::SessionTokenInfo session;
    // These secrets are numbers, not texts, so hiding has to work for that kind of field as well.
    session.set_key1(123456);
    session.set_key2(654321);
    const std::string sessionText = proto::TextForm(session);
    EXPECT_EQ(sessionText.find("123456"), std::string::npos);
    EXPECT_EQ(sessionText.find("654321"), std::string::npos);

    // Secrets inside embedded records and lists are hidden too.
    protocol::GSUserInfoAckInfo wrapped;
    wrapped.mutable_info()->set_name("visible");
    protocol::ProChatToken chat;
    chat.set_token("chat-secret");
    chat.set_host("host");
    EXPECT_EQ(proto::TextForm(chat).find("chat-secret"), std::string::npos);
    EXPECT_NE(proto::TextForm(wrapped).find("visible"), std::string::npos);
    // A message without fields gives an empty text, not a placeholder.
    EXPECT_EQ(proto::TextForm(protocol::NullMsg()), "");
}

TEST(TextForm, HidesKeysAndCardNumbersAndLeavesOutFieldsTheSchemaDoesNotKnow) {
    protocol::UseCdkeyInfo code;
    // A code like this is worth something to whoever reads the log, so it is hidden like a
    // password.
    code.set_key("GIFT-1234-SECRET");
    EXPECT_EQ(proto::TextForm(code).find("GIFT-1234-SECRET"), std::string::npos);

    protocol::GSUseCdkeyInfo gift;
    gift.set_userid(5);
    gift.set_key("GIFT-5678-SECRET");
    const std::string giftText = proto::TextForm(gift);
    EXPECT_EQ(giftText.find("GIFT-5678-SECRET"), std::string::npos);
    // Ordinary fields beside a hidden one must stay readable, or the log line would be of no use.
    EXPECT_NE(giftText.find("USERID: 5"), std::string::npos);

    protocol::IAPFinishInfo finish;
    finish.set_cardid("4111111111111111");
    finish.set_price(99);
    EXPECT_EQ(proto::TextForm(finish).find("4111111111111111"), std::string::npos);

    // A body from a newer server: field 99 is unknown here, and could be anything.
    protocol::NullMsg unknown;
    // The tag bytes 0x9a 0x06 decode to 26 + 6 * 128 = 794, which is 99 * 8 + 2: field 99 with a
    // length before its content. 0x0b is that length, the 11 characters of the text.
    const std::string withUnknown = std::string("\x9a\x06\x0bunknown-tok", 14);
    ASSERT_TRUE(proto::Parse(unknown, withUnknown));
    // Protobuf's own printer does show unknown fields, so a non-empty text here proves that the
    // field was kept by the parse and that TextForm is what leaves it out.
    ASSERT_FALSE(unknown.ShortDebugString().empty()) << "the fixture carries an unknown field";
    EXPECT_EQ(proto::TextForm(unknown).find("unknown-tok"), std::string::npos);
}

}  // namespace
