// Mails as the server sends them, for the mail tests.
#pragma once

#include "CProto1.pb.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"

#include <cstdint>
#include <string>

namespace polis::test {

// Builds protocol messages with fixed values, so tests can compare what comes out exactly.
// makeMail fills only the header that mails share; makeBattle adds a fight to it, and listAck
// packs finished mails into the bytes of a list answer. A test adds further content to the
// returned mail itself.
inline protocol::OneMail makeMail(int64_t id, int kind) {
    protocol::OneMail m;
    protocol::MailBaseInfo* b = m.mutable_baseinfo();
    b->set_mailid(id);
    b->set_mailtype(kind);
    b->set_senderid(77);
    b->set_sendername("Sender");
    b->set_createtime(1'700'000'000'000);
    return m;
}

// Writes the fight twice, since the brief and the full report are separate messages: ids, names
// and result must agree in both, while positions and troop counts exist only in the full one.
inline protocol::OneMail makeBattle(int64_t id, int64_t attacker, int64_t defender,
                                    int64_t attackerTroops, int64_t defenderTroops, int result) {
    protocol::OneMail m = makeMail(id, REPORT_PLAYER_BATTLE);
    protocol::FightMailContent* brief = m.mutable_fightcontent();
    brief->set_attackerid(attacker);
    brief->set_defid(defender);
    brief->set_enemyname("Atta");
    brief->set_defname("Defo");
    brief->set_result(result);
    protocol::SimpleFightReport* f = m.mutable_content()->mutable_comreport()->mutable_fight();
    f->set_result(result);
    f->mutable_pos()->set_xpos(10);
    f->mutable_pos()->set_ypos(20);
    f->mutable_attackerpos()->set_xpos(30);
    f->mutable_attackerpos()->set_ypos(40);
    f->mutable_attacker()->set_userid(attacker);
    f->mutable_attacker()->set_name("Atta");
    f->mutable_attacker()->mutable_stat()->set_troopcnt(attackerTroops);
    f->mutable_defender()->set_userid(defender);
    f->mutable_defender()->set_name("Defo");
    f->mutable_defender()->mutable_stat()->set_troopcnt(defenderTroops);
    return m;
}

// Copies the mails in the order given, and an empty list gives a valid answer with none.
inline std::string listAck(int category, std::initializer_list<protocol::OneMail> mails) {
    protocol::GetMailListAckInfo ack;
    ack.set_subtype(category);
    for (const auto& m : mails) *ack.add_list() = m;
    return ack.SerializeAsString();
}

}  // namespace polis::test
