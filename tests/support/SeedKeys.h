// What the development server's seed names, against the tables the client reads each key from:
// the items of the bags, shops, mails, packages and rewards; the buildings on their city slots;
// the resource tiles' kinds; the text keys a seed gives in place of a text; the events, their own
// names, descriptions and scoring rules; the monsters; the troop kinds, quests and activities.
#pragma once

#include <string>
#include <vector>

namespace polis::test {

// One line per key without its row ("newcomer.json newcomer/buildings/1: slot 18 is not in the
// city layout"), in seed order; empty when every key has its row. The seed folder is read through
// the server's own World, the answers built with the server's readers; the client's tables must
// be loaded first: the data tables and the text table in the data manager, the city layout in
// the map manager.
std::vector<std::string> seedKeyFaults(const std::string& seedDir);

}  // namespace polis::test
