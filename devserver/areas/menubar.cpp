// The menu bar's area of the development server: the alliance list behind the alliance button of
// a player without an alliance. The prize list and the recommended quest's claim are the quests'
// area's.
#include "CProto.pb.h"
#include "CProto1.pb.h"
#include "devserver/Area.h"
#include "devserver/World.h"
#include "game/Enum/Cmd.h"

#include <nlohmann/json.hpp>

namespace devserver {
namespace {

// Every seeded alliance, by its brief.
void onAllianceList(Context& ctx, const std::string&) {
    protocol::AllianceListInfo list;
    const nlohmann::json& doc = ctx.world().doc("alliances");
    if (auto it = doc.find("alliances"); it != doc.end() && it->is_array()) {
        for (const auto& a : *it) {
            protocol::AllianceBriefInfo* brief = list.add_list();
            brief->set_allianceid(a.value("AllianceID", 0));
            brief->set_name(a.value("Name", ""));
            brief->set_abbr(a.value("Abbr", ""));
            brief->set_color(a.value("Color", 0));
            brief->set_logo(a.value("logo", 0));
            brief->set_owner(a.value("leader", int64_t{0}));
            if (auto m = a.find("members"); m != a.end() && m->is_array()) {
                brief->set_force(static_cast<int>(m->size()));
            }
        }
    }
    ctx.reply(ALLIANCE_LIST_ACK, list);
}

AreaRegistrar area("menubar", {{ALLIANCE_LIST_REQ, onAllianceList}});

}  // namespace
}  // namespace devserver
