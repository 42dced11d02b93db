// The mail area of the development server. Each player's mail lives in the area's state, keyed
// by user id; the seed file "mail" adds the mail a player finds at the first login. Requests are
// checked as a game server would: only the asker's own mail is read, changed or claimed, an
// attachment is granted once (Grants.h), alliance mail goes only from a member to their alliance,
// and kingdom mail only from the president, in peace, to the president's own kingdom.
#include "devserver/areas/mail.h"

#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/Costs.h"
#include "devserver/Grants.h"
#include "devserver/Items.h"
#include "devserver/Server.h"
#include "devserver/Troops.h"
#include "devserver/World.h"
#include "devserver/areas/alliance.h"
#include "devserver/areas/quests.h"
#include "devserver/areas/royal.h"
#include "engine/TextMetrics.h"
#include "game/Enum/Cmd.h"
#include "game/Enum/MailConst.h"
#include "game/Enum/const.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <map>

namespace devserver {
namespace {

// Collection state stored on a reward mail. The second value also serves as the answer code of
// onAppend for a mail collected before, while a collection that succeeds now is answered with code
// 0.
constexpr int APPEND_NOT_GET = 1, APPEND_HAVE_GET = 2;
// What a player may write into a mail to others, in characters, as the mail pages bound it.
constexpr size_t kTitleMax = kMailTitleMaxChars, kContentMax = kMailContentMaxChars;

// One mail as its owner holds it. The saved box and the read mark are flags inside the mail's base
// info, so there is no separate copy to keep in step.
struct Stored {
    protocol::OneMail mail;  // base, brief and full content
};

struct Box {
    // Ids are handed out in rising order, so walking this map backwards gives the newest mail
    // first. Listing and mailIds both depend on that order.
    std::map<int64_t, Stored> mails;  // by id
};

// Replay ids are global over every kingdom, as a real server's are, so they outgrow 32 bits:
// they begin past 2^32 here, and every road that carries one carries all 64 bits.
constexpr int64_t kFirstReplayId = 5'000'000'001;

// The whole state of the area. The boxes hold mail per player and the replays stand beside them as
// copies of their own, so a player who deletes a shared report leaves its replay readable.
struct MailState {
    std::map<int64_t, Box> boxes;
    std::map<int64_t, protocol::OneMail> replays;
    // Written together with replays in onShare, so an id found in replays has its owner here.
    std::map<int64_t, int64_t> replayOwners;  // who shared each replay
    // The replay of each report shared, by (owner, mail id): a report shared again is the same
    // replay, so replays grow with the reports, not with the shares.
    std::map<std::pair<int64_t, int64_t>, int64_t> replayOfReport;
    // One counter for the boxes of all players: a mail id names one mail in the whole area, not
    // one per player. The grant key in onAppend is built from the id alone and relies on this.
    int64_t nextId = 1;
    int64_t nextReplayId = kFirstReplayId;
    bool seeded = false;
};

// Items (id, amount) into a mail's item list.
void addItems(google::protobuf::RepeatedPtrField<protocol::ProItemInfo>* list,
              const std::vector<std::pair<int, int>>& items) {
    for (auto [id, amount] : items) {
        protocol::ProItemInfo* item = list->Add();
        item->set_id(id);
        item->set_amount(amount);
    }
}

MailState& mailStateOf(Server& server) {
    return server.world().areaState<MailState>();
}

// The hundreds of a mail's kind are its category: kinds 501, 504 and 505 all give 5, and kind 101
// gives 1. A new kind must be numbered within the hundred of the box it should appear in.
int categoryOf(const protocol::OneMail& m) {
    return m.baseinfo().mailtype() / 100;
}

// As the client's mail limits table pages each box: a shorter page tells the client the box
// holds no more.
int pageSize(int category) {
    switch (category) {
        case SAVEBOX:
            return 50;
        case RES_REPORT:
        case MONSTER_REPORT:
            return 10;
        default:
            return 20;
    }
}

// What the mails show of a person, looked up when the mail is built. Reports keep these values, so
// a later change of name or alliance does not alter mail already filed.
struct Who {
    std::string name, abbr, avatar;
    int icon = 0, allianceId = 0;
};

// Looks for the user among the players first and among the cities second, where only a name and an
// alliance are read. A user found in neither comes back with empty strings and zeros, not as an
// error, so a mail about them can still be built.
Who who(World& world, int64_t userId) {
    Who w;
    if (const nlohmann::json* p = world.player(userId)) {
        w.name = p->value("Name", "");
        w.icon = p->value("Icon", 0);
        w.avatar = pictureOf(*p);
        w.allianceId = p->value("AllianceID", 0);
    } else if (const nlohmann::json* c = world.city(userId)) {
        w.name = c->value("name", "");
        w.allianceId = c->value("allianceId", 0);
    }
    // Only the alliance id stands on the player or city; the abbreviation comes from the alliances
    // document. The test for id 0 in the loop keeps a person without an alliance from matching an
    // entry that has no AllianceID, since that also reads as 0.
    const nlohmann::json& alliances = world.doc("alliances");
    if (auto list = alliances.find("alliances"); list != alliances.end() && list->is_array())
        for (const auto& a : *list)
            if (w.allianceId != 0 && a.value("AllianceID", 0) == w.allianceId)
                w.abbr = a.value("Abbr", "");
    return w;
}

void sendToUser(Server& server, int64_t userId, int command,
                const google::protobuf::MessageLite& body) {
    // Partial serialization does not insist on required fields being set, so a message filled only
    // in part is still sent.
    server.sendToUser(userId, command, body.SerializePartialAsString());
}

// Counts the whole box afresh and sends the totals, not a change. Handlers call it after they
// alter the box or its read marks. A category with nothing unread has no entry, so a box read to
// the end is sent as an empty list.
void pushUnread(Server& server, int64_t userId) {
    std::map<int, int> counts;
    for (const auto& [id, s] : mailStateOf(server).boxes[userId].mails)
        if (!s.mail.baseinfo().readed()) ++counts[categoryOf(s.mail)];
    protocol::UnreadMailCountNtfInfo ntf;
    for (auto [c, n] : counts) {
        protocol::UnreadMailCountInfo* e = ntf.add_list();
        e->set_type(c);
        e->set_num(n);
    }
    sendToUser(server, userId, UNREAD_MAIL_COUNT_NTF, ntf);
}

// Looks only in the given user's box, so the id of another player's mail gives null just as an
// unknown id does. The pointer stays good while further mails are filed, because a std::map does
// not move its nodes, but it ends when that mail is erased in onDeleteOrMark.
Stored* findMail(Server& server, int64_t userId, int64_t mailId) {
    auto& mails = mailStateOf(server).boxes[userId].mails;
    auto it = mails.find(mailId);
    return it == mails.end() ? nullptr : &it->second;
}

// The mails of a category for the asker; the saved box holds the saved inbox and combat mails.
bool inCategory(const Stored& s, int category) {
    // A saved mail belongs to two boxes at once: it matches here through its flag and still
    // matches its own category below.
    if (category == SAVEBOX) return s.mail.baseinfo().saved();
    return categoryOf(s.mail) == category;
}

// The seed's mail, keyed by user id, filed once when the first player asks.
void seedOnce(Server& server) {
    MailState& st = mailStateOf(server);
    if (st.seeded) return;
    // Raised before the first mail is filed, so a seed that fails partway is not filed a second
    // time from its beginning.
    st.seeded = true;
    const nlohmann::json& doc = server.world().doc("mail");
    for (const auto& [user, list] : doc.items()) {
        if (!list.is_array()) continue;
        const int64_t userId = std::strtoll(user.c_str(), nullptr, 10);
        for (const auto& m : list) {
            const std::string kind = m.value("kind", "");
            std::vector<std::pair<int, int>> items;
            if (auto it = m.find("items"); it != m.end() && it->is_array())
                for (const auto& i : *it)
                    items.emplace_back(i.value("id", 0), i.value("amount", 0));
            std::vector<std::pair<int, int64_t>> resources;
            if (auto it = m.find("resources"); it != m.end() && it->is_array())
                for (const auto& r : *it)
                    resources.emplace_back(r.value("type", 0), r.value("amount", int64_t{0}));
            // Seed mail takes the same road as live mail, through fileMail, so it gets ordinary
            // ids and notifications. Resources go only with the reward kinds; a system mail
            // carries items alone, and an entry of another kind is passed over.
            if (kind == "system")
                mailSystem(server, userId, m.value("title", ""), m.value("content", ""), items);
            else if (kind == "bind" || kind == "donor")
                mailReward(server, userId,
                           kind == "bind" ? SYSTEM_BIND_REWARD : SYSTEM_DONATE_REWARD, items,
                           resources);
        }
    }
}

// A side's players as the loss page lists them: one participant per player (a player's groups
// summed), with their soldiers, wounded and killed by kind as the battle left them.
void fillParticipants(protocol::MailFightUser* f, World& world,
                      const std::vector<BattleForce>& forces) {
    // The map below sorts by user id, so this list keeps the order in which the players first
    // appear in the forces. It also holds each player once: with groups of players 9, 4 and 9 the
    // participants come out as 9, then 4.
    std::vector<int64_t> order;
    std::map<int64_t, std::map<int, std::array<int64_t, 3>>> byPlayer;  // troops, wounded, dead
    for (const BattleForce& force : forces) {
        if (byPlayer.find(force.userId) == byPlayer.end()) order.push_back(force.userId);
        // A kind seen for the first time starts at three zeros, so groups simply add up: 100 and
        // 50 soldiers of kind 1 from one player give a single row of 150. A kind named only among
        // the wounded or dead still gets its row, with 0 soldiers.
        auto& kinds = byPlayer[force.userId];
        for (const auto& [type, n] : force.troops) kinds[type][0] += n;
        for (const auto& [type, n] : force.wounded) kinds[type][1] += n;
        for (const auto& [type, n] : force.dead) kinds[type][2] += n;
    }
    for (int64_t userId : order) {
        const Who w = who(world, userId);
        protocol::Participant* p = f->add_part();
        p->set_userid(userId);
        p->set_icon(w.icon);
        p->set_name(w.name);
        p->set_abbr(w.abbr);
        p->set_avatar(w.avatar);
        for (const auto& [type, counts] : byPlayer[userId]) {
            protocol::FightArmyLost* lost = p->add_lost();
            lost->set_armytype(type);
            // Sums are kept in 64 bits and capped at the largest 32-bit value on the way into the
            // message, so a huge army shows as that limit and does not wrap to a negative count.
            lost->set_armycnt(static_cast<int>(std::min<int64_t>(counts[0], INT32_MAX)));
            lost->set_repaircnt(static_cast<int>(std::min<int64_t>(counts[1], INT32_MAX)));
            lost->set_killedcnt(static_cast<int>(std::min<int64_t>(counts[2], INT32_MAX)));
        }
    }
}

void fillFighter(protocol::MailFightUser* f, World& world, const MailFighter& side) {
    const Who w = who(world, side.userId);
    f->set_userid(side.userId);
    f->set_name(w.name);
    f->set_icon(w.icon);
    f->set_avatar(w.avatar);
    f->mutable_alliance()->set_abbr(w.abbr);
    f->mutable_stat()->set_troopcnt(side.troops);
    f->mutable_stat()->set_trooplostcnt(side.dead);
    f->mutable_stat()->set_trooprepaircnt(side.wounded);
    // Power lost counts dead and wounded alike at 3 points each: 100 dead and 50 wounded make 450.
    f->mutable_stat()->set_powerlost((side.dead + side.wounded) * 3);
    // The bonuses are read from the world while the report is being written, so it keeps the
    // values of that moment. The casts drop any fraction.
    for (const TroopBonus& b : troopsFightBonuses(world, side.userId)) {
        protocol::Addition* add = f->add_add();
        add->set_armytype(b.kind);
        add->set_attack(static_cast<int32_t>(b.attack));
        add->set_defence(static_cast<int32_t>(b.defence));
        add->set_health(static_cast<int32_t>(b.health));
    }
}

// ---------------------------------------------------------------------------------------------
// Requests.

void onListMail(Context& ctx, const std::string& body) {
    protocol::GetMailListReqInfo ask;
    if (!parseBody(ask, body, "GET_MAIL_LIST_REQ")) return;
    Server& server = ctx.server();
    // Login seeds too, and seedOnce does its work only once, so it does not matter which of the
    // two comes first.
    seedOnce(server);
    const int64_t me = ctx.session().userId;
    protocol::GetMailListAckInfo ack;
    ack.set_subtype(ask.type());
    const auto& mails = mailStateOf(server).boxes[me].mails;
    // The page starts below the asked id (the client's oldest held), found, not walked to.
    const auto below = ask.startid() > 0 ? mails.lower_bound(ask.startid()) : mails.end();
    int n = 0;
    // A reverse iterator points at the element before its base, so the asked id itself is left
    // out. With mails 3, 7 and 9, a start id of 7 begins at 3, and a start id of 0 begins at 9.
    for (auto it = std::make_reverse_iterator(below);
         it != mails.rend() && n < pageSize(ask.type()); ++it) {
        if (!inCategory(it->second, ask.type())) continue;
        *ack.add_list() = it->second.mail;
        // Only mails of the asked category count towards the page. The walk passes over the
        // others, so a short page means that the box has no older mail of that category, not that
        // other mail was in the way.
        ++n;
    }
    ctx.reply(GET_MAIL_LIST_ACK, ack);
}

void onRead(Context& ctx, const std::string& body) {
    protocol::ReadMailReqInfo ask;
    if (!parseBody(ask, body, "READ_MAIL_REQ")) return;
    Server& server = ctx.server();
    const int64_t me = ctx.session().userId;
    Stored* s = findMail(server, me, ask.mailid());
    // The mail must also lie in the box the client names; an id that is held but belongs to
    // another category is refused like an unknown one.
    if (!s || !inCategory(*s, ask.subtype())) {
        ctx.refuse(READ_MAIL_REQ, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    // Marked before the mail is copied into the answer, so the client receives it already read,
    // and before the unread counts are taken.
    s->mail.mutable_baseinfo()->set_readed(true);
    protocol::ReadMailAckInfo ack;
    ack.set_subtype(ask.subtype());
    *ack.mutable_mailcontent() = s->mail;
    ctx.reply(READ_MAIL_ACK, ack);
    pushUnread(server, me);
}

// One body for two commands, since both walk an id list and answer with the ids that were done.
// The command must be one of the two named here, because everything that is not a mark is handled
// as a delete.
void onDeleteOrMark(Context& ctx, const std::string& body, int command) {
    protocol::MailReqInfo ask;
    if (!parseBody(ask, body,
                   command == DELETE_MAIL_REQ ? "DELETE_MAIL_REQ" : "MARK_MAIL_READED_REQ"))
        return;
    Server& server = ctx.server();
    const int64_t me = ctx.session().userId;
    protocol::MailReqInfo ack;
    ack.set_subtype(ask.subtype());
    auto& mails = mailStateOf(server).boxes[me].mails;
    for (int64_t id : ask.idlist()) {
        auto it = mails.find(id);
        // A saved copy is a flag on its mail: deleting the mail from its own box deletes the
        // copy too. A saved-box delete of a mail no longer held is answered as done, so a
        // client's stale row always goes.
        if (it == mails.end() && command == DELETE_MAIL_REQ && ask.subtype() == SAVEBOX) {
            ack.add_idlist(id);
            continue;
        }
        // Ids that are unknown or lie in another box are left out of the answer and do not fail
        // the request. An id sent twice in a delete from its own box is therefore answered once:
        // the second time the mail is gone.
        if (it == mails.end() || !inCategory(it->second, ask.subtype())) continue;
        if (command == MARK_MAIL_READED_REQ)
            it->second.mail.mutable_baseinfo()->set_readed(true);
        else if (ask.subtype() == SAVEBOX)
            it->second.mail.mutable_baseinfo()->set_saved(false);
        else
            mails.erase(it);
        // The id is taken from the request and not from the iterator, which is no longer valid
        // after the erase.
        ack.add_idlist(id);
    }
    ctx.reply(command == DELETE_MAIL_REQ ? DELETE_MAIL_ACK : MARK_MAIL_READED_ACK, ack);
    pushUnread(server, me);
}

void onDelete(Context& ctx, const std::string& body) {
    onDeleteOrMark(ctx, body, DELETE_MAIL_REQ);
}
void onMark(Context& ctx, const std::string& body) {
    onDeleteOrMark(ctx, body, MARK_MAIL_READED_REQ);
}

void onSave(Context& ctx, const std::string& body) {
    protocol::SaveMailReqInfo ask;
    if (!parseBody(ask, body, "SAVE_MAIL_REQ")) return;
    Stored* s = findMail(ctx.server(), ctx.session().userId, ask.mailid());
    // Kind 0 stands for a mail that was not found. Only inbox and combat mails can carry the saved
    // flag, which is why the saved box needs no further check of category when it is listed.
    const int c = s ? categoryOf(s->mail) : 0;
    if (!s || (c != INBOX && c != COMBAT_REPORT)) {
        ctx.refuse(SAVE_MAIL_REQ, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    // The same request saves and unsaves, by its action. Clearing the flag leaves the mail in its
    // own box.
    s->mail.mutable_baseinfo()->set_saved(ask.action());
    protocol::SaveMailAckInfo ack;
    ack.set_mailid(ask.mailid());
    ack.set_action(ask.action());
    *ack.mutable_mailcontent() = s->mail;
    ctx.reply(SAVE_MAIL_ACK, ack);
}

void onReadAll(Context& ctx, const std::string& body) {
    protocol::MailSubType ask;
    if (!parseBody(ask, body, "ALL_TYPE_MAIL_READED")) return;
    const int64_t me = ctx.session().userId;
    // The saved box may be named here as well: its mails are marked through the flag and so become
    // read in their own boxes too. The client gets no answer of its own, only the new unread
    // counts.
    for (auto& [id, s] : mailStateOf(ctx.server()).boxes[me].mails)
        if (inCategory(s, ask.subtype())) s.mail.mutable_baseinfo()->set_readed(true);
    pushUnread(ctx.server(), me);
}

// The losses of one side: the fighter as the one participant, from the report itself.
void onFightDetail(Context& ctx, const std::string& body) {
    protocol::FightMailReq ask;
    if (!parseBody(ask, body, "FIGHT_MAIL_DETAIL")) return;
    MailState& st = mailStateOf(ctx.server());
    const protocol::OneMail* mail = nullptr;
    // Type 1 asks by replay id and may be asked by someone other than the owner, as a replay is
    // there to be shared. The other types look in the asker's own box.
    if (ask.type() == 1) {
        if (auto it = st.replays.find(ask.mailid()); it != st.replays.end()) mail = &it->second;
    } else if (Stored* s = findMail(ctx.server(), ctx.session().userId, ask.mailid())) {
        mail = &s->mail;
    }
    // Reading an unset part of a protobuf message gives its default instance, so a mail without a
    // fight can be followed down this chain without a null check at each step. The only null to
    // handle is a mail that was not found.
    const protocol::SimpleFightReport* fight =
        mail ? &mail->content().comreport().fight() : nullptr;
    const protocol::MailFightUser* side = nullptr;
    if (fight && fight->attacker().userid() == ask.fighterid()) side = &fight->attacker();
    if (fight && fight->defender().userid() == ask.fighterid()) side = &fight->defender();
    if (!side) {
        ctx.refuse(FIGHT_MAIL_DETAIL, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    protocol::FightMailAck ack;
    ack.set_mailid(ask.mailid());
    ack.set_fighterid(ask.fighterid());
    // Filled by fillParticipants when the report was written, so the page shows the forces as they
    // were in that battle, without asking the world again.
    if (side->part_size() > 0) {
        // The players of the side with what the battle cost each of them.
        *ack.mutable_part() = side->part();
        ctx.reply(FIGHT_MAIL_DETAIL_ACK, ack);
        return;
    }
    // A report filed without its forces: the fighter alone, with no soldiers of a kind the
    // battle did not name (its totals stand on the report itself).
    protocol::Participant* p = ack.add_part();
    p->set_userid(side->userid());
    p->set_icon(side->icon());
    p->set_name(side->name());
    p->set_abbr(side->alliance().abbr());
    p->set_avatar(side->avatar());
    ctx.reply(FIGHT_MAIL_DETAIL_ACK, ack);
}

void onShare(Context& ctx, const std::string& body) {
    protocol::ShareFightReportInfo ask;
    if (!parseBody(ask, body, "SHARE_FIGHT_REPORT_REQ")) return;
    MailState& st = mailStateOf(ctx.server());
    Stored* s = findMail(ctx.server(), ctx.session().userId, ask.mailid());
    // Sharing starts from a battle report the asker still holds. Once the mail is deleted it
    // cannot be shared again, although a replay made earlier remains.
    if (!s || s->mail.baseinfo().mailtype() != REPORT_PLAYER_BATTLE) {
        ctx.refuse(SHARE_FIGHT_REPORT_REQ, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    const std::pair<int64_t, int64_t> report{ctx.session().userId, ask.mailid()};
    // The next id is offered, but it is stored only when this report has no replay yet. The first
    // report shared gets 5000000001 and a second one 5000000002; sharing the first again finds
    // 5000000001, and the counter must then stay where it is.
    auto [shared, first] = st.replayOfReport.try_emplace(report, st.nextReplayId);
    const int64_t replayId = shared->second;
    if (first) {
        ++st.nextReplayId;
        protocol::OneMail copy = s->mail;
        // The copy takes the replay id as its mail id, so a client that opens the replay can ask
        // for its fight detail with the id it finds in the mail. The report in the box keeps its
        // own id.
        copy.mutable_baseinfo()->set_mailid(replayId);
        st.replays[replayId] = std::move(copy);
        st.replayOwners[replayId] = ctx.session().userId;
    }
    protocol::ReplayInfo ack;
    ack.set_replayid(replayId);
    ctx.reply(SHARE_FIGHT_REPORT_ACK, ack);
}

void onReadReplay(Context& ctx, const std::string& body) {
    protocol::ReadReplayInfo ask;
    if (!parseBody(ask, body, "READ_REPLAY_REQ")) return;
    MailState& st = mailStateOf(ctx.server());
    // Found by id alone: the reader need not be the one who shared it, whose id is sent along as
    // the owner.
    auto it = st.replays.find(ask.replayid());
    if (it == st.replays.end()) {
        ctx.refuse(READ_REPLAY_REQ, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    protocol::ReplayDetailInfo ack;
    ack.set_replayid(it->first);
    ack.set_owner(st.replayOwners[it->first]);
    *ack.mutable_mail() = it->second;
    ctx.reply(READ_REPLAY_ACK, ack);
}

// A kingdom mail as its readers get it: the president's mail (kind 101), its sender as the
// world knows them, its row's lines in the inbox content.
int64_t filePresidentMail(Server& server, int64_t presidentId, int64_t to, int serverId,
                          const std::string& title, const std::string& content) {
    // Looked up for each recipient, as this function builds and files one complete mail per call.
    const Who sender = who(server.world(), presidentId);
    protocol::OneMail mail;
    protocol::MailBaseInfo* base = mail.mutable_baseinfo();
    base->set_senderid(presidentId);
    base->set_sendername(sender.name);
    base->set_mailtype(INBOX_RECIVED_PRES);
    protocol::InBoxMailContent* in = mail.mutable_inboxcontent();
    in->set_title(title);
    in->set_content(content);
    in->set_sendername(sender.name);
    in->set_senderabbr(sender.abbr);
    // Title and text are written a second time here: the inbox content above serves the list's
    // row, this part the opened mail. Both must be set alike, or the row and the mail would
    // differ.
    protocol::PresMail* pres = mail.mutable_content()->mutable_inbox()->mutable_presidentmail();
    pres->set_serverid(serverId);
    pres->mutable_sender()->set_userid(presidentId);
    pres->mutable_sender()->set_username(sender.name);
    pres->mutable_sender()->set_icon(sender.icon);
    pres->mutable_sender()->set_allianceid(sender.allianceId);
    // The alliance name field carries the abbreviation, the only form of the name that Who holds.
    pres->mutable_sender()->set_alliancename(sender.abbr);
    pres->set_title(title);
    pres->set_content(content);
    return fileMail(server, to, mail);
}

// Alliance mail: from a member to every member of their own alliance; kingdom mail: from the
// president to every player of the kingdom, as the president's mail.
void onCreateMail(Context& ctx, const std::string& body) {
    protocol::CreateMailInfo ask;
    if (!parseBody(ask, body, "CREATE_MAIL_REQ")) return;
    Server& server = ctx.server();
    const int64_t me = ctx.session().userId;
    const Who sender = who(server.world(), me);
    // Alliance mail goes to the sender's own alliance; kingdom mail (a server id and no
    // alliance) to every player of the sender's own kingdom, from its president in peace.
    const nlohmann::json* self = server.world().player(me);
    // An asker who is not among the players gets 0. Kingdom mail needs a server id other than 0,
    // so such an asker cannot match their own kingdom and is refused.
    const int homeServer = self ? self->value("LocationServerID", 0) : 0;
    // An alliance id decides first: a request with both ids set is treated as alliance mail. With
    // neither set it also takes the alliance road, where the test for id 0 refuses it.
    const bool kingdom = ask.serverid() != 0 && ask.asid() == 0;
    // Alliance mail needs a member holding the right to send it; the subject may be empty.
    const bool allowed =
        kingdom ? ask.serverid() == homeServer && royalMayWriteToKingdom(server, me)
                : ask.asid() != 0 && ask.asid() == allianceOfUser(server.world(), me) &&
                      alliancePermits(server.world(), me, PERM_SEND_MAIL);
    // The right to send is settled before the text is looked at, so a player without it gets that
    // answer even when the mail is empty or too long.
    if (!allowed) {
        ctx.refuse(CREATE_MAIL_REQ, kCodeRefused,
                   kingdom ? TextKey("LC_ALERT_mail_kingdom_not_allowed")
                           : TextKey("LC_ALERT_mail_alliance_not_allowed"));
        return;
    }
    if (ask.content().empty()) {
        ctx.refuse(CREATE_MAIL_REQ, kCodeRefused, "LC_ALERT_mail_empty");
        return;
    }
    // Counted in characters and not in bytes, so text in multibyte letters gets the same room. A
    // title of exactly the limit passes; only one character more is refused.
    if (engine::text::countChars(ask.title()) > kTitleMax) {
        ctx.refuse(CREATE_MAIL_REQ, kCodeRefused, "LC_ALERT_mail_title_too_long");
        return;
    }
    if (engine::text::countChars(ask.content()) > kContentMax) {
        ctx.refuse(CREATE_MAIL_REQ, kCodeRefused, "LC_ALERT_mail_too_long");
        return;
    }
    // The full list of recipients is gathered before the first mail is filed. The sender is not
    // taken out of it: a member listed in their alliance, or the president in the kingdom,
    // receives the mail too.
    std::vector<int64_t> members;
    if (kingdom) {
        const nlohmann::json& players = server.world().doc("players")["players"];
        if (players.is_array())
            for (const auto& p : players)
                if (p.value("LocationServerID", 0) == homeServer)
                    members.push_back(p.value("ID", int64_t{0}));
    } else {
        const nlohmann::json& alliances = server.world().doc("alliances");
        if (auto list = alliances.find("alliances"); list != alliances.end() && list->is_array())
            for (const auto& a : *list)
                if (a.value("AllianceID", 0) == ask.asid())
                    if (auto m = a.find("members"); m != a.end() && m->is_array())
                        for (const auto& id : *m) members.push_back(id.get<int64_t>());
    }
    for (int64_t to : members) {
        if (kingdom) {
            filePresidentMail(server, me, to, homeServer, ask.title(), ask.content());
            continue;
        }
        // Built anew for each member, so the recipients hold separate mails with their own ids and
        // read marks.
        protocol::OneMail mail;
        protocol::MailBaseInfo* base = mail.mutable_baseinfo();
        base->set_senderid(me);
        base->set_sendername(sender.name);
        base->set_mailtype(INBOX_RECIVED_PLAYER);
        protocol::InBoxMailContent* in = mail.mutable_inboxcontent();
        in->set_title(ask.title());
        in->set_content(ask.content());
        in->set_sendername(sender.name);
        in->set_senderabbr(sender.abbr);
        fileMail(server, to, mail);
    }
    ctx.reply(CREATE_MAIL_ACK);
}

// The attachment of a reward mail: of a custom notice (501) its items, of a bind or top-donor
// reward (504, 505) its items and resources. Granted once; anything else, a mail that is not the
// asker's or one already collected, is refused as the common refusal, with nothing paid.
void onAppend(Context& ctx, const std::string& body) {
    protocol::GetMailAppendReq ask;
    if (!parseBody(ask, body, "GET_MAIL_APPEND")) return;
    Stored* s = findMail(ctx.server(), ctx.session().userId, ask.mailid());
    const int kind = s ? s->mail.baseinfo().mailtype() : 0;
    protocol::SystemReport* sys = s ? s->mail.mutable_content()->mutable_sysreport() : nullptr;
    // What will be paid is gathered from the stored mail and not from the request, which names
    // only the mail id.
    Reward reward;
    google::protobuf::RepeatedPtrField<protocol::ProItemInfo>* items = nullptr;
    int status = 0;
    if (kind == SYSTEM_CUSTOM_MAIL) {
        items = sys->mutable_custom()->mutable_items();
        status = sys->custom().status();
    } else if (kind == SYSTEM_BIND_REWARD || kind == SYSTEM_DONATE_REWARD) {
        items = sys->mutable_common()->mutable_items();
        status = sys->common().status();
        // Entries of the same type are added together, so two rows of 100 and 50 pay 150. The
        // items below are summed in the same way, while the answer still lists the rows as the
        // mail has them.
        for (const protocol::SimpleRes& r : sys->common().resinfo())
            reward.resources[r.type()] += r.amount();
    }
    if (items)
        for (const protocol::ProItemInfo& item : *items) reward.items[item.id()] += item.amount();
    if (items && status == APPEND_HAVE_GET) {
        // Collected before: the answer says so, and the client shows the mail collected.
        protocol::GetMailAppendAck ack;
        ack.set_mailid(ask.mailid());
        ack.set_code(APPEND_HAVE_GET);
        ctx.reply(GET_MAIL_APPEND_ACK, ack);
        return;
    }
    // The order matters: the grant stands last, so it is tried only for a reward mail whose status
    // is still uncollected. A grant that is turned down leaves the status as it was and the
    // request is refused.
    if (!items || status != APPEND_NOT_GET ||
        !grant(ctx, "mail/" + std::to_string(ask.mailid()), reward)) {
        ctx.refuse(GET_MAIL_APPEND, kCodeRefused, "LC_MAIL_Mail_Nomail");
        return;
    }
    // Set only after the grant has succeeded. The status lives in the part that belongs to the
    // mail's kind, the same one it was read from above.
    if (kind == SYSTEM_CUSTOM_MAIL)
        sys->mutable_custom()->set_status(APPEND_HAVE_GET);
    else
        sys->mutable_common()->set_status(APPEND_HAVE_GET);
    protocol::GetMailAppendAck ack;
    ack.set_mailid(ask.mailid());
    *ack.mutable_items() = *items;
    ack.set_code(0);
    ctx.reply(GET_MAIL_APPEND_ACK, ack);
}

// The seed must come before the count, so that a first login already shows the seed mail as
// unread.
void onLoginPushMail(Context& ctx) {
    seedOnce(ctx.server());
    pushUnread(ctx.server(), ctx.session().userId);
}

// Binds each command to its handler when the program starts. The handlers are local to this
// namespace, so a new one is reached only through an entry here.
AreaRegistrar mailArea("mail", {{GET_MAIL_LIST_REQ, onListMail},
                                {READ_MAIL_REQ, onRead},
                                {DELETE_MAIL_REQ, onDelete},
                                {MARK_MAIL_READED_REQ, onMark},
                                {SAVE_MAIL_REQ, onSave},
                                {ALL_TYPE_MAIL_READED, onReadAll},
                                {FIGHT_MAIL_DETAIL, onFightDetail},
                                {SHARE_FIGHT_REPORT_REQ, onShare},
                                {READ_REPLAY_REQ, onReadReplay},
                                {CREATE_MAIL_REQ, onCreateMail},
                                {GET_MAIL_APPEND, onAppend}});
LoginPushRegistrar mailPushes("mail", 400, onLoginPushMail);

}  // namespace

// The one place where a mail enters a box; all the mail functions end here. The mail is taken by
// value, so the caller's message stays unchanged and can be filed again for the next player.
int64_t fileMail(Server& server, int64_t userId, protocol::OneMail mail) {
    int64_t id = 0;
    // The state is touched only inside run. The callback captures by reference and sets the id
    // returned below, so run must have finished it before it returns. Several callers are already
    // inside a run of their own when they get here.
    server.run([&] {
        MailState& st = mailStateOf(server);
        id = st.nextId++;
        // Id and creation time are set here and replace whatever the caller put in, which keeps
        // ids unique and rising.
        mail.mutable_baseinfo()->set_mailid(id);
        mail.mutable_baseinfo()->set_createtime(server.nowMs());
        // Stored before anything is sent, so the unread counts that follow the new mail's notice
        // already include it.
        st.boxes[userId].mails[id].mail = mail;
        sendToUser(server, userId, NEW_MAIL_NTF, mail);
        pushUnread(server, userId);
    });
    return id;
}

void mailBattle(Server& server, int64_t attackerId, int64_t defenderId, int x, int y, int ax,
                int ay, int64_t attackerTroops, bool attackerWon) {
    // The attacker's losses are derived from the troops by whole-number division: 1000 troops give
    // 100 and 50, and 9 troops give 0 and 0. The defender below gets fixed figures whatever the
    // attacker sends.
    const MailFighter attacker{attackerId, attackerTroops, attackerTroops / 10,
                               attackerTroops / 20};
    const MailFighter defender{defenderId, 500, 100, 40};
    // Each side of one kind of soldier, as its losses page lists it.
    const auto force = [](const MailFighter& f) {
        return BattleForce{f.userId, {{1, f.troops}}, {{1, f.dead}}, {{1, f.wounded}}};
    };
    mailBattleTo(server, {attackerId}, {defenderId}, attacker, defender, x, y, ax, ay, attackerWon,
                 {force(attacker)}, {force(defender)});
}

void mailBattleTo(Server& server, const std::vector<int64_t>& attackers,
                  const std::vector<int64_t>& defenders, const MailFighter& attacker,
                  const MailFighter& defender, int x, int y, int ax, int ay, bool attackerWon,
                  const std::vector<BattleForce>& attackerForces,
                  const std::vector<BattleForce>& defenderForces) {
    server.run([&] {
        World& world = server.world();
        const Who a = who(world, attacker.userId), d = who(world, defender.userId);
        // The mails differ only in the side their reader was on. A player named in both lists gets
        // two mails, one from each side.
        std::vector<std::pair<int64_t, bool>> readers;  // (player, on the attacking side)
        for (int64_t id : attackers) readers.emplace_back(id, true);
        for (int64_t id : defenders) readers.emplace_back(id, false);
        for (const auto& [owner, attacking] : readers) {
            protocol::OneMail mail;
            protocol::MailBaseInfo* base = mail.mutable_baseinfo();
            base->set_senderid(attacker.userId);
            base->set_sendername(a.name);
            base->set_mailtype(REPORT_PLAYER_BATTLE);
            protocol::FightMailContent* brief = mail.mutable_fightcontent();
            brief->mutable_pos()->set_xpos(x);
            brief->mutable_pos()->set_ypos(y);
            brief->set_result(attackerWon ? ATK_WIN : DEF_WIN);
            // The plain alliance and name fields hold the attacker for readers of both sides, and
            // the defender has fields of its own. The client must go by isattack to tell which of
            // the two is the reader.
            brief->set_alliancename(a.abbr);
            brief->set_enemyname(a.name);
            brief->set_attackerid(attacker.userId);
            brief->set_defid(defender.userId);
            brief->set_defabbr(d.abbr);
            brief->set_defname(d.name);
            brief->set_isattack(attacking ? 1 : 0);
            protocol::SimpleFightReport* fight =
                mail.mutable_content()->mutable_comreport()->mutable_fight();
            fight->set_fighttime(server.nowMs());
            fight->mutable_pos()->set_xpos(x);
            fight->mutable_pos()->set_ypos(y);
            fight->mutable_attackerpos()->set_xpos(ax);
            fight->mutable_attackerpos()->set_ypos(ay);
            fight->set_result(attackerWon ? ATK_WIN : DEF_WIN);
            fillFighter(fight->mutable_attacker(), world, attacker);
            fillFighter(fight->mutable_defender(), world, defender);
            // These rows are what onFightDetail answers with. If a side's forces are empty no row
            // is added, and that handler falls back to the fighter alone.
            fillParticipants(fight->mutable_attacker(), world, attackerForces);
            fillParticipants(fight->mutable_defender(), world, defenderForces);
            fileMail(server, owner, mail);
        }
    });
}

void mailRebelScout(Server& server, int64_t userId, int x, int y, int level, int cfgId,
                    const std::vector<std::pair<int, int64_t>>& warriors) {
    server.run([&] {
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(REPORT_PLAYER_REBEL_SCOUT);
        protocol::RebelScoutReportDetail* d =
            mail.mutable_content()->mutable_monreport()->mutable_rebelscout();
        protocol::RebelScoutReportBase* base = d->mutable_baseinfo();
        base->mutable_pos()->mutable_pos()->set_xpos(x);
        base->mutable_pos()->mutable_pos()->set_ypos(y);
        base->set_level(level);
        base->set_cfgid(cfgId);
        base->set_result(true);
        // A scout that learned no warrior is short of information: the report says so.
        d->set_isexact(!warriors.empty());
        d->set_canget(!warriors.empty());
        if (warriors.empty()) {
            // A scout that learned nothing still gets a report, with no troop entries at all, not
            // even a total of 0.
            fileMail(server, userId, mail);
            return;
        }
        int64_t total = 0;
        for (const auto& [type, count] : warriors) {
            protocol::ProArmyInfo* a = d->add_troops();
            a->set_armytype(type);
            a->set_armycount(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
            // Sums the full counts, not the capped ones written above. Warriors of 200 of kind 1
            // and 50 of kind 3 give three entries: 200, 50 and, as kind 0, 250.
            total += count;
        }
        // The total comes as the entry of kind 0.
        protocol::ProArmyInfo* all = d->add_troops();
        all->set_armytype(0);
        all->set_armycount(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
        fileMail(server, userId, mail);
    });
}
// Files two mails from one scouting: the result for the scout and a notice for the one who was
// scouted. Both carry the city's position, and the notice carries nothing of what the scout
// learned.
void mailScout(Server& server, int64_t scoutId, int64_t targetId, int x, int y) {
    server.run([&] {
        World& world = server.world();
        const Who s = who(world, scoutId), t = who(world, targetId);
        // A shielded city shows the scout nothing: both reports say the scout failed on it.
        const bool shielded = itemsShielded(world, targetId, server.nowMs());
        // Decided once for both mails, so the two sides cannot be told different outcomes.
        const int result = shielded ? SCOUT_FAIL : SCOUT_SUCC;
        protocol::OneMail report;
        report.mutable_baseinfo()->set_mailtype(REPORT_PLAYER_SCOUT);
        report.mutable_baseinfo()->set_sendername(t.name);
        protocol::FightMailContent* brief = report.mutable_fightcontent();
        brief->mutable_pos()->set_xpos(x);
        brief->mutable_pos()->set_ypos(y);
        brief->set_result(result);
        brief->set_alliancename(t.abbr);
        brief->set_enemyname(t.name);
        protocol::ScoutReportDetail* detail =
            report.mutable_content()->mutable_comreport()->mutable_scout();
        protocol::ScoutReportBase* base = detail->mutable_baseinfo();
        base->set_userid(targetId);
        base->set_name(t.name);
        base->set_icon(t.icon);
        base->set_avatar(t.avatar);
        base->mutable_alliance()->set_abbr(t.abbr);
        base->mutable_pos()->set_xpos(x);
        base->mutable_pos()->set_ypos(y);
        base->set_result(result);
        if (shielded) {
            base->set_failtype(SCOUT_FAILURE_SHIELD);
        } else {
            detail->set_isexact(true);
            detail->set_canget(true);
            // What the city holds of each kind a scout reads.
            const nlohmann::json* target = world.player(targetId);
            // Three cases follow from this. A player with resources shows what they hold, a player
            // without the entry shows 0 of each, and a city that is no player gives a null value,
            // for which a fixed 5000 of each is reported.
            const nlohmann::json held =
                target ? target->value("resources", nlohmann::json::object()) : nlohmann::json();
            for (int type : {RES_FOOD, RES_WOOD, RES_IRON, RES_COIN}) {
                protocol::SimpleRes* r = detail->add_resinfo();
                r->set_type(type);
                r->set_amount(held.is_object() ? held.value(std::to_string(type), int64_t{0})
                                               : 5000);
            }
            int total = 0;
            // The garrison is fixed and not read from the world: 500 of kind 1 and 300 of kind 3,
            // so the total entry is 800.
            for (auto [type, count] : {std::pair{1, 500}, std::pair{3, 300}}) {
                protocol::ProArmyInfo* troops = detail->add_troops();
                troops->set_armytype(type);
                troops->set_armycount(count);
                total += count;
            }
            // The total comes as the entry of kind 0.
            protocol::ProArmyInfo* all = detail->add_troops();
            all->set_armytype(0);
            all->set_armycount(total);
        }
        fileMail(server, scoutId, report);

        protocol::OneMail seen;
        seen.mutable_baseinfo()->set_mailtype(REPORT_PLAYER_BE_SCOUT);
        seen.mutable_baseinfo()->set_senderid(scoutId);
        seen.mutable_baseinfo()->set_sendername(s.name);
        seen.mutable_fightcontent()->mutable_pos()->set_xpos(x);
        seen.mutable_fightcontent()->mutable_pos()->set_ypos(y);
        seen.mutable_fightcontent()->set_alliancename(s.abbr);
        seen.mutable_fightcontent()->set_enemyname(s.name);
        protocol::ScoutReportBase* by =
            seen.mutable_content()->mutable_comreport()->mutable_bescout()->mutable_baseinfo();
        by->set_userid(scoutId);
        by->set_name(s.name);
        by->set_avatar(s.avatar);
        by->mutable_alliance()->set_abbr(s.abbr);
        by->mutable_pos()->set_xpos(x);
        by->mutable_pos()->set_ypos(y);
        by->set_result(result);
        if (shielded) by->set_failtype(SCOUT_FAILURE_SHIELD);
        fileMail(server, targetId, seen);
    });
}

void mailRebelFight(Server& server, int64_t userId, int x, int y, int level, bool killed, int cfgId,
                    const std::vector<std::pair<int, int>>& drops) {
    server.run([&] {
        // With 0 the caller leaves the rebel to be found by its tile. The -1 defaults keep an
        // entry without coordinates from matching tile 0,0. If no rebel stands there, the id stays
        // 0.
        if (cfgId == 0) {
            for (const auto& r :
                 server.world().doc("rebels").value("rebels", nlohmann::json::array()))
                if (r.value("x", -1) == x && r.value("y", -1) == y) cfgId = r.value("cfgId", 0);
        }
        const Who w = who(server.world(), userId);
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(REPORT_REBEL_SUMMARY);
        protocol::RebelSummaryReportDetailInfo* d =
            mail.mutable_content()->mutable_monreport()->mutable_rebelsummary();
        d->mutable_baseinfo()->mutable_pos()->set_xpos(x);
        d->mutable_baseinfo()->mutable_pos()->set_ypos(y);
        d->mutable_baseinfo()->set_level(level);
        d->mutable_baseinfo()->set_cfgid(cfgId);
        d->mutable_baseinfo()->set_result(killed ? 1 : REBEL_SUMMARY_REPORT_FAILED);
        protocol::RebelSummaryReportMemberInfo* m = d->add_users();
        m->set_type(REBEL_PLAYER_KILLER);
        m->set_userid(userId);
        m->set_username(w.name);
        m->set_maxhp(1000);
        // The damage is a fixed picture of the outcome: the full 1000 for a kill, 333 of 1000
        // otherwise.
        m->set_killedhp(killed ? 1000 : 333);
        // The report shows what the rebel killer's prize pays.
        if (killed) *m->mutable_items() = questsRebelPrize(server.world(), userId).item();
        // Must come after the prize, because that assignment replaces the whole item list while
        // this adds to it. A rebel that survived lists no items, even if drops were passed in.
        if (killed) addItems(m->mutable_items(), drops);
        fileMail(server, userId, mail);
    });
}

// Reports what a march brought home and pays nothing itself. Its kind is not one that onAppend
// accepts, so the items listed here cannot be collected from the mail.
void mailGathering(Server& server, int64_t userId, int x, int y, int resType, int64_t amount,
                   const std::vector<std::pair<int, int>>& found) {
    server.run([&] {
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(REPORT_COLLECT_RES);
        protocol::CollectResReportDetail* d =
            mail.mutable_content()->mutable_resreport()->mutable_collectres();
        d->mutable_baseinfo()->mutable_pos()->set_xpos(x);
        d->mutable_baseinfo()->mutable_pos()->set_ypos(y);
        d->mutable_baseinfo()->set_restype(resType);
        d->mutable_baseinfo()->set_reslevel(1);
        d->mutable_resinfo()->set_type(resType);
        d->mutable_resinfo()->set_amount(amount);
        // Added as rows of their own beside the gathered resource; an empty list leaves the report
        // with the resource alone.
        addItems(d->mutable_items(), found);
        fileMail(server, userId, mail);
    });
}

int64_t mailSystem(Server& server, int64_t userId, const std::string& title,
                   const std::string& content, const std::vector<std::pair<int, int>>& items) {
    protocol::OneMail mail;
    mail.mutable_baseinfo()->set_mailtype(SYSTEM_CUSTOM_MAIL);
    protocol::SystemCustomMail* c = mail.mutable_content()->mutable_sysreport()->mutable_custom();
    c->set_title(title);
    c->set_content(content);
    addItems(c->mutable_items(), items);
    // A notice without items is filed as already collected, so there is nothing to claim and
    // onAppend does not reach the grant for it.
    c->set_status(items.empty() ? APPEND_HAVE_GET : APPEND_NOT_GET);
    return fileMail(server, userId, mail);
}

int64_t mailPresident(Server& server, int64_t presidentId, int64_t userId, const std::string& title,
                      const std::string& content) {
    int64_t id = 0;
    server.run([&] {
        const nlohmann::json* p = server.world().player(presidentId);
        // The kingdom shown is the president's own, or 0 if the president is not among the
        // players. Rights and text lengths are not looked at here; onCreateMail does that for mail
        // written by players.
        id = filePresidentMail(server, presidentId, userId, p ? p->value("LocationServerID", 0) : 0,
                               title, content);
    });
    return id;
}

// The kind must be one of the two reward kinds that onAppend reads from the common part; with
// another kind the attachment could not be collected.
int64_t mailReward(Server& server, int64_t userId, int kind,
                   const std::vector<std::pair<int, int>>& items,
                   const std::vector<std::pair<int, int64_t>>& resources) {
    protocol::OneMail mail;
    mail.mutable_baseinfo()->set_mailtype(kind);
    protocol::SystemCommonMail* c = mail.mutable_content()->mutable_sysreport()->mutable_common();
    for (auto [id, amount] : items) {
        protocol::ProItemInfo* item = c->add_items();
        item->set_id(id);
        item->set_amount(amount);
    }
    for (auto [type, amount] : resources) {
        protocol::SimpleRes* r = c->add_resinfo();
        r->set_type(type);
        r->set_amount(amount);
    }
    // Either items or resources are enough to leave the mail open for collection. Only a reward
    // with neither is filed as collected.
    c->set_status(items.empty() && resources.empty() ? APPEND_HAVE_GET : APPEND_NOT_GET);
    return fileMail(server, userId, mail);
}

void mailDivineStrike(Server& server, int x, int y, int range, int sparedAlliance) {
    server.run([&] {
        World& world = server.world();
        std::vector<int64_t> struck;
        // The name serves twice, as the document and as the list inside it. The two lists name
        // their fields differently, and an entry with XPos is read as a player.
        for (const char* name : {"players", "cities"}) {
            const nlohmann::json& d = world.doc(name);
            auto list = d.find(name);
            if (list == d.end() || !list->is_array()) continue;
            for (const auto& c : *list) {
                const bool player = c.contains("XPos");
                const int cx = player ? c.value("XPos", -1) : c.value("x", -1);
                const int cy = player ? c.value("YPos", -1) : c.value("y", -1);
                const int64_t owner =
                    player ? c.value("ID", int64_t{0}) : c.value("userId", int64_t{0});
                // The area is a square, edges included: at 100,100 with range 2 the tile 102,98 is
                // struck and 103,100 is not. The difference is taken in 64 bits, so far-off
                // coordinates cannot overflow. Entries without owner or position are passed over,
                // and a spared alliance of 0 spares nobody.
                if (owner == 0 || cx < 0 || cy < 0 || std::abs(int64_t{cx} - x) > range ||
                    std::abs(int64_t{cy} - y) > range ||
                    (sparedAlliance != 0 && allianceOfUser(world, owner) == sparedAlliance))
                    continue;
                // An owner may stand in both lists or have several cities within range. This keeps
                // it to one mail per owner.
                if (std::find(struck.begin(), struck.end(), owner) == struck.end())
                    struck.push_back(owner);
            }
        }
        const std::string place = " X:" + std::to_string(x) + " Y:" + std::to_string(y);
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(REPORT_PLAYER_COMMON_COMBAT);
        // The list's row of a common report is a template report: its title and outcome lines.
        protocol::FightMailContent* row = mail.mutable_fightcontent();
        row->mutable_pos()->set_xpos(x);
        row->mutable_pos()->set_ypos(y);
        row->set_istable(true);
        row->set_title("LC_PRESIDENT_Skill_1");
        row->set_content("LC_HINT_Rezerur17");
        row->add_contentpara(place);
        protocol::CommonCombatDetail* c =
            mail.mutable_content()->mutable_comreport()->mutable_common();
        c->mutable_pos()->set_serverid(1);
        c->mutable_pos()->mutable_pos()->set_xpos(x);
        c->mutable_pos()->mutable_pos()->set_ypos(y);
        c->set_title("LC_PRESIDENT_Skill_1");
        c->set_content("LC_HINT_Rezerur17");
        c->add_contentpara(place);
        // The same message is filed for each owner struck; fileMail works on its own copy and
        // gives each one its own id.
        for (int64_t owner : struck) fileMail(server, owner, mail);
    });
}

// Tells the defender alone who forced the move. The coordinates are the attacker's, and they stand
// both in the report and in its row, since the list shows the row without opening the report.
void mailForceRelocate(Server& server, int64_t defenderId, int64_t attackerId, int ax, int ay) {
    server.run([&] {
        const Who a = who(server.world(), attackerId);
        protocol::OneMail mail;
        mail.mutable_baseinfo()->set_mailtype(REPORT_PLAYER_FORCE_RELOCATE);
        mail.mutable_baseinfo()->set_senderid(attackerId);
        mail.mutable_baseinfo()->set_sendername(a.name);
        protocol::ForceRelocateReport* r =
            mail.mutable_content()->mutable_comreport()->mutable_forcerelocate();
        r->set_attackerid(attackerId);
        r->set_name(a.name);
        r->mutable_attackerpos()->set_xpos(ax);
        r->mutable_attackerpos()->set_ypos(ay);
        r->mutable_alliance()->set_allianceid(a.allianceId);
        r->mutable_alliance()->set_abbr(a.abbr);
        // The list's row: who moved the city, and from where.
        protocol::FightMailContent* brief = mail.mutable_fightcontent();
        brief->set_attackerid(attackerId);
        brief->set_alliancename(a.abbr);
        brief->set_enemyname(a.name);
        brief->mutable_pos()->set_xpos(ax);
        brief->mutable_pos()->set_ypos(ay);
        fileMail(server, defenderId, mail);
    });
}

// Gives 0 when nobody owns the tile, so callers must treat 0 as no owner.
int64_t mailCityOwnerAt(Server& server, int x, int y) {
    int64_t owner = 0;
    server.run([&] {
        World& world = server.world();
        for (const char* name : {"players", "cities"}) {
            const nlohmann::json& d = world.doc(name);
            auto list = d.find(name);
            if (list == d.end() || !list->is_array()) continue;
            for (const auto& c : *list) {
                const bool player = c.contains("XPos");
                const int cx = player ? c.value("XPos", -1) : c.value("x", -1);
                const int cy = player ? c.value("YPos", -1) : c.value("y", -1);
                // The first owner found is kept. Players are searched before cities, so a player
                // wins over a city entry on the same tile, and an entry whose id reads as 0 does
                // not end the search.
                if (cx == x && cy == y && owner == 0)
                    owner = player ? c.value("ID", int64_t{0}) : c.value("userId", int64_t{0});
            }
        }
    });
    return owner;
}

// Gives the ids of one box, newest first, in the order onListMail uses but without its page limit.
// The saved box can be asked for too, and a user without mail gets an empty list.
std::vector<int64_t> mailIds(Server& server, int64_t userId, int category) {
    std::vector<int64_t> ids;
    server.run([&] {
        const auto& mails = mailStateOf(server).boxes[userId].mails;
        for (auto it = mails.rbegin(); it != mails.rend(); ++it)
            if (inCategory(it->second, category)) ids.push_back(it->first);
    });
    return ids;
}

}  // namespace devserver
