// The native data manager: the static data tables and the text table of the loaded language,
// read from files in the tab-separated form of docs/data.md. Loading builds hash indexes, so a
// row is found by its keys in constant time; columns are read by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qorex {

// How a table's rows are found; the layer's key-kind constants mirror these values.
enum enDataKeyType {
    enDateKeyType_oneKey = 0,    // one integer: the first column
    enDateKeyType_twoKey = 1,    // two integers: the first two columns
    enDateKeyType_strKey = 2,    // one text: the first column
    enDataKeyType_text = 3,      // the text table: key and text
    enDateKeyType_threeKey = 4,  // three integers: the first three columns
};

// The id of the text table.
inline constexpr int kDataFileText = 0;

class CDataTable;
struct DataCell;

// One row; it belongs to the data manager and lives until its table is loaded again or cleared.
class CDataRow {
  public:
    // Typed reads by column name. A missing column or an empty cell gives 0 or ""; a text that
    // is not a number reads as 0; GetChar gives any cell as written in the file.
    int GetInt(std::string_view column) const { return static_cast<int>(GetInt64(column)); }
    int64_t GetInt64(std::string_view column) const;
    double GetFloat(std::string_view column) const;
    const std::string& GetChar(std::string_view column) const;
    bool HasColumn(std::string_view column) const;

  private:
    friend class CDataTable;
    friend class CDataManager;
    CDataRow(const CDataTable* table, size_t firstCell) : table_(table), firstCell_(firstCell) {}
    const DataCell* cell(std::string_view column) const;

    const CDataTable* table_;
    size_t firstCell_;
};

class CDataManager {
  public:
    static CDataManager* GetInstance();
    ~CDataManager();

    // Where table files are read from: data tables from the data folder, the text table from
    // the text folder ("assets/data" and "assets/text" below the working folder at start).
    void SetDataPath(std::string dir);
    void SetTextPath(std::string dir);
    const std::string& GetDataPath() const { return dataPath_; }
    const std::string& GetTextPath() const { return textPath_; }

    // Reads `fileName` (a plain file name, no folders) as table `tableId` with the given key
    // kind, replacing the rows held for that id. A file that cannot be read or parsed is logged
    // and the rows held stay as they were; the result says whether the table was replaced.
    bool LoadDataFile(int tableId, std::string_view fileName, int keyKind);
    // The same from a table's text already in memory (`fileName` names it in log lines).
    bool LoadDataText(int tableId, std::string_view text, int keyKind, std::string_view fileName);
    void ClearDataFile(int tableId);
    bool IsLoaded(int tableId) const;

    // A row by one to three integer keys (keys a table does not have are given as 0), or by
    // its text key; nothing for a table not loaded, a key without a row, or a table keyed the
    // other way.
    const CDataRow* GetGameData(int tableId, int64_t key1, int64_t key2 = 0,
                                int64_t key3 = 0) const;
    const CDataRow* GetGameDataStrKey(int tableId, std::string_view key) const;
    // Rows in file order, for tables read by position.
    int GetGameDataCount(int tableId) const;
    const CDataRow* GetGameDataByIndex(int tableId, int index) const;

    // The text of `key` in the loaded text table; "" for a missing key or no table.
    const std::string& GetTextChar(std::string_view key) const;

    void reset();

  private:
    CDataManager();
    const CDataTable* table(int tableId) const;

    std::string dataPath_;
    std::string textPath_;
    std::unordered_map<int, std::unique_ptr<CDataTable>> tables_;
};

}  // namespace qorex
