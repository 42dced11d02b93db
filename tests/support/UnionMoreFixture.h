// The fixture of the alliance's chests, territory, war, research and shop: the alliance fixture
// with the chest levels, research, shop, item, soldier and monster tables of these pages and
// their texts.
#pragma once

#include "engine/Node.h"
#include "tests/support/UnionFixture.h"

#include <string>
#include <vector>

namespace polis::test {

class UnionMoreFixture : public UnionFixture {
  protected:
    void SetUp() override;
    // The player in kAlliance at `rank` (permissions of that rank's list), the main page closed.
    void joinAs(int rank, std::vector<int> permissions = {});
    // The rows of a page's list view (none when the page or list is missing).
    static std::vector<engine::NodePtr> rows(const char* page, int listTag);
    // A touch that ends on the node.
    static bool pressNode(engine::Node* node);
    // The text of the row's widget `tag`.
    static std::string rowText(const engine::NodePtr& row, int tag);
    static bool rowVisible(const engine::NodePtr& row, int tag);
};

}  // namespace polis::test
