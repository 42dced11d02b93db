// The alliance's test fixture: a fresh layer with the alliance's text and constant tables, the
// account of one player, a recorder of the operations the alliance calls by name, alliance and
// member records to hand to its handlers, and readers of the packets sent.
#pragma once

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace polis::test {

class UnionFixture : public ::testing::Test {
  protected:
    static constexpr int64_t kMe = 1001;
    static constexpr int kAlliance = 7;

    void SetUp() override;
    void TearDown() override;

    // Records every call of these void() names, in order, into `calls`.
    void record(std::initializer_list<const char*> names);
    // A member record.
    static protocol::AllianceMember member(int64_t id, int rank, int power,
                                           std::vector<int> permissions = {});
    // The alliance record of kAlliance, owned by `owner`.
    static protocol::AllianceBriefInfo brief(int64_t owner);
    // The player in kAlliance: the login's summary, then a member answer with these members.
    void joinWith(int64_t owner, const std::vector<protocol::AllianceMember>& members,
                  bool openMainPage = false);
    template <class M>
    void inject(int command, const M& message) {
        harness.injectPacket(command, message.SerializePartialAsString());
    }
    // The last sent packet of a command parsed as M; false when none was sent.
    template <class M>
    bool lastSent(int command, M& message) const {
        const auto all = harness.sentAs<M>(command);
        if (all.empty()) return false;
        message = all.back();
        return true;
    }
    size_t sentCount(int command) const;
    // A refusal of `api` as the server sends it.
    void refuse(int api);
    bool waiting() const;
    // The body text of the message box on screen ("" when none).
    std::string box() const;
    // The text of the tip on screen ("" when none).
    std::string tip() const;
    // Lets the pages' open and close movements end.
    void settle();

    Harness harness;
    std::vector<std::string> calls;
};

}  // namespace polis::test
