// The native data manager and its tab-separated table files.
#include "qorex/CDataManager.h"
#include "qorex/CityChangeCounts.h"

#include "qorex/FileNames.h"
#include "qorex/TextFiles.h"
#include "qorex/TextHash.h"
#include "script/Log.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qorex {

// Loads tab-separated tables and answers lookups by integer keys, by text key or by row position.
// LoadDataFile picks a folder by key kind, reads the file whole and passes it to LoadDataText,
// where CDataTable::parse turns each cell once into text, integer and floating forms; the getters
// then only pick a form. A table keeps its cells in one flat vector, and a CDataRow is just its
// table and the index of its first cell. Rows and returned text references therefore end when
// their table is loaded again, cleared or reset.
struct DataCell {
    std::string text;
    int64_t integer = 0;
    double number = 0.0;
    bool isInteger = false;  // the whole cell is a decimal integer
};

namespace {

// Tables with fewer than three keys store 0 in the unused places, so a lookup has to pass 0 there
// too: key 5 of a one-key table is (5, 0, 0).
struct Key3 {
    int64_t a, b, c;
    friend bool operator==(const Key3&, const Key3&) = default;
};
// Each key is mixed into the running hash in turn, so (1, 2, 0) and (2, 1, 0) take different
// paths. The casts to unsigned make overflow wrap in a defined way, negative keys included.
struct Key3Hash {
    size_t operator()(const Key3& k) const {
        uint64_t h = static_cast<uint64_t>(k.a) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.b) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.c) + 0x94D049BB133111EBull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};
// A result of 0 means the table is keyed by the text of its first column; the lookups use it to
// tell the two sorts of table apart.
int integerKeys(int keyKind) {
    switch (keyKind) {
        case enDateKeyType_oneKey:
            return 1;
        case enDateKeyType_twoKey:
            return 2;
        case enDateKeyType_threeKey:
            return 3;
        default:
            return 0;
    }
}

bool knownKeyKind(int keyKind) {
    return keyKind >= enDateKeyType_oneKey && keyKind <= 4;
}

// Lets a cell hold tabs and line breaks, which is why it must run after the line has been split.
// It goes through once, so an escaped backslash followed by n stays a backslash and an n. Unknown
// escapes and a lone backslash at the end are kept as written.
std::string unescape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out.push_back(raw[i]);
            continue;
        }
        switch (raw[++i]) {
            case 't':
                out.push_back('\t');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case '\\':
                out.push_back('\\');
                break;
            default:
                out.push_back('\\');
                out.push_back(raw[i]);
        }
    }
    return out;
}

// The whole cell has to parse, or the numbers stay 0. "12" gives integer 12 and number 12.0; "3.7"
// gives integer 3 and number 3.7 but is not marked as an integer, so it cannot serve as a key;
// "12abc" gives 0 for both.
DataCell makeCell(std::string_view raw) {
    DataCell cell;
    cell.text = raw.find('\\') == std::string_view::npos ? std::string(raw) : unescape(raw);
    const std::string& t = cell.text;
    if (t.empty()) return cell;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // std::from_chars does not accept a leading plus sign. Only the parsing skips it; the text
    // keeps it.
    if (*first == '+') ++first;
    int64_t i = 0;
    if (auto [p, ec] = std::from_chars(first, last, i); ec == std::errc() && p == last) {
        cell.integer = i;
        cell.number = static_cast<double>(i);
        cell.isInteger = true;
        return cell;
    }
    double d = 0.0;
    if (auto [p, ec] = std::from_chars(first, last, d); ec == std::errc() && p == last) {
        cell.number = d;
        // Converting a double outside the int64_t range is undefined, so such values, and NaN,
        // leave the integer at 0 while the number keeps the value.
        if (d > -9.2e18 && d < 9.2e18) cell.integer = static_cast<int64_t>(d);
    }
    return cell;
}

// Gives at least one field, and empty ones count: two tabs in a row or a tab at the end yield an
// empty field, which keeps later columns in place. The views point into the line's text.
void splitTabs(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

// One of the two indexes is filled, depending on the key kind. Both hold row numbers rather than
// pointers, so they stay right while rows_ grows during parsing.
class CDataTable {
  public:
    // Parses the text of a table file; nullptr (and a log line) when it has no header or its
    // key columns cannot serve the key kind.
    static std::unique_ptr<CDataTable> parse(std::string_view text, int keyKind,
                                             std::string_view fileName);

    const CDataRow* byKeys(const Key3& k) const {
        auto it = intIndex_.find(k);
        return it == intIndex_.end() ? nullptr : &rows_[it->second];
    }
    const CDataRow* byText(std::string_view key) const {
        auto it = textIndex_.find(key);
        return it == textIndex_.end() ? nullptr : &rows_[it->second];
    }
    int keyKind() const { return keyKind_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const CDataRow* row(int index) const {
        return index >= 0 && index < rowCount() ? &rows_[static_cast<size_t>(index)] : nullptr;
    }
    int column(std::string_view name) const {
        auto it = columns_.find(name);
        return it == columns_.end() ? -1 : it->second;
    }
    const DataCell& cellAt(size_t index) const { return cells_[index]; }
    size_t width() const { return width_; }

  private:
    int keyKind_ = enDateKeyType_oneKey;
    size_t width_ = 0;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> columns_;
    std::vector<DataCell> cells_;
    std::vector<CDataRow> rows_;
    std::unordered_map<Key3, uint32_t, Key3Hash> intIndex_;
    std::unordered_map<std::string, uint32_t, TextHash, std::equal_to<>> textIndex_;
};

std::unique_ptr<CDataTable> CDataTable::parse(std::string_view text, int keyKind,
                                              std::string_view fileName) {
    auto table = std::make_unique<CDataTable>();
    table->keyKind_ = keyKind;
    const int intKeys = integerKeys(keyKind);
    const size_t keyColumns = intKeys > 0 ? static_cast<size_t>(intKeys) : 1;
    // A UTF-8 byte order mark would otherwise become part of the first column's name, and lookups
    // by that name would fail.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::vector<std::string_view> fields;
    bool haveHeader = false;
    int lineNo = 0;
    int skipped = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number in a warning matches
        // the line in the file.
        ++lineNo;
        // Left in place, the carriage return of a Windows line end would stick to the last cell,
        // and "12" would no longer read as an integer.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        splitTabs(line, fields);
        if (!haveHeader) {
            haveHeader = true;
            table->width_ = fields.size();
            if (table->width_ < keyColumns ||
                (keyKind == enDataKeyType_text && table->width_ < 2)) {
                script::log().error("data file {}: {} columns cannot hold its keys", fileName,
                                    table->width_);
                return nullptr;
            }
            for (size_t i = 0; i < fields.size(); ++i) {
                // emplace does not overwrite, so when two columns share a name, the name leads to
                // the first.
                table->columns_.emplace(std::string(fields[i]), static_cast<int>(i));
            }
            continue;
        }
        const size_t firstCell = table->cells_.size();
        // Every row gets exactly width_ cells: missing ones are empty, extra ones are dropped. In
        // a table 4 wide the third kept row starts at cell 8, and its column 2 is cell 10.
        for (size_t i = 0; i < table->width_; ++i) {
            table->cells_.push_back(i < fields.size() ? makeCell(fields[i]) : DataCell{});
        }
        const auto rowIndex = static_cast<uint32_t>(table->rows_.size());
        bool indexed = false;
        if (intKeys > 0) {
            int64_t k[3] = {0, 0, 0};
            bool numeric = true;
            for (int i = 0; i < intKeys; ++i) {
                const DataCell& c = table->cells_[firstCell + static_cast<size_t>(i)];
                numeric = numeric && c.isInteger;
                k[i] = c.integer;
            }
            // The second member of emplace's result is false when the key exists already, so the
            // first row with a key wins and later ones are skipped.
            if (numeric)
                indexed = table->intIndex_.emplace(Key3{k[0], k[1], k[2]}, rowIndex).second;
        } else {
            const std::string& key = table->cells_[firstCell].text;
            if (!key.empty()) indexed = table->textIndex_.emplace(key, rowIndex).second;
        }
        // Taking the cells off again leaves cells_ with kept rows only. rows_ has not grown
        // either, so the next row gets the same start and row number.
        if (!indexed) {
            // A row whose keys are missing, not numbers, or taken by an earlier row.
            table->cells_.resize(firstCell);
            // A bad file cannot flood the log: with 12 skipped rows there are 5 line warnings and
            // then one with the total.
            if (++skipped <= 5) {
                script::log().warn("data file {} line {}: keys unusable or repeated; row skipped",
                                   fileName, lineNo);
            }
            continue;
        }
        // The row keeps a plain pointer to the table. That holds after the return because moving
        // the unique_ptr does not move the table itself.
        table->rows_.push_back(CDataRow(table.get(), firstCell));
    }
    // Reached with empty text or with nothing but blank and comment lines. A header without rows
    // is accepted and gives an empty table.
    if (!haveHeader) {
        script::log().error("data file {} has no header line", fileName);
        return nullptr;
    }
    if (skipped > 5) script::log().warn("data file {}: {} rows skipped", fileName, skipped);
    return table;
}

// Null means the table has no such column, which the getters turn into 0 or empty text. They
// return the same for an empty cell, so HasColumn is the way to tell the two apart.
const DataCell* CDataRow::cell(std::string_view column) const {
    const int index = table_->column(column);
    return index < 0 ? nullptr : &table_->cellAt(firstCell_ + static_cast<size_t>(index));
}

int64_t CDataRow::GetInt64(std::string_view column) const {
    const DataCell* c = cell(column);
    return c ? c->integer : 0;
}

double CDataRow::GetFloat(std::string_view column) const {
    const DataCell* c = cell(column);
    return c ? c->number : 0.0;
}

const std::string& CDataRow::GetChar(std::string_view column) const {
    static const std::string empty;
    const DataCell* c = cell(column);
    return c ? c->text : empty;
}

bool CDataRow::HasColumn(std::string_view column) const {
    return table_->column(column) >= 0;
}

CDataManager::CDataManager() {
    reset();
}
CDataManager::~CDataManager() = default;

CDataManager* CDataManager::GetInstance() {
    static CDataManager manager;
    return &manager;
}

void CDataManager::SetDataPath(std::string dir) {
    dataPath_ = std::move(dir);
}

namespace {
// The text folder as last set, for TextFileExists.
std::string& textFolder() {
    // A second copy of textPath_ that TextFileExists can read without creating the manager.
    // SetTextPath and reset write both, and a new place that changes the folder must do so too.
    static std::string folder = "assets/text";
    return folder;
}
}  // namespace

bool TextFileExists(std::string_view fileName) {
    if (!IsPlainFileName(fileName)) return false;
    const std::string& folder = textFolder();
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    return std::filesystem::is_regular_file(
        (folder.empty() ? std::string(".") : folder) + "/" + std::string(fileName), ec);
}

void CDataManager::SetTextPath(std::string dir) {
    // The copy has to come before the move, which leaves `dir` without a dependable value.
    textFolder() = dir;
    textPath_ = std::move(dir);
}

bool CDataManager::LoadDataFile(int tableId, std::string_view fileName, int keyKind) {
    if (!knownKeyKind(keyKind)) {
        script::log().error("data table {}: unknown key kind {}", tableId, keyKind);
        return false;
    }
    if (!IsPlainFileName(fileName)) {
        script::log().error("data table {}: file name refused", tableId);
        return false;
    }
    // Tables of kind enDataKeyType_text come from the text folder, other kinds from the data
    // folder. An empty folder name stands for the current directory.
    const std::string& folder = keyKind == enDataKeyType_text ? textPath_ : dataPath_;
    const std::string path =
        (folder.empty() ? std::string(".") : folder) + "/" + std::string(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        script::log().error("data file {} cannot be read", path);
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // The view points into `content`, which outlives the call; parsing copies what it keeps into
    // strings of its own.
    return LoadDataText(tableId, content.view(), keyKind, fileName);
}

bool CDataManager::LoadDataText(int tableId, std::string_view text, int keyKind,
                                std::string_view fileName) {
    if (!knownKeyKind(keyKind)) {
        script::log().error("data table {}: unknown key kind {}", tableId, keyKind);
        return false;
    }
    auto table = CDataTable::parse(text, keyKind, fileName);
    // A failed parse returns before tables_ is touched, so a table loaded earlier under this id
    // stays in use.
    if (!table) return false;
    // Destroys the table held under this id before, and with it the rows callers may still point
    // to.
    tables_[tableId] = std::move(table);
    NoteCityInputsChanged();
    return true;
}

void CDataManager::ClearDataFile(int tableId) {
    NoteCityInputsChanged();
    tables_.erase(tableId);
}

bool CDataManager::IsLoaded(int tableId) const {
    return tables_.count(tableId) > 0;
}

const CDataTable* CDataManager::table(int tableId) const {
    auto it = tables_.find(tableId);
    return it == tables_.end() ? nullptr : it->second.get();
}

// Gives null for a table that is not loaded, one keyed by text, or keys without a row.
// GetGameDataStrKey is its counterpart and refuses tables with integer keys.
const CDataRow* CDataManager::GetGameData(int tableId, int64_t key1, int64_t key2,
                                          int64_t key3) const {
    const CDataTable* t = table(tableId);
    if (!t || integerKeys(t->keyKind()) == 0) return nullptr;
    return t->byKeys(Key3{key1, key2, key3});
}

const CDataRow* CDataManager::GetGameDataStrKey(int tableId, std::string_view key) const {
    const CDataTable* t = table(tableId);
    if (!t || integerKeys(t->keyKind()) != 0) return nullptr;
    return t->byText(key);
}

int CDataManager::GetGameDataCount(int tableId) const {
    const CDataTable* t = table(tableId);
    return t ? t->rowCount() : 0;
}

// Positions start at 0 and follow file order over the kept rows, so a skipped line leaves no gap.
// This works for either sort of key and, with GetGameDataCount, serves to walk a table.
const CDataRow* CDataManager::GetGameDataByIndex(int tableId, int index) const {
    const CDataTable* t = table(tableId);
    return t ? t->row(index) : nullptr;
}

// A missing table, a missing key and an empty text all give the same empty string, so the result
// does not show which it was.
const std::string& CDataManager::GetTextChar(std::string_view key) const {
    static const std::string empty;
    const CDataTable* t = table(kDataFileText);
    // A table keyed by text with a single column has no text to give.
    if (!t || integerKeys(t->keyKind()) != 0 || t->width() < 2) return empty;
    const CDataRow* row = t->byText(key);
    if (!row) return empty;
    // The text is the second column, whatever its header says.
    return t->cellAt(row->firstCell_ + 1).text;
}

// The constructor calls this too, so the starting folders are set in one place. Tables have to be
// loaded again afterwards, and folders chosen earlier have to be set again.
void CDataManager::reset() {
    NoteCityInputsChanged();
    tables_.clear();
    dataPath_ = "assets/data";
    textPath_ = "assets/text";
    textFolder() = textPath_;
}

}  // namespace qorex
