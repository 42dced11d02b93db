// Records what message-box callbacks were run, as "name:argument" ("-" when the argument is not
// an int), for fixtures of box pages to inherit.
#pragma once

#include "game/UISystem/MessageBox/MessageBox.h"

#include <any>
#include <string>
#include <vector>

namespace polis::test {

class BoxCalls {
  protected:
    MessageBoxFunc note(std::string name) {
        return [this, name](const MessageBoxParam& p) {
            const int* v = std::any_cast<int>(&p);
            calls.push_back(name + ":" + (v ? std::to_string(*v) : "-"));
        };
    }

    std::vector<std::string> calls;
};

}  // namespace polis::test
