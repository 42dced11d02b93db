// The mechanics every mail list page shares.
#include "game/ui/mail/MailListPage.h"

#include "CProto1.pb.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "game/Enum/Cmd.h"
#include "game/UISystem/UIManger.h"
#include "game/Util/Util.h"
#include "game/ui/mail/Mail_Main_List.h"
#include "qorex/CUIManger.h"
#include "qorex/UIConstants.h"

namespace mail {
namespace {

int64_t idOf(const engine::Node* row) {
    return row ? row->getUserInt64() : 0;
}

engine::Widget* rowAt(engine::ListView* list, int index) {
    return list ? list->getItem(index) : nullptr;
}

int rowCount(engine::ListView* list) {
    return list ? static_cast<int>(list->getItems().size()) : 0;
}

}  // namespace

engine::Widget* ListPage::page() const {
    return UI_GetPageLayerByName(config_.page);
}

engine::ListView* ListPage::list() const {
    return UI_GetListView(page(), kMailListView);
}

bool ListPage::shown() const {
    const engine::Widget* p = page();
    return p && p->isVisible();
}

void ListPage::setUp(engine::Widget* p) {
    UI_SetTextByTag(p, kMailListTitle, GetGameTextChar(config_.titleKey));
    UI_OnRelease(UI_GetNode(UI_GetNode(p, kMailListBackPanel), kMailListBack), [this] { close(); });
    if (engine::ListView* l = UI_GetListView(p, kMailListView))
        l->setItemsMargin(config_.rowMargin);
    if (engine::Node* t = UI_GetNode(p, kMailListRow)) t->setVisible(false);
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

void ListPage::open() {
    engine::Widget* p = page();
    const bool created = !p;
    if (created)
        p = UI_CreatePageLayerByFileName(config_.page, qorex::EUIOpenAction_None, qorex::enZorderUI,
                                         true);
    if (!p) return;
    p->addSubFlag(qorex::EUIWidgetFlag_HideMapLevel);
    if (qorex::CUIManger* ui = qorex::CUIManger::GetInstance()) ui->SetOnTop(config_.page);
    p->setVisible(true);
    if (created) setUp(p);
    refresh(created ? g_Mail_Main_List_optCreate : g_Mail_Main_List_optNewIn);
    showOptPanel();
    if (config_.onOpen) config_.onOpen();
}

void ListPage::refresh(int operation, int64_t mailId) {
    if (!page() || (!shown() && operation != g_Mail_Main_List_optInsert)) return;
    engine::ListView* l = list();
    const auto* tmpl = dynamic_cast<const engine::Layout*>(UI_GetNode(page(), kMailListRow));
    qorex::stMailInfo* store = Mail_GetMailInfo();
    if (!l || !tmpl || !store || !config_.buildRow) return;
    const int count = rowCount(l);
    int64_t lastId = count > 0 ? idOf(rowAt(l, count - 1)) : 0;
    const bool moreShown = count > 0 && lastId == 0;
    if (moreShown) lastId = count >= 2 ? idOf(rowAt(l, count - 2)) : 0;
    const int c = config_.category;
    const int held = store->GetMailLenByType(c);
    // Builds a row and notes it under its mail id; a builder puts it at `position` when that is
    // inside the list, else last.
    const auto build = [&](qorex::stMailRecord* r, int position) {
        const int before = rowCount(l);
        config_.buildRow(l, tmpl, r, position);
        if (!r || rowCount(l) != before + 1) return;
        const int at = position >= 0 && position <= before ? position : before;
        const auto& items = l->getItems();
        noteRow(r->GetSubParam()->GetInt64("MailID"),
                std::dynamic_pointer_cast<engine::Widget>(items[static_cast<size_t>(at)]));
    };
    if (operation == g_Mail_Main_List_optCreate) {
        for (int i = 0; i < held; ++i) build(store->GetMailByIndex(i, c), -1);
    } else if (operation == g_Mail_Main_List_optNewIn) {
        // The rows are the newest mails in store order, so a record newer than the last row
        // that has no row yet goes in at its store index; one that arrived older than the top
        // row is not lost. Records older than the last row wait for "more".
        for (int i = 0; i < held; ++i) {
            qorex::stMailRecord* r = store->GetMailByIndex(i, c);
            const int64_t id = r->GetSubParam()->GetInt64("MailID");
            if (lastId != 0 && id < lastId) break;
            if (!findRow(id)) build(r, i);
        }
    } else if (operation == g_Mail_Main_List_optMore) {
        const int at = moreShown ? count - 1 : count;
        for (int i = held - 1; i >= 0; --i) {
            qorex::stMailRecord* r = store->GetMailByIndex(i, c);
            const int64_t id = r->GetSubParam()->GetInt64("MailID");
            if (id == lastId) break;
            if (findRow(id)) continue;
            build(r, at);
        }
    } else if (operation == g_Mail_Main_List_optInsert) {
        qorex::stMailRecord* r = store->GetMailByID(mailId, c);
        if (r && !findRow(mailId)) {
            int at = -1;
            const int n = rowCount(l);
            for (int i = 0; i < n; ++i) {
                const int64_t rowId = idOf(rowAt(l, i));
                if (rowId == 0 || rowId < mailId) {
                    at = i;
                    break;
                }
            }
            build(r, at);
        }
    }
    // The store keeps a bounded number of a category's newest mails: the rows of those it let
    // go (the oldest, last in the list) leave too, and "more" pages them in again.
    for (int last = rowCount(l) - 1; last >= 0; --last) {
        const int64_t id = idOf(rowAt(l, last));
        if (id == 0) continue;
        if (store->GetMailByID(id, c)) break;
        removeMail(id);
    }
    placeMoreRow();
    updateEmpty();
}

void ListPage::placeMoreRow() {
    engine::ListView* l = list();
    if (!l) return;
    const int count = rowCount(l);
    const int c = config_.category;
    const bool lastIsMore = count > 0 && idOf(rowAt(l, count - 1)) == 0;
    if (Mail_Main_List_GetHasMore(c) &&
        (!config_.capRows || count < Mail_Main_List_GetShowMax(c))) {
        if (count == 0 || lastIsMore) return;
        const auto* tmpl =
            dynamic_cast<const engine::Layout*>(UI_GetNode(page(), config_.moreTemplateTag));
        std::shared_ptr<engine::Layout> more = UI_GetCloneLayout(tmpl);
        if (!more) return;
        more->setUserInt64(0);
        UI_SetTextByTag(more.get(), kMailListMoreLabel, GetGameTextChar("LC_COMMON_Get_More"));
        if (engine::Node* button = UI_GetNode(more.get(), kMailListMoreButton)) {
            button->setUserInt(c);
            UI_OnRelease(button, [](engine::Widget* w) { Mail_Main_List_EventGetMoreMail(w); });
        }
        l->pushBackCustomItem(more);
    } else if (lastIsMore) {
        l->removeLastItem();
    }
}

void ListPage::updateEmpty() {
    engine::ListView* l = list();
    const int count = rowCount(l);
    const bool empty = count == 0 || (count == 1 && idOf(rowAt(l, 0)) == 0);
    UI_SetVisibleByTag(page(), config_.emptyPanelTag, empty);
}

void ListPage::close() {
    engine::Widget* p = page();
    if (!p) return;
    p->setVisible(false);
    clearSelect();
    if (config_.onClose) config_.onClose();
    Script_gc();
}

engine::Widget* ListPage::findRow(int64_t mailId) const {
    engine::ListView* l = list();
    if (!l || mailId == 0) return nullptr;
    const auto it = rowById_.find(mailId);
    if (it == rowById_.end()) return nullptr;
    std::shared_ptr<engine::Widget> row = it->second.lock();
    // A row that left the list (the page was built anew) is no row of it.
    if (!row || row->getParent() != l->getInnerContainer() || row->getUserInt64() != mailId)
        return nullptr;
    return row.get();
}

void ListPage::noteRow(int64_t mailId, const std::shared_ptr<engine::Widget>& row) {
    if (mailId != 0) rowById_[mailId] = row;
}

void ListPage::removeMail(int64_t mailId) {
    engine::ListView* l = list();
    if (!l) return;
    if (engine::Widget* row = findRow(mailId)) {
        if (engine::Node* mark = UI_GetNode(row, kMailRowMark); mark && mark->isVisible())
            --selection_;
        l->removeItem(l->getIndex(row));
    }
    rowById_.erase(mailId);
    updateEmpty();
}

void ListPage::signRead(int64_t mailId) {
    GreyRow(findRow(mailId), darkTextTags, lightTextTags);
}

void ListPage::showSaved(int64_t mailId, bool saved) {
    engine::Widget* row = findRow(mailId);
    if (!row) return;
    UI_SetVisibleByTag(row, kMailRowSave, !saved);
    UI_SetVisibleByTag(row, kMailRowUnsave, saved);
}

void ListPage::toggleRow(engine::Node* row) {
    engine::Node* mark = UI_GetNode(row, kMailRowMark);
    if (!mark) return;
    mark->setVisible(!mark->isVisible());
    selection_ += mark->isVisible() ? 1 : -1;
    showOptPanel();
}

void ListPage::selectAll() {
    engine::ListView* l = list();
    if (!l) return;
    bool selectedSome = false;
    for (const auto& item : l->getItems()) {
        engine::Node* mark = UI_GetNode(item.get(), kMailRowMark);
        if (!mark || mark->isVisible()) continue;
        mark->setVisible(true);
        ++selection_;
        selectedSome = true;
    }
    if (!selectedSome) clearSelect();
    showOptPanel();
}

void ListPage::clearSelect() {
    if (engine::ListView* l = list())
        for (const auto& item : l->getItems()) UI_SetVisibleByTag(item.get(), kMailRowMark, false);
    selection_ = 0;
    UI_SetVisibleByTag(page(), kMailListOptionBar, false);
}

void ListPage::showOptPanel() {
    if (!shown()) return;
    UI_SetVisibleByTag(page(), kMailListOptionBar, selection_ > 0);
}

std::vector<int64_t> ListPage::selectedIds() const {
    std::vector<int64_t> ids;
    if (engine::ListView* l = list())
        for (const auto& item : l->getItems()) {
            engine::Node* mark = UI_GetNode(item.get(), kMailRowMark);
            if (mark && mark->isVisible()) ids.push_back(item->getUserInt64());
        }
    return ids;
}

void ListPage::sendSelected(int command) {
    if (!page()) return;
    protocol::MailReqInfo req;
    req.set_operatetype(0);
    for (int64_t id : selectedIds()) req.add_idlist(id);
    req.set_subtype(config_.category);
    Packet_Full(command, req);
    clearSelect();
}

void GreyRow(engine::Node* row, const std::vector<int>& darkTags,
             const std::vector<int>& lightTags) {
    if (!row) return;
    if (auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(row, kMailRowBack))) {
        back->setGray(true);
        back->setOpacity(static_cast<uint8_t>(255 * 6 / 10));
    }
    if (auto* back = dynamic_cast<engine::Widget*>(UI_GetNode(row, kMailRowTitleBack))) {
        back->setGray(true);
        back->setOpacity(static_cast<uint8_t>(255 / 2));
    }
    for (int tag : darkTags)
        if (engine::Text* t = UI_GetText(row, tag)) t->setTextColor({117, 111, 106, 255});
    for (int tag : lightTags)
        if (engine::Text* t = UI_GetText(row, tag)) t->setTextColor({139, 137, 134, 255});
}

RowParts BuildMailRow(ListPage& owner, engine::ListView* list, const engine::Layout* rowTemplate,
                      qorex::stMailRecord* record, int position, int openTag, bool savedBox,
                      std::function<void(engine::Node* row)> onSelect,
                      std::function<void(int64_t id, bool save)> onStar,
                      std::function<void(engine::Widget* open)> onOpen) {
    RowParts parts;
    std::shared_ptr<engine::Layout> row = UI_GetCloneLayout(rowTemplate);
    if (!list || !row || !record) return parts;
    const qorex::QXProperty* b = record->GetSubParam();
    const int64_t id = b->GetInt64("MailID");
    row->setUserInt64(id);
    row->setVisible(true);
    engine::Layout* raw = row.get();
    UI_OnRelease(UI_GetNode(raw, kMailRowSave), [onStar, id] { onStar(id, true); });
    UI_OnRelease(UI_GetNode(raw, kMailRowUnsave), [onStar, id] { onStar(id, false); });
    UI_OnRelease(UI_GetNode(raw, kMailRowSelect), [onSelect, raw] { onSelect(raw); });
    auto* open = dynamic_cast<engine::Widget*>(UI_GetNode(raw, openTag));
    if (open) {
        open->setUserInt(b->GetInt("SubType"));
        open->setUserInt64(id);
        open->setName(std::to_string(b->GetInt("MailType")));
        UI_OnRelease(open, [onOpen](engine::Widget* w) { onOpen(w); });
    }
    UI_SetVisibleByTag(raw, kMailRowMark, false);
    UI_SetVisibleByTag(raw, kMailRowSave, !b->GetBoolean("Saved"));
    UI_SetVisibleByTag(raw, kMailRowUnsave, b->GetBoolean("Saved"));
    if (b->GetBoolean("Readed")) GreyRow(raw, owner.darkTextTags, owner.lightTextTags);
    if (position >= 0 && position <= static_cast<int>(list->getItems().size()))
        list->insertCustomItem(row, position);
    else
        list->pushBackCustomItem(row);
    if (savedBox) {
        UI_SetVisibleByTag(raw, kMailRowSave, false);
        UI_SetVisibleByTag(raw, kMailRowUnsave, false);
    }
    parts.row = raw;
    parts.open = open;
    return parts;
}

std::string PlayerName(const std::string& abbr, const std::string& name, bool gap) {
    if (abbr.empty()) return name;
    return "(" + abbr + (gap ? ") " : ")") + name;
}

std::string TemplateText(const std::string& key, const qorex::stStringArray& params) {
    std::string text = GetGameTextChar(key);
    for (int i = 0; i < params.GetArraySize(); ++i)
        text = GameTextStringReplace(text, TextValue(params.GetArrayValue(i)), i + 1);
    return text;
}

std::string MailTimeText(int64_t createTimeMs) {
    return GetFormatTimeYMDHMString(static_cast<double>(createTimeMs / 1000), "/");
}

}  // namespace mail
