// A key of the client's text table (assets/text) that the server names for the client to show:
// what a refusal says was refused. It is made only from a literal "LC_..." when the server is
// compiled, so every text the server can have a client show stands in its source, where one test
// holds each against the client's table (tests/e2e/devserver_refusals_test.cpp).
#pragma once

namespace devserver {

class TextKey {
  public:
    // A literal that is no text key does not compile.
    consteval TextKey(const char* key) : key_(key) {  // NOLINT: a literal converts
        if (!(key[0] == 'L' && key[1] == 'C' && key[2] == '_' && key[3] != '\0'))
            throw "a text key of the client's table begins with LC_";
    }
    constexpr const char* c_str() const { return key_; }

  private:
    const char* key_;
};

}  // namespace devserver
