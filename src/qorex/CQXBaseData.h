// The generic native record: a property bag, plus lists of entry bags for records that carry
// lists (the troops of a training batch, the heroes of a march). Every record class of the core
// derives from it.
#pragma once

#include "qorex/QXProperty.h"

#include <memory>
#include <vector>

namespace qorex {

class CQXBaseData {
  public:
    CQXBaseData() = default;
    virtual ~CQXBaseData() = default;
    CQXBaseData(const CQXBaseData&) = delete;
    CQXBaseData& operator=(const CQXBaseData&) = delete;

    // A new, empty record.
    static std::unique_ptr<CQXBaseData> create() { return std::make_unique<CQXBaseData>(); }

    QXProperty* GetSubParam() { return &bag_; }
    const QXProperty* GetSubParam() const { return &bag_; }

  private:
    QXProperty bag_;
};

// A list of entry bags inside a record, in the order they were added.
class QXPropertyList {
  public:
    QXProperty* Add() { return items_.emplace_back(std::make_unique<QXProperty>()).get(); }
    void Add(std::unique_ptr<QXProperty> bag) {
        if (bag) items_.push_back(std::move(bag));
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // The entry at `index` from 0, or nothing.
    QXProperty* At(int index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    void Clear() { items_.clear(); }

  private:
    std::vector<std::unique_ptr<QXProperty>> items_;
};

}  // namespace qorex
