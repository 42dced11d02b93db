// The mechanics every mail list page shares.
#include "game/ui/mail/MailListPage.h"

#include "CProto1.pb.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CUIManger.h"
#include "qorex/UIConstants.h"

#include <algorithm>

namespace mail {
namespace {

// The id doubles as the sort key of the rows, and addRow takes 0 as a record without an id.
int64_t mailListPageIdOf(const qorex::stMailRecord& record) {
    return record.GetSubParam()->GetInt64("MailID");
}

// A template of the page as a row model: a copy, shown.
std::shared_ptr<engine::Widget> mailListPageModel(engine::Widget* page, int tag) {
    const auto* tmpl = dynamic_cast<const engine::Layout*>(UI_GetNode(page, tag));
    std::shared_ptr<engine::Layout> model = UI_GetCloneLayout(tmpl);
    // setUp hides the templates on the page, so a copy has to be made visible again before rows
    // are built from it.
    if (model) model->setVisible(true);
    return model;
}

}  // namespace

ListPage::~ListPage() {
    // The row source's callbacks hold `this`, so they are taken off a list that outlives this
    // object. An expired pointer means the list went first.
    if (std::shared_ptr<engine::Node> node = boundList_.lock())
        if (auto* l = dynamic_cast<engine::ListView*>(node.get()))
            l->setRowSource({}, nullptr, nullptr);
}

engine::Widget* ListPage::page() const {
    // Looked up by name on each call and not cached, so a page destroyed elsewhere gives nullptr
    // and no dangling pointer.
    return UI_GetPageLayerByName(config_.page);
}

engine::ListView* ListPage::list() const {
    return UI_GetListView(page(), kMailListView);
}

bool ListPage::shown() const {
    const engine::Widget* p = page();
    return p && p->isVisible();
}

// Runs once for each page created. The handlers set here capture `this` and stay on the page while
// it is hidden and shown again.
void ListPage::setUp(engine::Widget* p) {
    UI_SetTextByTag(p, kMailListTitle, GetGameTextChar(config_.titleKey));
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kMailListBackPanel), kMailListBack), [this] { close(); });
    if (engine::ListView* l = UI_GetListView(p, kMailListView))
        l->setItemsMargin(config_.rowMargin);
    // The templates are only copied from, so they are hidden to keep them from standing on the
    // page as stray rows.
    for (int tag : config_.rowTemplateTags)
        if (engine::Node* t = UI_GetNode(p, tag)) t->setVisible(false);
    if (engine::Node* t = UI_GetNode(p, config_.moreTemplateTag)) t->setVisible(false);
    UI_SetTextByTag(UI_GetNode(p, config_.emptyPanelTag), kMailListEmptyText,
                    GetGameTextChar("LC_MAIL_Mail_Nomail"));
    engine::Node* bar = UI_GetNode(p, kMailListOptionBar);
    if (!bar) return;
    bar->setVisible(false);
    UI_SetTextByTag(bar, kMailListSelAllLabel, GetGameTextChar("LC_MAIL_Mail_button7"));
    UI_SetTextByTag(bar, kMailListSignReadLabel, GetGameTextChar("LC_MAIL_Mail_button6"));
    UI_SetTextByTag(bar, kMailListDeleteLabel, GetGameTextChar("LC_MAIL_Mail_button2"));
    UI_OnRelease(UI_GetNode(bar, kMailListSelAll), [this] { selectAll(); });
    UI_OnRelease(UI_GetNode(bar, kMailListSignRead),
                 [this] { sendSelected(MARK_MAIL_READED_REQ); });
    UI_OnRelease(UI_GetNode(bar, kMailListDelete), [this] { sendSelected(DELETE_MAIL_REQ); });
    if (!config_.markRead) UI_SetVisibleByTag(bar, kMailListSignRead, false);
}

bool ListPage::bindList() {
    engine::ListView* l = list();
    if (!l) return false;
    // Having a row source is not enough: it may have been set by another ListPage, whose callbacks
    // point to that object. Only a list bound by this one keeps its rows.
    if (l->hasRowSource() && boundList_.lock().get() == l) return true;
    // A list built anew (or one this state did not bind) starts from no rows.
    rows_.clear();
    more_ = false;
    selected_.clear();
    models_.clear();
    engine::Widget* p = page();
    for (int tag : config_.rowTemplateTags) models_.push_back(mailListPageModel(p, tag));
    // The "more" model goes last, so its index equals the number of mail kinds. With one row
    // template there are two models, and `moreKind` is 1.
    models_.push_back(mailListPageModel(p, config_.moreTemplateTag));
    // With a template missing nothing is bound, and the next refresh tries again from the start.
    if (std::any_of(models_.begin(), models_.end(), [](const auto& m) { return !m; })) {
        models_.clear();
        return false;
    }
    const int moreKind = static_cast<int>(models_.size()) - 1;
    // The callbacks read `rows_` at the time of the call, so later changes to the rows need only a
    // new row count. An index past the mail rows stands for the "more" row.
    l->setRowSource(
        models_,
        [this, moreKind](int index) {
            return index < static_cast<int>(rows_.size()) ? rows_[static_cast<size_t>(index)].kind
                                                          : moreKind;
        },
        [this](engine::Widget& row, int index) { bindRowAt(row, index); },
        [this, moreKind](int index) {
            return index < static_cast<int>(rows_.size())
                       ? rows_[static_cast<size_t>(index)].height
                       : models_[static_cast<size_t>(moreKind)]->getContentSize().height;
        });
    boundList_ = l->weak_from_this();
    return true;
}

void ListPage::bindRowAt(engine::Widget& row, int index) {
    if (index >= static_cast<int>(rows_.size())) {
        // The "more" row.
        row.setUserInt64(0);
        UI_SetTextByTag(&row, kMailListMoreLabel, GetGameTextChar("LC_COMMON_Get_More"));
        if (engine::Node* button = UI_GetNode(&row, kMailListMoreButton)) {
            button->setUserInt(config_.category);
            UI_OnRelease(button, [](engine::Widget* w) { Mail_Main_List_EventGetMoreMail(w); });
        }
        return;
    }
    const Row& r = rows_[static_cast<size_t>(index)];
    // The id on the widget is how findRow, toggleRow and markShownRows get from a built row back
    // to its mail.
    row.setUserInt64(r.id);
    qorex::stMailInfo* store = Mail_GetMailInfo();
    // Fetched by id and not through `r.record`, which may point to a record the store has since
    // replaced or dropped.
    qorex::stMailRecord* record = store ? store->GetMailByID(r.id, config_.category) : nullptr;
    // A record gone from the store without its row (its removal is on its way) shows nothing.
    row.setVisible(record != nullptr);
    if (record && config_.bindRow)
        config_.bindRow(*this, row, *models_[static_cast<size_t>(r.kind)], *record);
}

void ListPage::open() {
    engine::Widget* p = page();
    const bool created = !p;
    if (created)
        p = UI_CreatePageLayerByFileName(config_.page, qorex::EUIOpenAction_None, qorex::enZorderUI,
                                         true);
    if (!p) return;
    p->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(config_.page);
    // The page must be visible before the refresh below, because refresh ignores create and new-in
    // on a hidden page.
    p->setVisible(true);
    if (created) setUp(p);
    // A new page has no rows and takes everything the store holds. One opened before keeps its
    // rows and only gains what arrived since.
    refresh(created ? g_Mail_Main_List_optCreate : g_Mail_Main_List_optNewIn);
    showOptPanel();
    if (config_.onOpen) config_.onOpen();
}

int64_t ListPage::rowId(int index) const {
    return index >= 0 && index < static_cast<int>(rows_.size())
               ? rows_[static_cast<size_t>(index)].id
               : 0;
}

int ListPage::rowOf(int64_t mailId) const {
    // Rows stand highest id first.
    const auto it = std::lower_bound(rows_.begin(), rows_.end(), mailId,
                                     [](const Row& r, int64_t id) { return r.id > id; });
    return it != rows_.end() && it->id == mailId ? static_cast<int>(it - rows_.begin()) : -1;
}

void ListPage::addRow(qorex::stMailRecord& record) {
    const int64_t id = mailListPageIdOf(record);
    if (id == 0) return;
    const int kind = config_.kindOf ? config_.kindOf(record) : 0;
    // A negative kind means the list shows no row for this record. The upper bound keeps `models_`
    // from being indexed at the "more" model or beyond.
    if (kind < 0 || kind >= static_cast<int>(config_.rowTemplateTags.size())) return;
    // Finds the first row whose id is not higher. With ids 9, 7, 4 a new 8 goes in before the 7,
    // so the order holds whichever way refresh walks the store.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), id,
                                     [](const Row& r, int64_t v) { return r.id > v; });
    // A mail fetched again keeps its row, measured again when its record was replaced.
    const bool held = at != rows_.end() && at->id == id;
    // The same record object means the stored kind and height still hold, which saves measuring it
    // again.
    if (held && at->record == &record) return;
    const engine::Widget& model = *models_[static_cast<size_t>(kind)];
    // Measured here and not when the row is bound, since the list asks for the heights of rows it
    // has not built.
    const float height =
        config_.heightOf ? config_.heightOf(*this, model, record) : model.getContentSize().height;
    if (held)
        *at = Row{id, kind, height, &record};
    else
        rows_.insert(at, Row{id, kind, height, &record});
}

void ListPage::refresh(int operation, int64_t mailId) {
    // Only the insert code gets through to a hidden page. The other codes are dropped there, and
    // the new-in refresh in open() catches up.
    if (!page() || (!shown() && operation != g_Mail_Main_List_optInsert)) return;
    qorex::stMailInfo* store = Mail_GetMailInfo();
    if (!store || !config_.bindRow || !bindList()) return;
    const int c = config_.category;
    const int held = store->GetMailLenByType(c);
    // Taken after bindList, which empties the rows when the list was built anew. 0 then means
    // there is no last row to compare with.
    const int64_t lastId = rows_.empty() ? 0 : rows_.back().id;
    if (operation == g_Mail_Main_List_optCreate) {
        for (int i = 0; i < held; ++i) addRow(*store->GetMailByIndex(i, c));
    } else if (operation == g_Mail_Main_List_optNewIn) {
        // The rows are the newest mails in store order, so every record newer than the last row
        // that has no row yet goes in at its place; one that arrived older than the top row is
        // not lost. Records older than the last row wait for "more".
        for (int i = 0; i < held; ++i) {
            qorex::stMailRecord* r = store->GetMailByIndex(i, c);
            // With rows 9 and 7 and a store of 10, 9, 8, 7, 5, this adds 10 and 8, passes over the
            // two that have rows and stops at 5. With no rows yet, nothing stops it.
            if (lastId != 0 && mailListPageIdOf(*r) < lastId) break;
            addRow(*r);
        }
    } else if (operation == g_Mail_Main_List_optMore) {
        // Walks up from the oldest record to the last row. With a last row of 7 and older records
        // 5 and 3, it adds 3, then 5, and stops at 7. addRow puts them in order.
        for (int i = held - 1; i >= 0; --i) {
            qorex::stMailRecord* r = store->GetMailByIndex(i, c);
            if (mailListPageIdOf(*r) == lastId) break;
            addRow(*r);
        }
    } else if (operation == g_Mail_Main_List_optInsert) {
        if (qorex::stMailRecord* r = store->GetMailByID(mailId, c)) addRow(*r);
    }
    // The store keeps a bounded number of a category's newest mails: the rows of those it let
    // go (the oldest, last in the list) leave too, and "more" pages them in again.
    while (!rows_.empty() && !store->GetMailByID(rows_.back().id, c)) {
        // The selection goes with the row, or the option bar would stay up for a mail that is no
        // longer listed.
        selected_.erase(rows_.back().id);
        rows_.pop_back();
    }
    // The rows with the "more" row counted stay below the list's limit.
    const int mails = static_cast<int>(rows_.size());
    const int limit = config_.capRows ? Mail_Main_List_GetShowMax(c) : Mail_Main_List_GetKeptMax(c);
    // The 1 is the "more" row itself. With a limit of 100 it stands at 98 mails (99 < 100) and is
    // gone at 99.
    more_ = mails > 0 && Mail_Main_List_GetHasMore(c) && mails + 1 < limit;
    showRows();
}

void ListPage::showRows() {
    // Removing mails can empty the list without a refresh, and a "more" row must not stand alone
    // beside the empty panel.
    if (rows_.empty()) more_ = false;
    if (engine::ListView* l = list(); l && l->hasRowSource()) l->setRowCount(rowCount());
    UI_SetVisibleByTag(page(), config_.emptyPanelTag, rows_.empty());
}

void ListPage::close() {
    engine::Widget* p = page();
    if (!p) return;
    // The page is only hidden. Its rows and handlers stay, so the next open() finds it and tops it
    // up.
    p->setVisible(false);
    clearSelect();
    if (config_.onClose) config_.onClose();
    Script_gc();
}

engine::Widget* ListPage::findRow(int64_t mailId) const {
    const int index = rowOf(mailId);
    engine::ListView* l = list();
    if (index < 0 || !l || !l->hasRowSource()) return nullptr;
    engine::Widget* row = l->getRowWidget(index);
    // The id is checked because a built widget may still carry another mail from before the rows
    // changed.
    return row && row->getUserInt64() == mailId ? row : nullptr;
}

void ListPage::rebindRow(int64_t mailId) {
    if (engine::Widget* row = findRow(mailId)) bindRowAt(*row, rowOf(mailId));
}

void ListPage::removeMails(const std::vector<int64_t>& mailIds) {
    // A set lets one pass over the rows test each id quickly, however many mails are removed.
    const std::unordered_set<int64_t> gone(mailIds.begin(), mailIds.end());
    for (int64_t id : mailIds) selected_.erase(id);
    // When no row matched, the list and the option bar are left as they are.
    if (std::erase_if(rows_, [&gone](const Row& r) { return gone.count(r.id) > 0; }) == 0) return;
    showRows();
    // The removed mails may have been the whole selection, in which case the bar has to go.
    showOptPanel();
}

void ListPage::markShownRows() {
    engine::ListView* l = list();
    if (!l || !l->hasRowSource()) return;
    // Only the built rows are visited. The others get their mark from BindMailRow when they scroll
    // into view. The "more" row has id 0 and is skipped.
    for (const auto& item : l->getItems())
        if (const int64_t id = item->getUserInt64(); id != 0)
            UI_SetVisibleByTag(item.get(), kMailRowMark, isSelected(id));
}

void ListPage::toggleRow(engine::Node* row) {
    const int64_t id = row ? row->getUserInt64() : 0;
    engine::Node* mark = UI_GetNode(row, kMailRowMark);
    if (id == 0 || !mark) return;
    // erase returns 0 when the id was not selected, and only then is it inserted, so one line
    // switches either way.
    if (!selected_.erase(id)) selected_.insert(id);
    mark->setVisible(isSelected(id));
    showOptPanel();
}

void ListPage::selectAll() {
    bool selectedSome = false;
    // Notes whether any row was newly added. With two of three rows selected, the first press adds
    // the third and the next finds nothing to add, so it clears the selection.
    for (const Row& r : rows_) selectedSome |= selected_.insert(r.id).second;
    if (!selectedSome) clearSelect();
    markShownRows();
    showOptPanel();
}

void ListPage::clearSelect() {
    selected_.clear();
    markShownRows();
    // Hides the bar directly, since showOptPanel does nothing on a hidden page and close() hides
    // the page before it clears.
    UI_SetVisibleByTag(page(), kMailListOptionBar, false);
}

void ListPage::showOptPanel() {
    if (!shown()) return;
    UI_SetVisibleByTag(page(), kMailListOptionBar, !selected_.empty());
}

std::vector<int64_t> ListPage::selectedIds() const {
    std::vector<int64_t> ids;
    ids.reserve(selected_.size());
    // Goes through the rows and not the set, because the set has no order and the ids are promised
    // top row first.
    for (const Row& r : rows_)
        if (isSelected(r.id)) ids.push_back(r.id);
    return ids;
}

void ListPage::sendSelected(int command) {
    if (!page()) return;
    protocol::MailReqInfo req;
    req.set_operatetype(0);
    for (int64_t id : selectedIds()) req.add_idlist(id);
    req.set_subtype(config_.category);
    Packet_Full(command, req);
    // The ids are already in the request by now. Clearing earlier would send an empty list.
    clearSelect();
}

namespace {

// A row's read look: faded backgrounds and grey texts when read, the template's look when not.
void mailListPageReadLook(engine::Widget& row, const engine::Widget& model, bool read,
                          const std::vector<int>& darkTags, const std::vector<int>& lightTags) {
    const struct {
        int tag;
        uint8_t readOpacity;
    } backs[] = {{kMailRowBack, static_cast<uint8_t>(255 * 6 / 10)},
                 {kMailRowTitleBack, static_cast<uint8_t>(255 / 2)}};
    for (const auto& b : backs) {
        auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(&row, b.tag));
        const auto* was = dynamic_cast<const engine::Widget*>(UI_GetNode(&model, b.tag));
        // Row kinds differ in their parts, so a background missing from the row or its template is
        // passed over.
        if (!back || !was) continue;
        // Both branches set a value, because a reused row may still carry the read look of another
        // mail. Unread parts return to what the template has.
        back->setGray(read || was->isGray());
        back->setOpacity(read ? b.readOpacity : was->getOpacity());
    }
    const auto colour = [&](const std::vector<int>& tags, engine::Color4B readColour) {
        for (int tag : tags) {
            engine::Text* t = UI_GetText(&row, tag);
            const engine::Text* was = UI_GetText(&model, tag);
            if (t && was) t->setTextColor(read ? readColour : was->getTextColor());
        }
    };
    colour(darkTags, {117, 111, 106, 255});
    colour(lightTags, {139, 137, 134, 255});
}

}  // namespace

void BindMailRow(ListPage& owner, engine::Widget& row, const engine::Widget& model,
                 qorex::stMailRecord& record, int openTag, bool savedBox,
                 std::function<void(int64_t id, bool save)> onStar,
                 std::function<void(engine::Widget* open)> onOpen, const std::vector<int>& darkTags,
                 const std::vector<int>& lightTags) {
    const qorex::QXProperty* b = record.GetSubParam();
    const int64_t id = b->GetInt64("MailID");
    engine::Widget* raw = &row;
    // The handlers hold the id by value and are set again at each bind, so a reused row acts on
    // the mail it shows now.
    UI_OnRelease(UI_GetNode(raw, kMailRowSave), [onStar, id] { onStar(id, true); });
    UI_OnRelease(UI_GetNode(raw, kMailRowUnsave), [onStar, id] { onStar(id, false); });
    // toggleRow reads the id from the row when it is pressed, so the row must already carry it.
    // bindRowAt sets it before calling the binder.
    UI_OnRelease(UI_GetNode(raw, kMailRowSelect), [&owner, raw] { owner.toggleRow(raw); });
    if (auto* open = dynamic_cast<engine::Widget*>(UI_GetNode(raw, openTag))) {
        // The open handler receives only the widget, so the mail's category, id and kind travel on
        // it. The kind is stored as decimal text in the name.
        open->setUserInt(b->GetInt("SubType"));
        open->setUserInt64(id);
        open->setName(std::to_string(b->GetInt("MailType")));
        UI_OnRelease(open, [onOpen](engine::Widget* w) { onOpen(w); });
    }
    UI_SetVisibleByTag(raw, kMailRowMark, owner.isSelected(id));
    const bool saved = b->GetBoolean("Saved");
    // Outside the saved box exactly one star shows: save for an unsaved mail, unsave for a saved
    // one.
    UI_SetVisibleByTag(raw, kMailRowSave, !savedBox && !saved);
    UI_SetVisibleByTag(raw, kMailRowUnsave, !savedBox && saved);
    mailListPageReadLook(row, model, b->GetBoolean("Readed"), darkTags, lightTags);
}

std::string PlayerName(const std::string& abbr, const std::string& name, bool gap) {
    if (abbr.empty()) return name;
    // With abbreviation "AB" and name "Tom" this gives "(AB) Tom" with the gap and "(AB)Tom"
    // without.
    return "(" + abbr + (gap ? ") " : ")") + name;
}

std::string TemplateText(const std::string& key, const qorex::stStringArray& params) {
    std::string text = GetGameTextChar(key);
    for (int i = 0; i < params.GetArraySize(); ++i)
        text = GameTextStringReplace(text, TextValue(params.GetArrayValue(i)), i + 1);
    return text;
}

std::string MailTimeText(int64_t createTimeMs) {
    // The whole-number division drops the milliseconds, so 1999 ms counts as second 1.
    return GetFormatTimeYMDHMString(static_cast<double>(createTimeMs / 1000), "/");
}

}  // namespace mail
