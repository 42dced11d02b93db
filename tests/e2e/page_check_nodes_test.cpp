// The page check's nodes: every text and control of every shipped layout (a template's through
// its copies) is seen shown, with its data in, on some area's road, or listed with why no player
// sees it against the development server. Each area's walk leaves what it showed under the build's
// folder; CTest runs the areas before this test.
#include "tests/support/PageCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace polis::test {
namespace {

// Whether `e` names `node` ("layout<TAB>path") or a node above it.
bool covers(const Unseen& e, const std::string& node) {
    const size_t tab = node.find('\t');
    if (node.compare(0, tab, e.layout) != 0 || tab != std::string(e.layout).size()) return false;
    const std::string path = node.substr(tab + 1);
    const std::string w = e.widget;
    return w == "/" || path == w ||
           (path.size() > w.size() && path.compare(0, w.size(), w) == 0 && path[w.size()] == '/');
}

TEST(PageCheckNodes, EveryTextAndControlOfEveryLayoutIsSeenOrListedWithWhy) {
    std::set<std::string> seen;
    for (const PageArea* area : PageCheckAreas()) {
        std::ifstream in(PageCheckSeenFile(area->name));
        ASSERT_TRUE(in) << "no nodes from the " << area->name << " area ("
                        << PageCheckSeenFile(area->name) << "): its walk, PageCheck.*, runs first";
        for (std::string line; std::getline(in, line);) seen.insert(line);
    }
    const std::vector<std::string> nodes = PageCheckLayoutNodes();
    const std::vector<Unseen>& listed = PageCheckUnseen();
    std::vector<bool> used(listed.size());
    // A developer's list of each node no road shows, with the entry that names it.
    const bool listUnseen = std::getenv("POLIS_PAGE_UNSEEN") != nullptr;
    size_t shown = 0, unreached = 0, why = 0;
    for (const std::string& node : nodes) {
        if (seen.count(node)) {
            ++shown;
            continue;
        }
        const std::string layout = node.substr(0, node.find('\t'));
        bool covered = false;
        for (const Unreached& u : PageCheckUnreached()) covered = covered || layout == u.layout;
        if (covered) {
            ++unreached;
            continue;
        }
        for (size_t i = 0; i < listed.size(); ++i) {
            if (!covers(listed[i], node)) continue;
            used[i] = covered = true;
            if (listUnseen)
                std::cout << "[ unseen ] " << node << "\t" << listed[i].layout << " "
                          << listed[i].widget << "\n";
        }
        if (covered)
            ++why;
        else
            ADD_FAILURE() << node << ": no road shows it, and it is not listed with why";
    }
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_TRUE(used[i]) << listed[i].layout << " " << listed[i].widget
                             << " is listed, yet every node it names is shown: take it off";
    std::cout << "[ page check ] " << shown << " of " << nodes.size()
              << " texts and controls of the layouts seen shown; " << unreached
              << " in layouts no area reaches, " << why << " listed with why\n";
}

}  // namespace
}  // namespace polis::test
