// The native mail container and mail records.
#include "qorex/CMailInfo.h"

#include <algorithm>
#include <unordered_set>

namespace qorex {

// The result is a reference, so the fallback text is a static that outlives the call. A negative
// index gets it too.
const std::string& stStringArray::GetArrayValue(int index) const {
    static const std::string empty;
    return index >= 0 && index < GetArraySize() ? values_[static_cast<size_t>(index)] : empty;
}

// Reading through this non-const overload fills in an empty fighter. The const overload creates
// nothing and returns null until then, so use that one to ask whether the report has an attacker.
stMailRecord* stMailRecord::GetAttacker() {
    if (!attacker_) attacker_ = create();
    return attacker_.get();
}

stMailRecord* stMailRecord::GetDefender() {
    if (!defender_) defender_ = create();
    return defender_.get();
}

// Rebuilds the list from copies that carry only "ArmyType" and "ArmyCount"; any other key of an
// entry is gone after the sort. The copies are complete before the list is cleared.
void stMailRecord::sortTroops(QXPropertyList& list) {
    std::vector<std::unique_ptr<QXProperty>> entries;
    for (int i = 0; i < list.Count(); ++i) {
        auto copy = std::make_unique<QXProperty>();
        const QXProperty* e = list.At(i);
        copy->SetInt("ArmyType", e->GetInt("ArmyType"));
        copy->SetInt("ArmyCount", e->GetInt("ArmyCount"));
        entries.push_back(std::move(copy));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        const int ta = a->GetInt("ArmyType"), tb = b->GetInt("ArmyType");
        // When exactly one of the two is the total, a goes first only if b is the total. Types 0,
        // 3, 1 come out as 1, 3, 0; two entries of the same type keep their order.
        if ((ta == 0) != (tb == 0)) return tb == 0;
        return ta < tb;
    });
    list.Clear();
    for (auto& e : entries) list.Add(std::move(e));
}

// Looks up with find, so asking about a category that was never filled does not create an empty
// box for it.
const stMailInfo::Box* stMailInfo::box(int category) const {
    auto it = boxes_.find(category);
    return it == boxes_.end() ? nullptr : &it->second;
}

int stMailInfo::GetMailLenByType(int category) const {
    const Box* b = box(category);
    return b ? static_cast<int>(b->records.size()) : 0;
}

stMailRecord* stMailInfo::GetMailByIndex(int index, int category) const {
    const Box* b = box(category);
    if (!b || index < 0 || index >= static_cast<int>(b->records.size())) return nullptr;
    return b->records[static_cast<size_t>(index)].get();
}

// Answers from the id index without scanning the records. The box keeps ownership: the pointer is
// good until that mail is replaced, trimmed, removed or cleared.
stMailRecord* stMailInfo::GetMailByID(int64_t mailId, int category) const {
    const Box* b = box(category);
    if (!b) return nullptr;
    auto it = b->byId.find(mailId);
    return it == b->byId.end() ? nullptr : it->second;
}

// Takes the record at the back, which is the oldest only while the category is kept highest id
// first. After plain AddMailByType calls, SortMailByType has to run before this means anything.
int64_t stMailInfo::GetLastMailIDByType(int category) const {
    const Box* b = box(category);
    if (!b || b->records.empty()) return 0;
    return b->records.back()->GetSubParam()->GetInt64("MailID");
}

stMailRecord* stMailInfo::AddMailByType(std::unique_ptr<stMailRecord> record, int category) {
    if (!record) return nullptr;
    record->GetSubParam()->SetInt("SubType", category);
    const int64_t id = record->GetSubParam()->GetInt64("MailID");
    Box& b = boxes_[category];
    // The raw pointer is taken now because record is null once it has been moved into the box, and
    // the index needs it afterwards.
    stMailRecord* kept = record.get();
    auto held = b.byId.find(id);
    if (held != b.byId.end()) {
        // The new record takes over the old one's slot, so the order and the length stay as they
        // were. The old record is destroyed here, and pointers to it end with it.
        for (auto& r : b.records)
            if (r.get() == held->second) r = std::move(record);
    } else {
        b.records.push_back(std::move(record));
    }
    b.byId[id] = kept;
    return kept;
}

// Only the order of the owning pointers changes. The records stay where they are in memory, so the
// id index needs no update.
void stMailInfo::SortMailByType(int category) {
    auto it = boxes_.find(category);
    if (it == boxes_.end()) return;
    std::stable_sort(
        it->second.records.begin(), it->second.records.end(), [](const auto& a, const auto& b) {
            return a->GetSubParam()->GetInt64("MailID") > b->GetSubParam()->GetInt64("MailID");
        });
}

// Needs the category sorted highest id first already, since the place is found by binary search.
// With ids 9, 7, 4 and a cap of 3, inserting 8 gives 9, 8, 7, drops 4 and returns 1.
int stMailInfo::InsertMailByType(std::unique_ptr<stMailRecord> record, int category, size_t cap) {
    if (!record) return 0;
    const int64_t id = record->GetSubParam()->GetInt64("MailID");
    Box& b = boxes_[category];
    // A replacement does not lengthen the category, so this path skips the trim and reports
    // nothing dropped.
    if (b.byId.count(id)) {
        AddMailByType(std::move(record), category);
        return 0;
    }
    record->GetSubParam()->SetInt("SubType", category);
    // Finds the first record whose id is lower than the new one; the new record goes in front of
    // it, or at the end if there is none.
    const auto at = std::upper_bound(
        b.records.begin(), b.records.end(), id,
        [](int64_t newId, const auto& r) { return newId > r->GetSubParam()->GetInt64("MailID"); });
    b.byId[id] = record.get();
    b.records.insert(at, std::move(record));
    return cap > 0 ? TrimMailByType(category, cap) : 0;
}

// A cap of 0 empties the category here, whereas InsertMailByType takes 0 as no cap and does not
// call this.
int stMailInfo::TrimMailByType(int category, size_t cap) {
    auto it = boxes_.find(category);
    if (it == boxes_.end()) return 0;
    Box& b = it->second;
    int dropped = 0;
    while (b.records.size() > cap) {
        // The id is read from the record itself, so the index entry must go before pop_back
        // destroys the record.
        b.byId.erase(b.records.back()->GetSubParam()->GetInt64("MailID"));
        b.records.pop_back();
        ++dropped;
    }
    return dropped;
}

void stMailInfo::RemoveMailByType(int64_t mailId, int category) {
    auto it = boxes_.find(category);
    if (it == boxes_.end()) return;
    Box& b = it->second;
    auto held = b.byId.find(mailId);
    if (held == b.byId.end()) return;
    // The pointer is copied out first because erasing the index entry invalidates held.
    stMailRecord* gone = held->second;
    b.byId.erase(held);
    b.records.erase(std::remove_if(b.records.begin(), b.records.end(),
                                   [gone](const auto& r) { return r.get() == gone; }),
                    b.records.end());
}

void stMailInfo::RemoveMailsByType(const std::vector<int64_t>& mailIds, int category) {
    auto it = boxes_.find(category);
    if (it == boxes_.end()) return;
    Box& b = it->second;
    std::unordered_set<const stMailRecord*> gone;
    for (int64_t id : mailIds) {
        auto held = b.byId.find(id);
        // An unknown id is skipped, and so is an id listed twice, since its index entry went the
        // first time.
        if (held == b.byId.end()) continue;
        gone.insert(held->second);
        b.byId.erase(held);
    }
    if (gone.empty()) return;
    std::erase_if(b.records, [&gone](const auto& r) { return gone.count(r.get()) > 0; });
}

stMailRecord* stMailInfo::GetMailDetailInfo(int64_t mailId) {
    auto it = details_.find(mailId);
    if (it == details_.end()) return nullptr;
    // Reading counts as use: the id moves to the recent end. splice relinks the list node without
    // invalidating iterators, so the stored age stays correct.
    ages_.splice(ages_.end(), ages_, it->second.age);
    return it->second.record.get();
}

void stMailInfo::AddMailDetailInfo(int64_t mailId, std::unique_ptr<stMailRecord> record) {
    if (!record) return;
    auto it = details_.find(mailId);
    if (it != details_.end()) {
        it->second.record = std::move(record);
        ages_.splice(ages_.end(), ages_, it->second.age);
        return;
    }
    // The id goes into the list first, so that the iterator just before the end is its own node.
    ages_.push_back(mailId);
    details_.emplace(mailId, Detail{std::move(record), std::prev(ages_.end())});
    // The new id sits at the back, so the 301st record pushes out the one at the front and not
    // itself. The map entry is erased while the front id can still be read.
    while (details_.size() > kMailDetailCacheCap) {
        details_.erase(ages_.front());
        ages_.pop_front();
    }
}

void stMailInfo::RemoveMailDetailInfo(int64_t mailId) {
    auto it = details_.find(mailId);
    if (it == details_.end()) return;
    ages_.erase(it->second.age);
    details_.erase(it);
}

// Reads the count last given to UpdateMailUnreadCnt; it is not derived from the records held, and
// adding or removing mail leaves it alone.
int stMailInfo::GetMailUnreadCnt(int category) const {
    auto it = unread_.find(category);
    return it == unread_.end() ? 0 : it->second;
}

}  // namespace qorex
