// The page check's reach: every shipped layout is reached by an area's roads
// (page_check_*_test.cpp, each area walked in its own test) or listed with why no player can open
// it against the development server.
#include "tests/support/PageCheck.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>

namespace polis::test {
namespace {

TEST(PageCheck, EveryLayoutIsReachedByAnAreaOrListedWithWhy) {
    const std::vector<std::string> shipped = FitShippedLayouts();
    const std::set<std::string> layouts(shipped.begin(), shipped.end());
    std::map<std::string, std::string> reachedBy;
    for (const PageArea* area : PageCheckAreas())
        for (const std::string& layout : area->reaches) {
            EXPECT_TRUE(layouts.count(layout))
                << area->name << " reaches " << layout << ", which is no shipped layout";
            reachedBy.emplace(layout, area->name);
        }
    std::set<std::string> listed;
    for (const Unreached& u : PageCheckUnreached()) {
        listed.insert(u.layout);
        EXPECT_FALSE(reachedBy.count(u.layout))
            << u.layout << " is reached by " << reachedBy[u.layout]
            << ": take it off the list of layouts not reached";
    }
    for (const std::string& layout : shipped)
        EXPECT_TRUE(reachedBy.count(layout) || listed.count(layout))
            << layout << " is neither reached by an area nor listed with why";
    std::cout << "[ page check ] " << reachedBy.size() << " of " << shipped.size()
              << " layouts reached, " << listed.size() << " not reached:\n";
    for (const Unreached& u : PageCheckUnreached())
        std::cout << "  " << u.layout << ": " << u.why << "\n";
}

}  // namespace
}  // namespace polis::test
