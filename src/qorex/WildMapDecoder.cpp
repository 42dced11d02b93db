// The core's decoding of the world map's view notices.
#include "qorex/WildMapDecoder.h"

#include "qorex/CActorManger.h"
#include "qorex/CMapManager.h"
#include "qorex/ClientSinkCallbackMgr.h"
#include "qorex/HostCalls.h"
#include "qorex/WildMapCalls.h"
#include "script/Log.h"
#include "script/Registry.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace qorex {
namespace {

// Tile kinds of the server (the layer's TILE_ constants).
constexpr int kTileCity = 3, kTileLand = 4, kTileFort = 5, kTileTemple = 6, kTileMonument = 7,
              kTileRebel = 8, kTileFirstRes = 10, kTileLastRes = 22;
// Upper limit, 16,777,216 bytes, on the size a packed notice may claim; decodeCompressed tests it
// before it allocates the output.
constexpr size_t kMaxUnpacked = 16u << 20;

// A reader of the protocol buffers wire format: varints and length-delimited fields, the two
// kinds the map bodies use; fixed-width fields are skipped.
class Wire {
  public:
    explicit Wire(std::string_view data) : d_(data) {}
    bool done() const { return i_ >= d_.size(); }
    bool failed() const { return bad_; }

    // The next field's number and wire type; false at the end or on a broken body.
    bool next(int& field, int& type) {
        // A body may end only between two fields: running out of bytes here is the normal end,
        // while running out inside the key or a value sets the failure flag.
        if (done() || bad_) return false;
        const std::optional<uint64_t> key = varint();
        // The key holds the field number above its three lowest bits and the wire type in them:
        // 0x12 is 18, so field 2 with type 2. Field number 0 is not valid in the format and breaks
        // the body.
        if (!key || (*key >> 3) == 0) return fail();
        field = static_cast<int>(*key >> 3);
        type = static_cast<int>(*key & 7);
        return true;
    }
    // Gives 0 when the varint is cut short, so a caller may store the result without a test; the
    // flag set here makes walk report the body as broken. A negative number arrives as its 64-bit
    // pattern and comes back negative through the cast.
    int64_t integer() {
        const std::optional<uint64_t> v = varint();
        if (!v) fail();
        return static_cast<int64_t>(v.value_or(0));
    }
    std::string_view bytes() {
        const std::optional<uint64_t> n = varint();
        // The length is compared with what is left, not added to the position, so a huge length
        // cannot wrap around and pass.
        if (!n || *n > d_.size() - i_) {
            fail();
            return {};
        }
        // The result is a view into the body, not a copy, and is valid only as long as the body's
        // bytes are.
        std::string_view out = d_.substr(i_, static_cast<size_t>(*n));
        i_ += static_cast<size_t>(*n);
        return out;
    }
    // Steps over a value whose key has been read, so the reader stands on the next key. Types
    // other than these four have no length known here, so the rest of the body could not be
    // located and the read fails.
    void skip(int type) {
        switch (type) {
            case 0:
                integer();
                break;
            case 1:
                advance(8);
                break;
            case 2:
                bytes();
                break;
            case 5:
                advance(4);
                break;
            default:
                fail();
        }
    }
    // The flag is not cleared again, so a reader that has failed once yields no further field. The
    // false result lets next() return the call directly.
    bool fail() {
        bad_ = true;
        return false;
    }

  private:
    // Joins groups of seven bits, lowest first, until a byte without the top bit: AC 02 gives 0x2C
    // + (2 << 7) = 44 + 256 = 300. At most ten bytes are read; a number that has not ended by
    // then, or that the body cuts off, gives nullopt.
    std::optional<uint64_t> varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (i_ >= d_.size()) return std::nullopt;
            const auto b = static_cast<uint8_t>(d_[i_++]);
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        return std::nullopt;
    }
    void advance(size_t n) {
        if (n > d_.size() - i_) {
            fail();
            return;
        }
        i_ += n;
    }
    std::string_view d_;
    // Position of the next unread byte. It does not pass d_.size(), which keeps the subtractions
    // d_.size() - i_ in bytes() and advance() from wrapping.
    size_t i_ = 0;
    bool bad_ = false;
};

// Walks a message's fields: `on` gets (field, type, wire) and reads the field or returns false
// to have it skipped. False when the body is broken.
template <class On>
bool walk(std::string_view body, On on) {
    Wire w(body);
    int field = 0, type = 0;
    while (w.next(field, type)) {
        // A callback that returns false must not have read anything from the wire, because skip
        // then reads the value from the current position. One that has taken the value returns
        // true even if it found fault with it.
        if (!on(field, type, w)) w.skip(type);
        if (w.failed()) return false;
    }
    // next() gives false both at the end and on a broken key; the flag tells the two apart. An
    // empty body is valid and leaves the targets at their initial values.
    return !w.failed();
}

// Reads varint fields into integers, and the repeated hero lists (packed or not).
#define INT_FIELD(n, target)                                                          \
    case n:                                                                           \
        if (type != 0) return false;                                                  \
        target = static_cast<std::remove_reference_t<decltype(target)>>(w.integer()); \
        return true;
// Takes a copy because the bytes belong to the notice's body, and a body unpacked by
// decodeCompressed is gone once that function returns. Like INT_FIELD it needs `type` and `w` in
// scope, and it leaves a field of another wire type to be skipped.
#define STR_FIELD(n, target)             \
    case n:                              \
        if (type != 2) return false;     \
        target = std::string(w.bytes()); \
        return true;

// Called once for each occurrence of the repeated field and appends one hero per call. An entry
// without field 1 appends 0.
bool readHeroList(int type, Wire& w, std::vector<int>& heroes) {
    // GroupHeroInfo { HeroID = 1; AdvLevel = 2 }
    if (type != 2) return false;
    int hero = 0;
    if (!walk(w.bytes(), [&](int field, int type, Wire& w) {
            switch (field) { INT_FIELD(1, hero) default : return false; }
        })) {
        // The entry was walked by a reader of its own, so its failure has to be set on the outer
        // reader by hand. Returning true keeps walk from skipping a value already consumed; walk
        // then sees the flag and stops.
        w.fail();
        return true;
    }
    heroes.push_back(hero);
    return true;
}

// The parts of one tile as views into its body, usable only while decodeTile runs. Each flag
// records presence apart from the content, since a part that was sent can still be empty.
struct Sections {
    std::string_view res, rebel, fort, land, city, temple, ab, baseTile;
    bool hasBase = false, hasRes = false, hasRebel = false, hasFort = false, hasLand = false,
         hasCity = false, hasTemple = false, hasAb = false;
};

// Field 1 packs the position as y * 1024 + x: 5127 gives x = 7 and y = 5. If the field is absent
// the tile is (0, 0).
bool readCommon(std::string_view body, WildTileRecord& r) {
    int misc = 0;
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(1, misc)
            INT_FIELD(2, r.owner)
            INT_FIELD(3, r.alliance)
            default:
                return false;
        }
    });
    r.tileX = misc % 1024;
    r.tileY = misc / 1024;
    return ok;
}

// Fills the resource part of the record. The occupation times go to the caller instead of the
// record, because decodeTile uses them only when the conversion times are both zero.
bool readRes(std::string_view body, WildTileRecord& r, int64_t& landBegin, int64_t& landEnd) {
    int myHero = 0;
    int64_t chgBegin = 0, chgEnd = 0;
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(2, r.level)
            INT_FIELD(3, r.amount)
            INT_FIELD(6, chgBegin)
            INT_FIELD(7, chgEnd)
            INT_FIELD(9, r.helper)
            INT_FIELD(10, r.helperAlliance)
            INT_FIELD(12, myHero)
            INT_FIELD(13, r.capacity)
            INT_FIELD(14, landBegin)
            INT_FIELD(15, landEnd)
            default:
                return false;
        }
    });
    // Zero means the field was absent or names no hero, so the list stays empty instead of holding
    // a hero 0.
    if (myHero > 0) r.myHeroes.push_back(myHero);
    r.beginTime = chgBegin;
    r.endTime = chgEnd;
    return ok;
}

bool readFort(std::string_view body, WildTileRecord& r) {
    return walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(2, r.beginTime)
            INT_FIELD(3, r.endTime)
            INT_FIELD(4, r.helper)
            INT_FIELD(5, r.helperAlliance)
            INT_FIELD(6, r.helperGod)
            INT_FIELD(7, r.helperPower)
            default:
                return false;
        }
    });
}

// Fills the same members as readFort but from other field numbers, so the two cannot share one
// table: here power is 8 and god is 9, there god is 6 and power is 7.
bool readLand(std::string_view body, WildTileRecord& r) {
    return walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(2, r.beginTime)
            INT_FIELD(3, r.endTime)
            INT_FIELD(6, r.helper)
            INT_FIELD(7, r.helperAlliance)
            INT_FIELD(8, r.helperPower)
            INT_FIELD(9, r.helperGod)
            default:
                return false;
        }
    });
}

// Runs after readCommon, so fields 11 and 13 replace the owner and alliance read there; when they
// are absent the common values stand.
bool readCity(std::string_view body, WildTileRecord& r) {
    return walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(1, r.wall)
            INT_FIELD(3, r.icon)
            INT_FIELD(5, r.nation)
            INT_FIELD(6, r.level)
            STR_FIELD(7, r.ownerName)
            STR_FIELD(8, r.abbr)
            case 9:
                return readHeroList(type, w, r.myHeroes);
                // The macro opens a case label of its own, so this line is entered by field number
                // 10 and not from the return above it.
                INT_FIELD(10, r.power)
                INT_FIELD(11, r.owner)
                INT_FIELD(12, r.god)
                INT_FIELD(13, r.alliance)
            default:
                return false;
        }
    });
}

// The group flag goes to the caller, which picks the actor type by it; a nonzero field 9 sets it.
bool readRebel(std::string_view body, WildTileRecord& r, bool& groupMonster) {
    int64_t cur = 0, max = 0;
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            INT_FIELD(1, r.state)
            INT_FIELD(2, r.cfgId)
            INT_FIELD(4, r.level)
            INT_FIELD(5, cur)
            INT_FIELD(6, max)
            INT_FIELD(9, groupMonster)
            default:
                return false;
        }
    });
    r.amount = static_cast<int>(cur);
    r.capacity = static_cast<int>(max);
    // Dead needs a known full strength: current 0 of 500 is dead, while 0 of 0, as when both
    // fields are absent, is not.
    r.armyDead = max > 0 && cur <= 0;
    return ok;
}

// The temple's id is handed out separately because decodeTile stores it in the map by position,
// not in the actor's record.
bool readTemple(std::string_view body, WildTileRecord& r, int& templeId) {
    return walk(body, [&](int field, int type, Wire& w) {
        switch (field) {
            case 1:
                return readHeroList(type, w, r.myHeroes);
                INT_FIELD(2, r.beginTime)
                INT_FIELD(3, r.endTime)
                STR_FIELD(4, r.ownerName)
                STR_FIELD(5, r.abbr)
                INT_FIELD(6, templeId)
                INT_FIELD(7, r.nextOpenTime)
                INT_FIELD(8, r.freeTime)
                INT_FIELD(9, r.helper)
                INT_FIELD(10, r.helperAlliance)
            default:
                return false;
        }
    });
}

// The layer draws what stands above an actor each time the actor is made or changed.
void callLayer(const script::Fn<calls::WildActorCall>& name, CWildMapBuilding* actor) {
    // A failure in the layer is logged and goes no further, so one overlay that cannot be drawn
    // does not stop the tiles still to be decoded.
    if (auto failure = FailureOf([&] { name(actor); })) {
        script::log().error("{} failed: {}", name.name(), *failure);
    }
}

// Takes the actor and tile types as plain values, since the record they came from has been moved
// into the actor by then. Actor types without a case get no overlay.
void drawOverlays(CWildMapBuilding* actor, int actorType, int tileType) {
    if (!actor) return;
    switch (actorType) {
        case enActorType_WildCityBuilding:
            callLayer(byname::WoldMapMsg_SetCityCommUI, actor);
            callLayer(byname::WoldMapMsg_SetCityBuffUI, actor);
            break;
        case enActorType_WildTempleBuilding:
            callLayer(byname::WoldMapMsg_SetTempleCommUI, actor);
            break;
        case enActorType_WildGroupWarrior:
        case enActorType_WildSingleWarrior:
            callLayer(byname::WoldMapMsg_SetRebelCommUI, actor);
            break;
        case enActorType_WildResBuilding:
            if (auto failure =
                    FailureOf([&] { byname::WorldMap_SetWildResBuildingAnims(actor, tileType); })) {
                script::log().error("{} failed: {}",
                                    byname::WorldMap_SetWildResBuildingAnims.name(), *failure);
            }
            callLayer(byname::WoldMapMsg_SetResLandCommUI, actor);
            break;
        default:
            break;
    }
}

// One ProTile: its actor is made, updated or removed.
bool decodeTile(std::string_view body) {
    WildTileRecord r;
    Sections s;
    bool hasCommon = false;
    std::string_view common;
    // The first pass only collects the parts. Their meaning depends on the tile type in field 2,
    // and the wire format lets fields come in any order, so nothing is interpreted before the
    // whole tile has been walked.
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        if (field == 2) {
            if (type != 0) return false;
            r.tileType = static_cast<int>(w.integer());
            return true;
        }
        if (type != 2) return false;
        const std::string_view part = w.bytes();
        switch (field) {
            case 1:
                common = part, hasCommon = true;
                break;
            case 3:
                s.res = part, s.hasRes = true;
                break;
            case 4:
                s.rebel = part, s.hasRebel = true;
                break;
            case 5:
                s.fort = part, s.hasFort = true;
                break;
            case 6:
                s.land = part, s.hasLand = true;
                break;
            case 7:
                s.city = part, s.hasCity = true;
                break;
            case 8:
                s.temple = part, s.hasTemple = true;
                break;
            case 9:
                s.ab = part, s.hasAb = true;
                break;
            case 10:
                s.baseTile = part, s.hasBase = true;
                break;
            // The bytes of an unknown part were already taken above, so it is dropped here and
            // true is returned; false would make walk skip a second value.
            default:
                break;
        }
        return true;
    });
    // Without the common part the tile has no position, so it counts as broken.
    if (!ok || !hasCommon || !readCommon(common, r)) return false;
    // The base tile's character is the god of the tile's party: the owner of a temple or land,
    // the gatherer of a resource tile.
    int partyGod = 0;
    if (s.hasBase && !walk(s.baseTile, [&](int field, int type, Wire& w) {
            switch (field) { INT_FIELD(3, partyGod) default : return false; }
        })) {
        return false;
    }
    CMapManager* map = CMapManager::GetInstance();
    // A tile off the map is dropped but counts as decoded, so it does not mark its whole notice as
    // broken.
    if (!map->IsTileOnWildMap(r.tileX, r.tileY)) {
        script::log().warn("map tile ({}, {}) lies off the map; dropped", r.tileX, r.tileY);
        return true;
    }
    CActorManger* actors = CActorManger::GetInstance();
    const int t = r.tileType;
    bool group = false;
    int templeId = 0;
    int64_t landBegin = 0, landEnd = 0;
    bool parsed = true;
    // Tested ahead of the tile types, so a tile with this part becomes an alliance building
    // whatever its type says. Only the part's presence matters; its content is not read.
    if (s.hasAb) {
        r.actorType = enActorType_WildAllianceBuilding;
    } else if (t == kTileCity) {
        r.actorType = enActorType_WildCityBuilding;
        // A missing part is no error: the actor is then made from the common fields alone. The
        // branches below follow the same rule.
        parsed = !s.hasCity || readCity(s.city, r);
    } else if (t == kTileLand) {
        r.actorType = enActorType_WildLandBuilding;
        parsed = !s.hasLand || readLand(s.land, r);
    } else if (t == kTileFort) {
        r.actorType = enActorType_WildFortBuilding;
        parsed = !s.hasFort || readFort(s.fort, r);
    } else if (t == kTileTemple) {
        r.actorType = enActorType_WildTempleBuilding;
        parsed = !s.hasTemple || readTemple(s.temple, r, templeId);
        if (s.hasRebel) {
            // Read into a scratch record so that the rebel's level, state and amounts do not
            // overwrite the temple's; only the configuration id is carried over.
            WildTileRecord rebel;
            parsed = parsed && readRebel(s.rebel, rebel, group);
            r.cfgId = rebel.cfgId;
        }
    } else if (t == kTileMonument) {
        r.actorType = enActorType_WildRoyalBuilding;
    } else if (t == kTileRebel) {
        // The part has to be read before the actor type is chosen, because the group flag comes
        // from it. Without the part the rebel counts as a single warrior.
        parsed = !s.hasRebel || readRebel(s.rebel, r, group);
        r.actorType = group ? enActorType_WildGroupWarrior : enActorType_WildSingleWarrior;
    } else if (t >= kTileFirstRes && t <= kTileLastRes) {
        r.actorType = enActorType_WildResBuilding;
        parsed = !s.hasRes || readRes(s.res, r, landBegin, landEnd);
        // Marks that a rebel part came with the resource tile; its content is not read here.
        if (s.hasRebel) r.state = 1;
        // The occupation period replaces the conversion one when no conversion runs.
        if (r.beginTime == 0 && r.endTime == 0) {
            r.beginTime = landBegin;
            r.endTime = landEnd;
        }
    }
    // Up to this point neither the map nor the actors have been changed, so a broken tile leaves
    // whatever stood there as it was.
    if (!parsed) return false;
    if (r.actorType == enActorType_WildTempleBuilding ||
        r.actorType == enActorType_WildLandBuilding) {
        r.god = partyGod;
    } else if (r.actorType == enActorType_WildResBuilding) {
        r.helperGod = partyGod;
    } else if (r.actorType == enActorType_WildCityBuilding) {
        // The notices carry the wall's current endurance only: its full endurance is the highest
        // the map has been told, and a city seen for the first time counts as whole.
        const CWildMapBuilding* held = actors->FindWildMapBuildingByTilePos(r.tileX, r.tileY);
        r.wallMax = r.wall;
        // With 400 now and 1000 held the maximum stays 1000; with 1200 now it rises to 1200. An
        // actor of another type on the tile does not count. The lookup has to come before
        // AddWildMapBuilding, which puts the new values in place.
        if (held && held->GetType() == r.actorType && held->GetMaxWallEndure() > r.wall) {
            r.wallMax = held->GetMaxWallEndure();
        }
    }
    if (r.actorType == 0) {
        // A tile without an object now: what stood there goes, unless it is kept for a march.
        const CWildMapBuilding* held = actors->FindWildMapBuildingByTilePos(r.tileX, r.tileY);
        if (held && held->IsWillNotRemove()) return true;
        actors->RemoveWildMapBuildingByTilePos(r.tileX, r.tileY);
        return true;
    }
    if (r.actorType == enActorType_WildTempleBuilding) {
        // Also runs when the temple part was missing, and then stores id 0 for the position.
        map->SetTempleIdOfPos(r.tileX, r.tileY, templeId);
    }
    // Copied out because the record is moved into AddWildMapBuilding below and must not be read
    // after that.
    const int actorType = r.actorType;
    // The royal city coming onto the map (not each later notice of its tile) is shown to the
    // layer once.
    const bool royalShown =
        actorType == enActorType_WildRoyalBuilding && !actors->GetWildRoyalBuilding();
    // The check for a royal building has to stand before this call; afterwards it could find the
    // actor just added and the layer would not be told.
    CWildMapBuilding* actor = actors->AddWildMapBuilding(std::move(r));
    drawOverlays(actor, actorType, t);
    if (royalShown && actor) {
        callLayer(byname::Rezerur_SetRezerurUIDisplay, actor);
    }
    return true;
}

bool decodeGrid(std::string_view body) {
    bool tiles = true;
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        if (field != 1 || type != 2) return false;
        // decodeTile stands on the left of && so that it runs even after an earlier tile failed.
        // Each tile has its own length, so one with a broken inside does not hide those after it;
        // the notice as a whole still reports false.
        tiles = decodeTile(w.bytes()) && tiles;
        return true;
    });
    return ok && tiles;
}

bool decodeUpdate(std::string_view body) {
    bool tile = true;
    const bool ok = walk(body, [&](int field, int type, Wire& w) {
        if (field != 2 || type != 2) return false;
        tile = decodeTile(w.bytes());
        return true;
    });
    return ok && tile;
}

// Hands position and type of each tile to the map and makes no actors. Unlike in decodeGrid, a
// broken tile ends the walk; the tiles set before it stay set.
bool decodeSimpleGrid(std::string_view body) {
    CMapManager* map = CMapManager::GetInstance();
    return walk(body, [&](int field, int type, Wire& w) {
        if (field != 1 || type != 2) return false;
        int misc = 0, tileType = 0;
        if (!walk(w.bytes(), [&](int f, int ty, Wire& r) {
                if (ty != 0) return false;
                if (f == 1)
                    misc = static_cast<int>(r.integer());
                else if (f == 2)
                    tileType = static_cast<int>(r.integer());
                else
                    return false;
                return true;
            })) {
            w.fail();
            return true;
        }
        map->SetSimpleTile(misc % 1024, misc / 1024, tileType);
        return true;
    });
}

bool decodeMapInfo(std::string_view body) {
    int size = 0;
    if (!walk(body, [&](int field, int type, Wire& w) {
            switch (field) { INT_FIELD(1, size) default : return false; }
        })) {
        return false;
    }
    // Reached only when the whole body could be read, so a broken notice leaves the size alone. A
    // body without field 1 sets it to 0.
    CMapManager::GetInstance()->SetWildMapSize(size);
    return true;
}

// Unpacks a notice that carries another one: the unpacked size, the inner command and the zlib
// data. The result goes back through Decode under the inner command.
bool decodeCompressed(std::string_view body) {
    int origSize = 0, api = 0;
    std::string_view data;
    if (!walk(body, [&](int field, int type, Wire& w) {
            switch (field) {
                INT_FIELD(1, origSize)
                INT_FIELD(2, api)
                case 3:
                    if (type != 2) return false;
                    data = w.bytes();
                    return true;
                default:
                    return false;
            }
        })) {
        return false;
    }
    // Refusing a packed notice inside a packed one keeps the recursion through Decode to a single
    // level. The size is tested for sign first, so the cast cannot turn a negative one into a huge
    // one.
    if (api == kCmdCompressedNtf || origSize <= 0 || static_cast<size_t>(origSize) > kMaxUnpacked) {
        return false;
    }
    std::string out(static_cast<size_t>(origSize), '\0');
    uLongf outLen = static_cast<uLongf>(out.size());
    // outLen goes in as the room available and comes back as the bytes written. Data that unpacks
    // to more fails in zlib; data that unpacks to less is caught by the length test, or the zero
    // bytes left at the end would be decoded as fields.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outLen,
                   reinterpret_cast<const Bytef*>(data.data()),
                   static_cast<uLong>(data.size())) != Z_OK ||
        outLen != out.size()) {
        return false;
    }
    // The views taken while decoding point into `out`, which lives until this call returns. A
    // broken inner body is logged twice, under the inner command and again under the packed one.
    return WildMapDecoder::Decode(api, out);
}

}  // namespace

bool WildMapDecoder::Decode(int command, std::string_view body) {
    bool ok = false;
    switch (command) {
        case kCmdGridInfoNtf:
            ok = decodeGrid(body);
            break;
        case kCmdTileUpdateNtf:
            ok = decodeUpdate(body);
            break;
        case kCmdSimpleGridViewNtf:
            ok = decodeSimpleGrid(body);
            break;
        case kCmdSimpleMapInfo:
            ok = decodeMapInfo(body);
            break;
        case kCmdCompressedNtf:
            ok = decodeCompressed(body);
            break;
        default:
            // Returns at once, so an unknown command is not reported a second time as a broken
            // body.
            script::log().warn("command {} is no map notice; not decoded", command);
            return false;
    }
    if (!ok) script::log().warn("map notice {} has a broken body; the rest dropped", command);
    return ok;
}

void WildMapDecoder::Start() {
    ClientSinkCallbackMgr* sink = ClientSinkCallbackMgr::GetInstance();
    // The kept packets are worked off before the sink is set, so older notices do not overwrite
    // newer ones. The result is not needed: Decode logs a broken packet and the loop goes on with
    // the next.
    for (const Packet& packet : sink->TakeMapPackets()) Decode(packet.command, packet.body);
    sink->SetMapPacketSink([](int command, std::string_view body) { Decode(command, body); });
}

// Ends only the delivery of packets to Decode; actors already made and the map's data are not
// touched here.
void WildMapDecoder::Stop() {
    ClientSinkCallbackMgr::GetInstance()->SetMapPacketSink(nullptr);
}

}  // namespace qorex
