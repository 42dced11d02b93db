// The text keys the source tree names: string literals starting "LC_" in the code, the layouts,
// the guide and opening scripts and the dev server's seeds, and cells of the data tables; a key
// built at run time from a prefix and a number stands for every number its table lists.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace polis::test {

struct TextKeysUse {
    std::string key;
    std::string where;  // the file (and line) that names it
};

// Every key the tree names, and the prefixes of keys built from a number, each with where it is
// first named (a literal followed by "+" or ending in "_", or held by a name ending in
// "Prefix", is a prefix).
struct TextKeysGathered {
    std::vector<TextKeysUse> keys;
    std::map<std::string, std::string> prefixes;  // prefix -> where
};
TextKeysGathered textKeysGather();

// The prefixes of keys built at run time, with every number the data or the code can give them:
// where a new prefix is declared.
const std::map<std::string, std::vector<int>>& textKeysPrefixes();

// Every key the tree names, prefixes expanded, with the first place that names it; a prefix
// without its numbers in the table above goes to `unlisted` (prefix -> where).
std::map<std::string, std::string> textKeysNamed(std::map<std::string, std::string>* unlisted);

// The checkout's folder, where the keys are gathered, and a file's whole text ("" when unread).
const std::filesystem::path& textKeysRoot();
std::string textKeysRead(const std::filesystem::path& file);

}  // namespace polis::test
