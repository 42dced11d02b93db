// Fixtures of the account area: a recorder of the calls the common notifications make by name
// into other features, and packet builders.
#pragma once

#include "script/Registry.h"

#include <google/protobuf/message_lite.h>

#include <string>
#include <string_view>
#include <vector>

namespace polis::test {

// Defines each name as a function of signature Sig that notes its name (and, for the functions
// given arguments, the arguments written after ':'), in call order.
class CallSpy {
  public:
    // A function without arguments.
    void watch(std::string_view name);
    void watch(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) watch(n);
    }
    // A function with one integer argument, noted as "name:value".
    void watchInt(std::string_view name);
    // The same for a function answering true (the tutorial's waiting events).
    void watchBoolInt(std::string_view name);
    // A function with two integer arguments, noted as "name:a,b".
    void watchIntPair(std::string_view name);

    // Notes a call made to a function the test defined itself.
    void note(std::string call) { calls_.push_back(std::move(call)); }

    const std::vector<std::string>& calls() const { return calls_; }
    // How often a name was called (any arguments).
    int count(std::string_view name) const;
    // The calls whose name is one of `names`, in order.
    std::vector<std::string> only(std::initializer_list<std::string_view> names) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<std::string> calls_;
};

// The text of the tip on show, "" when none.
std::string shownTip();
// The body text of the one-button or two-button box on show, "" when none.
std::string shownBoxText();

// The bytes of a message as the server sends them.
inline std::string bytesOf(const google::protobuf::MessageLite& message) {
    return message.SerializePartialAsString();
}

}  // namespace polis::test
