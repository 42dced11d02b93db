// The widest values a player meets, by what a value is rather than by the seed's strings: every
// name of a player the server holds (each peer, guest, newcomer, member, the president, a mail's
// sender) and of an alliance at the 16 characters the naming rules allow, a grouped number
// (power, resources, counts in the thousands) at 8 digits, a countdown with days, a count ("1/50")
// at its cap. The page check shows each page again with its texts so widened.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {
class Server;
}

namespace polis::test {

class PageWidest {
  public:
    // The names `server` holds now.
    explicit PageWidest(devserver::Server& server);
    // A shown text with each value in it at its widest.
    std::string operator()(const std::string& shown) const;

  private:
    std::vector<std::pair<std::string, std::string>> names_;  // as held, at the widest
};

}  // namespace polis::test
