// The mechanics every mail list page shares: rows tied to mail ids (the "more" row carries 0),
// the create, new-in, more and insert placements in store order, the "more" row and empty-panel
// rules, selection with its option bar, and the requests on the selected rows. Each list page
// module keeps one of these in its state and gives it its page name, tags and row painter.
#pragma once

#include "qorex/CMailInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Layout;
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

// Draws one row for a record into the list at `position` (negative appends).
using RowBuilder = std::function<void(engine::ListView* list, const engine::Layout* rowTemplate,
                                      qorex::stMailRecord* record, int position)>;

struct ListPageConfig {
    std::string page;         // the layout name, "UI/Mail_Inbox_List"
    int category = 0;         // the store category the rows come from
    std::string titleKey;     // the page title's text key
    int moreTemplateTag = 0;  // the "more" row template
    int emptyPanelTag = 0;    // the empty-list panel
    float rowMargin = 17;
    bool optionBar = true;  // selection, mark-read and delete
    bool markRead = true;   // the option bar offers mark-read
    // Whether the show maximum ends the "more" row. The saved box's page size equals its show
    // maximum, so capping there would leave every mail past its first page out of reach.
    bool capRows = true;
    RowBuilder buildRow;
    // Runs after the page is shown (open and close both), e.g. to clear the category's unread
    // count for lists whose mails are shown whole.
    std::function<void()> onOpen, onClose;
};

class ListPage {
  public:
    explicit ListPage(ListPageConfig config) : config_(std::move(config)) {}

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

    // Row changes from answers; these work on a hidden page too.
    void removeMail(int64_t mailId);
    void signRead(int64_t mailId);
    void showSaved(int64_t mailId, bool saved);
    engine::Widget* findRow(int64_t mailId) const;
    // Notes the row of a mail for findRow (a lookup, not a walk of the rows).
    void noteRow(int64_t mailId, const std::shared_ptr<engine::Widget>& row);

    // Selection.
    void toggleRow(engine::Node* row);
    void selectAll();
    void clearSelect();
    void showOptPanel();
    int selectionCount() const { return selection_; }
    // The ids of the selected rows, top row first.
    std::vector<int64_t> selectedIds() const;
    // Sends DELETE_MAIL_REQ or MARK_MAIL_READED_REQ for the selected rows and clears the
    // selection at once; the rows change when the answer comes.
    void sendSelected(int command);

    // The read look of a row: backgrounds faded, texts in the read colours.
    std::vector<int> darkTextTags, lightTextTags;

  private:
    void setUp(engine::Widget* page);
    void placeMoreRow();
    void updateEmpty();

    ListPageConfig config_;
    int selection_ = 0;
    std::unordered_map<int64_t, std::weak_ptr<engine::Widget>> rowById_;
};

// What every row builder shares: the clone tied to its mail id, the select handler, the stars,
// the open button's category, id and kind, the read look, the placement and the saved switch.
struct RowParts {
    engine::Layout* row = nullptr;
    engine::Widget* open = nullptr;
};
RowParts BuildMailRow(ListPage& owner, engine::ListView* list, const engine::Layout* rowTemplate,
                      qorex::stMailRecord* record, int position, int openTag, bool savedBox,
                      std::function<void(engine::Node* row)> onSelect,
                      std::function<void(int64_t id, bool save)> onStar,
                      std::function<void(engine::Widget* open)> onOpen);
void GreyRow(engine::Node* row, const std::vector<int>& darkTags,
             const std::vector<int>& lightTags);

// "(abbr)name" with `gap` after the parenthesis, or the name alone without an abbreviation.
std::string PlayerName(const std::string& abbr, const std::string& name, bool gap);
// A template text (a text key) with its "[pN]" placeholders taken from the parameters in turn.
std::string TemplateText(const std::string& key, const qorex::stStringArray& params);
// The mail time as the pages show it.
std::string MailTimeText(int64_t createTimeMs);

}  // namespace mail
