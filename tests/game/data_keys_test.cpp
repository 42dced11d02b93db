// Every key the code reads against the shipped data: the game constants, the ids the constants and
// the tables name, the text keys, the layouts pages open and the sprites the loaders name; and a
// copy of the shipped data with one fault of each kind made in it, each of which is named.
#include "tests/support/DataKeys.h"
#include "tests/support/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace polis::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class DataKeys : public ::testing::Test {
  protected:
    Harness harness;
};

TEST_F(DataKeys, EveryKeyTheCodeReadsHasItsRowOrFileInTheShippedData) {
    EXPECT_THAT(dataKeyFaults(shippedDataFolders()), ::testing::IsEmpty());
}

// Rewrites each line of a file through `edit`; a line it turns to "" is dropped.
void editLines(const fs::path& file, const std::function<std::string(const std::string&)>& edit) {
    std::ifstream in(file);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
        if (const std::string kept = edit(line); !kept.empty()) out << kept << "\n";
    in.close();
    std::ofstream(file, std::ios::trunc) << out.str();
}

// The shipped data less a constant the code reads, with an item a constant names that the items
// table lacks, less a text key the code names and less a layout a page opens.
TEST_F(DataKeys, AMissingConstantItemTextKeyAndLayoutAreEachNamed) {
    const DataFolders shipped = shippedDataFolders();
    const fs::path copy = fs::path(harness.writablePath()) / "faulty";
    const DataFolders faulty = {(copy / "data").string(), (copy / "text").string(),
                                (copy / "layouts").string(), (copy / "sprites").string()};
    for (const auto& [from, to] :
         {std::pair{shipped.data, faulty.data}, std::pair{shipped.text, faulty.text},
          std::pair{shipped.layouts, faulty.layouts}, std::pair{shipped.sprites, faulty.sprites}}) {
        fs::create_directories(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
    editLines(fs::path(faulty.data) / "GdConstData.bin", [](const std::string& line) {
        if (line.rfind("Chat_Limit_time\t", 0) == 0) return std::string();
        if (line.rfind("MonumentDonateMode_1\t", 0) == 0)
            return std::string("MonumentDonateMode_1\t0\t0#10;1#1000;1999#1");
        return line;
    });
    editLines(fs::path(faulty.text) / "text_en.bin", [](const std::string& line) {
        return line.rfind("LC_ALLIANCE_FactionGift_Status1\t", 0) == 0 ? std::string() : line;
    });
    ASSERT_TRUE(fs::remove(fs::path(faulty.layouts) / "UI" / "union_chests.json"));

    EXPECT_THAT(
        dataKeyFaults(faulty),
        ::testing::UnorderedElementsAre(
            "constant Chat_Limit_time is no row of GdConstData",
            "constant MonumentDonateMode_1 names 1999, no row of ItemsData",
            AllOf(StartsWith("text key LC_ALLIANCE_FactionGift_Status1 ("),
                  HasSubstr("has no English row")),
            AllOf(StartsWith("layout UI/union_chests ("), HasSubstr("is no file of the layouts"))));
}

}  // namespace
}  // namespace polis::test
