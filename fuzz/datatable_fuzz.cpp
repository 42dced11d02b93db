// Data and text tables from any text, under every key kind: a table loads or is refused, and
// every row, key and column of one that loads reads without leaving the table.
#include "fuzz/FuzzSupport.h"
#include "qorex/CDataManager.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    polis::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    polis::fuzz::Input in(data, size);
    const int keyKind = in.byte() % 6;  // the five kinds and one unknown
    const int tableId = keyKind == qorex::enDataKeyType_text ? qorex::kDataFileText : 7;
    const std::string_view text = in.rest();
    auto* dm = qorex::CDataManager::GetInstance();
    dm->ClearDataFile(tableId);
    if (!dm->LoadDataText(tableId, text, keyKind, "fuzz.bin")) return 0;

    // Column names and keys worth asking for: the first line's fields and a few of the text's.
    std::vector<std::string> names;
    const std::string_view head = text.substr(0, text.find('\n'));
    for (size_t at = 0; at <= head.size() && names.size() < 16;) {
        const size_t end = std::min(head.find('\t', at), head.size());
        names.emplace_back(head.substr(at, end - at));
        at = end + 1;
    }
    names.emplace_back("missing");
    const int rows = dm->GetGameDataCount(tableId);
    POLIS_FUZZ_CHECK(rows >= 0);
    for (int i = -1; i <= rows && i < 64; ++i) {
        const qorex::CDataRow* row = dm->GetGameDataByIndex(tableId, i);
        POLIS_FUZZ_CHECK((row != nullptr) == (i >= 0 && i < rows));
        if (!row) continue;
        for (const std::string& name : names) {
            (void)row->GetInt(name);
            (void)row->GetInt64(name);
            (void)row->GetFloat(name);
            (void)row->GetChar(name).size();
        }
    }
    for (const std::string& name : names) {
        (void)dm->GetGameDataStrKey(tableId, name);
        (void)dm->GetTextChar(name);
    }
    for (int64_t key : {int64_t{0}, int64_t{1}, int64_t{-1}, INT64_MAX, INT64_MIN})
        (void)dm->GetGameData(tableId, key, key, key);
    return 0;
}
