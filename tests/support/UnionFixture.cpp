// The alliance's test fixture.
#include "tests/support/UnionFixture.h"

#include "engine/Node.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/DataFileType.h"
#include "game/UISystem/MessageBox/MessageBox.h"
#include "game/UISystem/TipsManager.h"
#include "game/union/union/union.h"
#include "qorex/CAccountData.h"
#include "qorex/CDataManager.h"
#include "script/Registry.h"
#include "tests/support/PageProbe.h"

namespace polis::test {

// The screen is cleared before the tables load and the account is filled last. `kMe` must be the
// account's id, because tests tell the player's own member record from the others by it.
void UnionFixture::SetUp() {
    PageProbe::freshScreen();
    loadShippedTables();
    qorex::CAccountData* account = qorex::CAccountData::GetInstance();
    account->SetInt64Param("ID", kMe);
    account->SetStringParam("Name", "Lysander");
    account->SetIntParam("GodID", 1);
}

void UnionFixture::TearDown() {
    PageProbe::freshScreen();
}

void UnionFixture::record(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const std::string n = name;
        // The name is captured by value because `n` ends with each turn of the loop. The registry
        // keeps `this` as well, so a recorded name must not be called once the fixture is gone.
        script::Registry::instance().define<void()>(n, [this, n] { calls.push_back(n); });
    }
}

// The name follows from the id, so member 2001 is called "M2001" and tests can look for that text.
protocol::AllianceMember UnionFixture::member(int64_t id, int rank, int power,
                                              std::vector<int> permissions) {
    protocol::AllianceMember m;
    m.set_userid(id);
    m.set_name("M" + std::to_string(id));
    m.set_rank(rank);
    m.set_power(power);
    for (const int p : permissions) m.add_permissions(p);
    m.set_lastofflinetime(0);
    return m;
}

protocol::AllianceBriefInfo UnionFixture::brief(int64_t owner) {
    protocol::AllianceBriefInfo b;
    b.set_allianceid(kAlliance);
    b.set_owner(owner);
    b.set_ownername("Owner");
    b.set_name("Hoplites");
    b.set_abbr("HOP");
    b.set_logo(3);
    b.set_lang("de");
    b.set_desc("Hold the line");
    // The count is fixed at 2 and does not follow the list given to `joinWith`: a test that passes
    // five members still has a brief that says 2.
    b.set_membercnt(2);
    b.set_maxmembercnt(50);
    return b;
}

void UnionFixture::joinWith(int64_t owner, const std::vector<protocol::AllianceMember>& members,
                            bool openMainPage) {
    Union_SimpleInfo().set_allianceid(kAlliance);
    Union_SimpleInfo().set_abbr("HOP");
    Union_SimpleInfo().set_name("Hoplites");
    Union_SimpleInfo().set_logo(3);
    // The request goes out before its answer is injected below, in the order a real exchange has.
    // The flag is the reverse of `openMainPage`, so the default passes true. The request also
    // stays among the sent packets, which matters to a test that counts them.
    Union_MemberReq(!openMainPage);
    protocol::AllianceMemberAckInfo ack;
    *ack.mutable_brief() = brief(owner);
    for (const auto& m : members) *ack.add_members() = m;
    inject(ALLIANCE_MEMBER_ACK, ack);
}

size_t UnionFixture::sentCount(int command) const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& p : harness.sentPackets()) n += p.command == command;
    return n;
}

void UnionFixture::refuse(int api) {
    protocol::CommonAckInfo ack;
    // `api` names the request being refused. The message is a text key and not a finished
    // sentence.
    ack.set_api(api);
    ack.set_code(1);
    ack.set_msg("LC_HINT_manage_access_text");
    inject(COMMON_ACK, ack);
}

bool UnionFixture::waiting() const {
    return PageProbe::isOpen("UI/Waiting_connect");
}

std::string UnionFixture::box() const {
    engine::Node* body = PageProbe::widget(kMessageBoxPage, 1485);
    // The text sits on the first child of the body widget. A body without children reads "" just
    // as a missing box does, so "" alone does not prove that no box is open.
    if (!body || body->getChildren().empty()) return "";
    return PageProbe::textOf(body->getChildren().front().get());
}

std::string UnionFixture::tip() const {
    return PageProbe::text(kTipsPage, {kTipsContainerTag, kTipsLabelTag});
}

void UnionFixture::settle() {
    PageProbe::run(0.5);
}

}  // namespace polis::test
