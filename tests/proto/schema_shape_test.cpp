// The shape of the two schema modules: how many classes and fields each holds, that every class
// is a flat top-level message numbered 1, 2, 3 ... in declaration order, that no class name
// stands in both modules, and the attributes of the seven fields whose form is fixed.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "game/protobuf/MessageOps.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

// Naming one class of each module keeps its generated file linked into this binary.
const Descriptor* const kFirstModuleAnchor = protocol::SingleInt32::descriptor();
const Descriptor* const kSecondModuleAnchor = protocol::PlayerGuide::descriptor();

// A null result stands for a module that was not found, so each caller checks it with ASSERT_NE
// before reading it; going on would crash the whole test binary instead of failing one test.
const FileDescriptor* moduleFile(const char* module) {
    return game::proto::ModuleDescriptor(module);
}

// The one class name that repeats another's declaration, and the class it repeats.
constexpr const char* kAlias = "BattlelabCraftCancelReq";
// The two names differ only in the case of one letter, "Battlelab" against "BattleLab", and both
// stand in CProto_pb. A lookup that ignored case could not tell them apart.
constexpr const char* kAliased = "BattleLabCraftCancelReq";

// classNames counts the alias while fields does not. For CProto_pb the 519 names include both
// spellings, but their single ID field adds 1 to the 1680, not 2. A class or field added to a
// schema file needs its row changed as well.
struct ModuleCounts {
    const char* module;
    int classNames;
    int fields;  // counted once per declaration: the alias repeats a declaration
};

// Each TEST_P below runs once per ModuleCounts row, so both modules go through the same checks and
// a failure names its module.
class ModuleShape : public testing::TestWithParam<ModuleCounts> {};

TEST_P(ModuleShape, HoldsItsClassesAndFields) {
    const ModuleCounts& expected = GetParam();
    const FileDescriptor* file = moduleFile(expected.module);
    ASSERT_NE(file, nullptr);
    int fields = 0;
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* type = file->message_type(i);
        // The alias is skipped by exact name, so its twin still contributes its field. In
        // CProto1_pb nothing is skipped unless a class there takes that very name.
        if (type->name() != kAlias) fields += type->field_count();
    }
    EXPECT_EQ(file->message_type_count(), expected.classNames);
    EXPECT_EQ(fields, expected.fields);
}

// Field numbers are what protobuf puts on the wire in place of names, so a field inserted in the
// middle of a class would shift the numbers after it. The test catches both a gap and a
// reordering.
TEST_P(ModuleShape, IsFlatProto2InPackageProtocolNumberedInDeclarationOrder) {
    const FileDescriptor* file = moduleFile(GetParam().module);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "protocol");
    EXPECT_EQ(file->syntax(), FileDescriptor::SYNTAX_PROTO2);
    EXPECT_EQ(file->enum_type_count(), 0);
    EXPECT_EQ(file->extension_count(), 0);
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* type = file->message_type(i);
        SCOPED_TRACE(type->full_name());
        // Groups and map fields both make protobuf declare a nested type, so a count of zero also
        // rules those two out, not just hand-written nested messages.
        EXPECT_EQ(type->nested_type_count(), 0);
        EXPECT_EQ(type->enum_type_count(), 0);
        EXPECT_EQ(type->extension_range_count(), 0);
        EXPECT_EQ(type->oneof_decl_count(), 0);
        for (int k = 0; k < type->field_count(); ++k) {
            // field(k) walks in declaration order from 0 while numbers start at 1: the third field
            // has k = 2 and must carry number 3.
            EXPECT_EQ(type->field(k)->number(), k + 1) << type->field(k)->name();
            EXPECT_FALSE(type->field(k)->has_default_value()) << type->field(k)->name();
        }
    }
}

// The last argument names each run after its module, giving
// "Modules/ModuleShape.HoldsItsClassesAndFields/CProto_pb". GoogleTest accepts only letters,
// digits and underscores there, and the names must differ from row to row.
INSTANTIATE_TEST_SUITE_P(Modules, ModuleShape,
                         testing::Values(ModuleCounts{"CProto_pb", 519, 1680},
                                         ModuleCounts{"CProto1_pb", 561, 2001}),
                         [](const auto& info) { return std::string(info.param.module); });

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char may hold. The name is taken by value, so the descriptor's own string is left alone.
std::string capitals(std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Both modules share the package "protocol", so a class name must be unique across them. Folding
// the case makes the check stricter than protobuf's own, which would let two names differing only
// in case pass.
TEST(ModuleShape, NoClassNameStandsInBothModulesInAnyLetterCase) {
    const FileDescriptor* first = moduleFile("CProto_pb");
    const FileDescriptor* second = moduleFile("CProto1_pb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::set<std::string> firstNames;
    for (int i = 0; i < first->message_type_count(); ++i)
        firstNames.insert(capitals(first->message_type(i)->name()));
    // Only names from different modules are compared. The alias pair inside the first module folds
    // to one entry of the set and raises no failure.
    for (int i = 0; i < second->message_type_count(); ++i)
        EXPECT_EQ(firstNames.count(capitals(second->message_type(i)->name())), 0u)
            << second->message_type(i)->name();
}

TEST(ModuleShape, TheSecondModuleImportsTheFirstAndNotTheReverse) {
    const FileDescriptor* first = moduleFile("CProto_pb");
    const FileDescriptor* second = moduleFile("CProto1_pb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->dependency_count(), 0);
    ASSERT_EQ(second->dependency_count(), 1);
    // Comparing pointers is enough, since a descriptor pool holds one FileDescriptor per file. The
    // count is asserted first because dependency(0) is out of range when nothing is imported.
    EXPECT_EQ(second->dependency(0), first);
}

// Two names for one declaration: both build a record whose one field is ID; the names that merely
// look alike are two different records.
TEST(ModuleShape, AliasAndLookAlikeNames) {
    // Each spelling is looked up on its own, and the field count is asserted before field(0) is
    // read, since an index past the end is not allowed.
    for (const char* name : {kAliased, kAlias}) {
        const Descriptor* type = game::proto::FindClass("CProto_pb", name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_EQ(type->field_count(), 1) << name;
        EXPECT_EQ(type->field(0)->name(), "ID");
        EXPECT_EQ(type->field(0)->number(), 1);
    }
    const Descriptor* items = game::proto::FindClass("CProto_pb", "EmbeditemsInfo");
    const Descriptor* itimes = game::proto::FindClass("CProto_pb", "EmbeditimesInfo");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(itimes, nullptr);
    // Different pointers show that the lookup did not answer one name with the other's record.
    // Equal field counts alone would not show it, as both have two.
    EXPECT_NE(items, itimes);
    EXPECT_EQ(items->field_count(), 2);
    EXPECT_EQ(itimes->field_count(), 2);
    // A message without fields is still a class of its own, so the lookup must return a descriptor
    // here and not null.
    const Descriptor* empty = game::proto::FindClass("CProto_pb", "NullMsg");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->field_count(), 0);
}

struct FixedField {
    const char* module;
    const char* message;
    const char* field;
    FieldDescriptor::Label label;
    // The marker can't collide with a real field: a group would bring a nested type, and the shape
    // test above requires that there are none.
    FieldDescriptor::Type type;  // TYPE_GROUP marks a type the schema leaves open
};

class FixedFields : public testing::TestWithParam<FixedField> {};

// Number 1 and index 0 are fixed in the body and not in the rows, so a row can only describe the
// first field of its message.
TEST_P(FixedFields, KeepNumberIndexLabelAndType) {
    const FixedField& expected = GetParam();
    ASSERT_NE(moduleFile(expected.module), nullptr) << expected.module;
    const Descriptor* type = game::proto::FindClass(expected.module, expected.message);
    ASSERT_NE(type, nullptr) << expected.message;
    const FieldDescriptor* field = type->FindFieldByName(expected.field);
    ASSERT_NE(field, nullptr) << expected.field;
    EXPECT_EQ(field->number(), 1);
    EXPECT_EQ(field->index(), 0);
    EXPECT_EQ(field->label(), expected.label);
    EXPECT_FALSE(field->has_default_value());
    EXPECT_EQ(field->full_name(),
              std::string("protocol.") + expected.message + "." + expected.field);
    // For an open type the checks above still hold, and only the two type checks are left out.
    // This applies to the SingleSessionID row.
    if (expected.type == FieldDescriptor::TYPE_GROUP) return;
    EXPECT_EQ(field->type(), expected.type);
    // Any type other than TYPE_INT32 is expected to map to a 64-bit integer. A row with, say, a
    // string type would fail here until this choice is widened.
    EXPECT_EQ(field->cpp_type(), expected.type == FieldDescriptor::TYPE_INT32
                                     ? FieldDescriptor::CPPTYPE_INT32
                                     : FieldDescriptor::CPPTYPE_INT64);
}

// Runs are named after the message alone, so two rows for the same message would clash; a second
// field of one message needs the field name added to the generator.
INSTANTIATE_TEST_SUITE_P(
    Schema, FixedFields,
    testing::Values(FixedField{"CProto_pb", "SingleInt32", "ID", FieldDescriptor::LABEL_REQUIRED,
                               FieldDescriptor::TYPE_INT32},
                    FixedField{"CProto_pb", "SingleInt64", "ID", FieldDescriptor::LABEL_REQUIRED,
                               FieldDescriptor::TYPE_INT64},
                    FixedField{"CProto_pb", "SingleUserID", "UserID",
                               FieldDescriptor::LABEL_OPTIONAL, FieldDescriptor::TYPE_INT64},
                    FixedField{"CProto_pb", "SingleSessionID", "SessionID",
                               FieldDescriptor::LABEL_REQUIRED, FieldDescriptor::TYPE_GROUP},
                    FixedField{"CProto1_pb", "PlayerGuide", "GuideID",
                               FieldDescriptor::LABEL_REQUIRED, FieldDescriptor::TYPE_INT32},
                    FixedField{"CProto1_pb", "PlayerGuideAck", "PlayerGuide",
                               FieldDescriptor::LABEL_OPTIONAL, FieldDescriptor::TYPE_INT64},
                    FixedField{"CProto1_pb", "SetWarningCntReq", "ArmyCnt",
                               FieldDescriptor::LABEL_REQUIRED, FieldDescriptor::TYPE_INT64}),
    [](const auto& info) { return std::string(info.param.message); });

TEST(FixedFields, TheOneValueWrappersHoldExactlyThatField) {
    for (const char* name : {"SingleInt32", "SingleInt64", "SingleUserID", "SingleSessionID"}) {
        const Descriptor* type = game::proto::FindClass("CProto_pb", name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->field_count(), 1) << name;
        // index() counts from 0 in declaration order, so the allowed places are 0 to 3, in any
        // order among the four.
        EXPECT_LT(type->index(), 4) << name << " stands among the module's first four classes";
    }
}

TEST(FieldNames, OnlyTheSixSmallLetterNamesBeginWithASmallLetter) {
    // Field names are matched in exact case: "Logo" is no field of SimpleAlliance.
    const std::set<std::string> small = {
        "SimpleAlliance.logo",      "SimpleAlliance.glory", "CreateAllianceAckInfo.info",
        "PrizeInfo.info",           "ProGetDetail.item",    "SendRedBagReq.jid",
        "TitleChangeInfo.serverID",
    };
    std::set<std::string> found;
    for (const char* module : {"CProto_pb", "CProto1_pb"}) {
        const FileDescriptor* file = moduleFile(module);
        ASSERT_NE(file, nullptr);
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* type = file->message_type(i);
            for (int f = 0; f < type->field_count(); ++f) {
                const std::string& name = type->field(f)->name();
                // The cast keeps std::islower defined for bytes above 127.
                if (std::islower(static_cast<unsigned char>(name.front())))
                    found.insert(type->name() + "." + name);
            }
        }
    }
    // Comparing whole sets fails in both directions: when a listed name is gone or changes case,
    // and when a new one appears in either module.
    EXPECT_EQ(found, small);
    const Descriptor* alliance = protocol::SimpleAlliance::descriptor();
    for (const char* slip : {"Logo", "LOGO", "Glory"})
        EXPECT_EQ(alliance->FindFieldByName(slip), nullptr) << slip;
    for (const char* name : {"logo", "glory"}) EXPECT_NE(alliance->FindFieldByName(name), nullptr);
    EXPECT_EQ(protocol::TitleChangeInfo::descriptor()->FindFieldByName("ServerID"), nullptr);
}

}  // namespace
