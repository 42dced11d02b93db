// The fixture of the alliance's chests, territory, war, research and shop.
#include "tests/support/UnionMoreFixture.h"

#include "engine/ScrollView.h"
#include "engine/Widget.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "qorex/CDataManager.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

void UnionMoreFixture::SetUp() {
    UnionFixture::SetUp();
}

void UnionMoreFixture::joinAs(int rank, std::vector<int> permissions) {
    // The alliance belongs to member 2001 at rank 5, never to the player: even `joinAs(5)` gives a
    // player of rank 5 who is not the owner. The powers 100 and 900 keep the two apart in lists.
    joinWith(2001, {member(kMe, rank, 100, std::move(permissions)), member(2001, 5, 900)});
}

std::vector<engine::NodePtr> UnionMoreFixture::rows(const char* page, int listTag) {
    auto* list = dynamic_cast<engine::ListView*>(PageProbe::widget(page, listTag));
    // A closed page, a wrong tag and an empty list all give no rows, so a test that expects none
    // should also check that the page is open.
    return list ? list->getItems() : std::vector<engine::NodePtr>{};
}

bool UnionMoreFixture::pressNode(engine::Node* node) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return false;
    PageProbe::press(w);
    // True says only that the node is a widget and was handed to the press.
    return true;
}

std::string UnionMoreFixture::rowText(const engine::NodePtr& row, int tag) {
    return PageProbe::textOf(UI_GetNode(row.get(), tag));
}

bool UnionMoreFixture::rowVisible(const engine::NodePtr& row, int tag) {
    const engine::Node* node = UI_GetNode(row.get(), tag);
    // This reads the node's own flag and not that of its parents.
    return node && node->isVisible();
}

}  // namespace polis::test
