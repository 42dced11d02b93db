// The mechanics every mail list page shares: rows bound from the mail store by id (the list view
// builds only the rows in view and binds them again as they scroll), the create, new-in, more and
// insert placements in store order, the "more" row and empty-panel rules, selection kept per mail
// id with its option bar, and the requests on the selected rows. Each list page module keeps one
// of these in its state and gives it its page name, tags, row kinds and row binder.
#pragma once

#include "qorex/CMailInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class ListView;
class Node;
class Widget;
}  // namespace engine

namespace mail {

// Tags every mail list page shares.
enum EMailListTag {
    kMailListTitle = 1111,
    kMailListBackPanel = 305,
    kMailListBack = 30,
    kMailListView = 1620,
    kMailListRow = 70,
    kMailListMoreButton = 100,  // inside the "more" row
    kMailListMoreLabel = 101,
    kMailListOptionBar = 7100,
    kMailListSelAll = 73,
    kMailListSelAllLabel = 74,
    kMailListSignRead = 75,
    kMailListSignReadLabel = 76,
    kMailListDelete = 77,
    kMailListDeleteLabel = 78,
    kMailListEmptyText = 2,  // inside the empty panel
    // Inside a mail row.
    kMailRowSelect = 253,
    kMailRowMark = 72,
    kMailRowSave = 541,
    kMailRowUnsave = 77,
    kMailRowBack = 71,
    kMailRowTitleBack = 1171,
};

class ListPage;

// Fills every part of `row` for `record`: the row is a copy of `model` (its kind's template)
// that may have shown another mail before.
using RowBinder = std::function<void(ListPage& owner, engine::Widget& row,
                                     const engine::Widget& model, qorex::stMailRecord& record)>;
// The kind of a record's row (an index into the row templates), or -1 for a record the list
// shows no row for.
using RowKindOf = std::function<int(const qorex::stMailRecord& record)>;
// The height of a row sized to its record (a card as tall as its contents); the binder gives the
// row exactly this height.
using RowHeightOf =
    std::function<float(ListPage& owner, const engine::Widget& model, qorex::stMailRecord& record)>;

struct ListPageConfig {
    std::string page;         // the layout name, "UI/Mail_Inbox_List"
    int category = 0;         // the store category the rows come from
    std::string titleKey;     // the page title's text key
    int moreTemplateTag = 0;  // the "more" row template
    int emptyPanelTag = 0;    // the empty-list panel
    float rowMargin = 17;
    bool optionBar = true;  // selection, mark-read and delete
    bool markRead = true;   // the option bar offers mark-read
    // Whether the show maximum ends the "more" row (else the most the store keeps of the
    // category does). The saved box's page size equals its show maximum, so capping there would
    // leave every mail past its first page out of reach.
    bool capRows = true;
    // The row templates by kind; `kindOf` picks one per record (without it, the first for all).
    std::vector<int> rowTemplateTags = {kMailListRow};
    RowKindOf kindOf = nullptr;
    RowBinder bindRow = nullptr;
    // Without it every row is as tall as its template.
    RowHeightOf heightOf = nullptr;
    // Runs after the page is shown (open and close both), e.g. to clear the category's unread
    // count for lists whose mails are shown whole.
    std::function<void()> onOpen = nullptr;
    std::function<void()> onClose = nullptr;
};

class ListPage {
  public:
    explicit ListPage(ListPageConfig config) : config_(std::move(config)) {}
    // A page left standing (a reload replaced this state) shows no rows bound to a gone page.
    ~ListPage();
    ListPage(const ListPage&) = delete;
    ListPage& operator=(const ListPage&) = delete;

    const ListPageConfig& config() const { return config_; }
    // The page while it exists (shown or hidden), or nullptr.
    engine::Widget* page() const;
    engine::ListView* list() const;
    bool shown() const;

    // Creates the page on first use (resident), else shows it; fills it (create) or tops it up
    // (new-in), then the option bar follows the selection.
    void open();
    // Adds rows for the operation code while the page is shown; the insert code also on a
    // hidden page (`mailId` names the record).
    void refresh(int operation, int64_t mailId = 0);
    void close();

    // The rows the list shows, the "more" row (id 0) last when it stands.
    int rowCount() const { return static_cast<int>(rows_.size()) + (more_ ? 1 : 0); }
    // The mail id of row `index`; 0 for the "more" row and past the end.
    int64_t rowId(int index) const;
    // The row of a mail, or -1.
    int rowOf(int64_t mailId) const;

    // Row changes from answers, after the store changed; these work on a hidden page too.
    // Takes the rows of these mails out in one pass, however many.
    void removeMails(const std::vector<int64_t>& mailIds);
    void signRead(int64_t mailId) { rebindRow(mailId); }
    void showSaved(int64_t mailId) { rebindRow(mailId); }
    // Binds the mail's row again from its record, when that row is built.
    void rebindRow(int64_t mailId);
    // The built row showing a mail, or nullptr (not in the list, or scrolled out of view).
    engine::Widget* findRow(int64_t mailId) const;

    // Selection, kept by mail id: a row scrolled out and back shows its mark again.
    void toggleRow(engine::Node* row);
    void selectAll();
    void clearSelect();
    void showOptPanel();
    bool isSelected(int64_t mailId) const { return selected_.count(mailId) > 0; }
    int selectionCount() const { return static_cast<int>(selected_.size()); }
    // The ids of the selected rows, top row first.
    std::vector<int64_t> selectedIds() const;
    // Sends DELETE_MAIL_REQ or MARK_MAIL_READED_REQ for the selected rows and clears the
    // selection at once; the rows change when the answer comes.
    void sendSelected(int command);

  private:
    struct Row {
        int64_t id = 0;
        int kind = 0;
        float height = 0;
        const qorex::stMailRecord* record = nullptr;  // the record measured, only compared
    };
    void setUp(engine::Widget* page);
    // Gives the list its row source on first use (or after the page was built anew).
    bool bindList();
    void bindRowAt(engine::Widget& row, int index);
    // Adds the record's row in its place (highest id first) unless it has one or no kind.
    void addRow(qorex::stMailRecord& record);
    // The "more" row and the empty panel follow the rows; the list shows them.
    void showRows();
    void markShownRows();

    ListPageConfig config_;
    std::vector<Row> rows_;  // the mail rows, highest id first
    bool more_ = false;      // the "more" row closes the list
    std::unordered_set<int64_t> selected_;
    std::vector<std::shared_ptr<engine::Widget>> models_;  // by kind, the "more" row's last
    std::weak_ptr<engine::Node> boundList_;
};

// What every inbox, combat and saved row shares: the select handler and mark, the stars (none
// in the saved box), the open button's category, id and kind, and the read look: backgrounds
// faded and `darkTags`/`lightTags` texts in the read colours when read, else as the template.
void BindMailRow(ListPage& owner, engine::Widget& row, const engine::Widget& model,
                 qorex::stMailRecord& record, int openTag, bool savedBox,
                 std::function<void(int64_t id, bool save)> onStar,
                 std::function<void(engine::Widget* open)> onOpen, const std::vector<int>& darkTags,
                 const std::vector<int>& lightTags);

// "(abbr)name" with `gap` after the parenthesis, or the name alone without an abbreviation.
std::string PlayerName(const std::string& abbr, const std::string& name, bool gap);
// A template text (a text key) with its "[pN]" placeholders taken from the parameters in turn.
std::string TemplateText(const std::string& key, const qorex::stStringArray& params);
// The mail time as the pages show it.
std::string MailTimeText(int64_t createTimeMs);

}  // namespace mail
