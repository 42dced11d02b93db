// The native game logic.
#include "qorex/CGameLogic.h"
#include "qorex/WildMapDecoder.h"

#include "engine/Director.h"
#include "engine/RichText.h"
#include "qorex/CQXUtils.h"
#include "qorex/HostCalls.h"
#include "script/Clock.h"
#include "script/Log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace qorex {
namespace {

// Which layer function the core calls for each state; an empty name calls nothing.
struct StateNames {
    const char* enter;
    const char* update;
    const char* leave;
};
// A row's position is its enGameState value, so the rows must stay in the order of that enum:
// state 3 picks gamestate_Load_Enter. A new state needs a row here, a larger array size here and
// in functionsOf, and a wider range in validState.
constexpr std::array<StateNames, 7> kStateNames = {{
    {"gamestate_logo_Enter", "gamestate_Update_GameLogo", "gamestate_logo_Leave"},
    {"Login_StartLogin", "Login_LoginRun", ""},
    {"gamestate_downloadSendRequest", "", ""},
    {"gamestate_Load_Enter", "gamestate_Load_Update", "gamestate_Load_Leave"},
    {"gamestate_maincitystate_Enter", "", "gamestate_maincitystate_Leave"},
    {"gamestate_worldmapstate_Enter", "", "gamestate_worldmapstate_Leave"},
    {"gamestate_beginmapstate_Enter", "", "gamestate_beginmapstate_Leave"},
}};

// enGameState_NULL (-1) fails this test too, so a state that passes can be used directly as an
// index into the table.
bool validState(int state) {
    return state >= enGameState_Logo && state <= enGameState_BeginMap;
}

// "1,234,567" from a whole number.
std::string grouped(long long whole) {
    const bool negative = whole < 0;
    // Negating the lowest long long would overflow, so one is added before the negation and put
    // back in unsigned arithmetic: -5 becomes 4, then 5.
    std::string digits = std::to_string(negative ? -(whole + 1) + 1ULL : whole + 0ULL);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    // The leading group takes what is left over from groups of three, or a full three when nothing
    // is, so no comma comes first: "1234567" starts with "1", "123456" with "123".
    const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out.push_back(',');
        out.append(digits, i, 3);
    }
    return out;
}

}  // namespace

CGameLogic* CGameLogic::GetInstance() {
    static CGameLogic logic;
    return &logic;
}

void CGameLogic::Start() {
    byname::gamestate_Start_GameLogo();
}

// Only records the request. Since nothing outside the table gets into next_, enter can use the
// result of functionsOf without testing it.
void CGameLogic::SetNextState(int state) {
    if (!validState(state)) {
        script::log().warn("game state {} asked for does not exist; ignored", state);
        return;
    }
    next_ = state;
}

const CGameLogic::StateFunctions* CGameLogic::functionsOf(int state) const {
    // Built on the first call and kept, so the names are turned into FuncName objects once rather
    // than every frame.
    static const std::array<StateFunctions, 7> functions = [] {
        std::array<StateFunctions, 7> f;
        for (size_t i = 0; i < f.size(); ++i) {
            f[i] = {kStateNames[i].enter, kStateNames[i].update, kStateNames[i].leave};
        }
        return f;
    }();
    return validState(state) ? &functions[static_cast<size_t>(state)] : nullptr;
}

// Needs a valid state. UpdateState has already set current_, so layer functions called from here
// see the new state as the current one.
void CGameLogic::enter(int state) {
    const StateFunctions* f = functionsOf(state);
    if (state == enGameState_Download) {
        // Both fields are set before the entry function runs, so a download end reported from
        // inside that call is kept for the next frame instead of being wiped.
        downloadState_ = enDownloadRunning;
        downloadEndPending_ = false;
        // No native downloader: the entry is told so (1), and the layer ends the state itself.
        f->enter.call<calls::DownloadEnter>(channelId_, CQXUtils::GetVersionCode(), 1);
        return;
    }
    f->enter.call<calls::Plain>();
    // Tested after the entry function has run, so a scene built during that call counts; without a
    // world map scene the setup is skipped.
    if (state == enGameState_WildMap && GetCurGameMapLevel() &&
        GetCurGameMapLevel()->GetMapLevelType() == GameMapLevelType_Wild) {
        // The world map is set up by the layer on entry: the camera on the home tile and the
        // view requests switched on, which the camera's moves then send.
        byname::worldmap_setCityBuildings();
    }
    if (state == enGameState_BeginMap) {
        // The host sets the opening up once the begin map is entered.
        byname::Init_Begin_Scripts();
        byname::Run_Begin_FirstFight();
    }
}

// The order matters: a state asked for while the download end is handled is switched to in this
// same call, and the per-frame function at the bottom is already that of the new state.
void CGameLogic::UpdateState() {
    if (downloadEndPending_) {
        // Cleared whatever the current state is, so an end reported outside the Download state is
        // dropped, not saved for a later download.
        downloadEndPending_ = false;
        if (current_ == enGameState_Download) {
            byname::gamestate_Start_load_Base();
        }
    }
    if (next_ != enGameState_NULL && next_ != current_) {
        const int from = current_;
        const int to = next_;
        // Cleared before the leave and entry functions run, so a request made by either of them
        // survives and is carried out on the next frame.
        next_ = enGameState_NULL;
        if (const StateFunctions* f = functionsOf(from)) f->leave.call<calls::Plain>();
        current_ = to;
        enter(to);
    } else {
        next_ = enGameState_NULL;
    }
    if (const StateFunctions* f = functionsOf(current_)) f->update.call<calls::Plain>();
}

engine::Scheduler* CGameLogic::getScheduler() const {
    return &engine::Director::instance().getScheduler();
}

void CGameLogic::SetServerTimeT(int64_t serverMs) {
    // Times are compared and subtracted everywhere; one from before 1970 or after the year
    // 9999 is no time a server keeps, and would make those sums overflow.
    constexpr int64_t kLastMs = 253402300799999;
    if (serverMs < 0 || serverMs > kLastMs) {
        script::log().warn("server time {} refused: not a time", serverMs);
        return;
    }
    serverT_ = serverMs;
    clientT_ = script::clock().nowMs();
    clockSet_ = true;
}

// With no clock set yet, the server time takes the same value, which makes the offset between the
// two zero.
void CGameLogic::SetClientTimeT(int64_t clientMs) {
    clientT_ = clientMs;
    if (!clockSet_) serverT_ = clientMs;
    clockSet_ = true;
}

// Adds the time passed since the pair was taken to the server time: server 10000, client 4000 and
// a clock now at 4500 give 10500. Until a clock is set, it is the plain client time.
int64_t CGameLogic::GetCurrentServerTime() const {
    const int64_t now = script::clock().nowMs();
    if (!clockSet_) return now;
    // A server time from the wire may be anything: the sum saturates rather than overflows.
    const __int128 t = static_cast<__int128>(now) + serverT_ - clientT_;
    return static_cast<int64_t>(std::clamp<__int128>(t, INT64_MIN, INT64_MAX));
}

// A refused kind returns before anything is touched, so the present scene stays. The returned
// pointer is owned by mapLevel_ and ends with the next scene built or deleted.
CGameMapLevel* CGameLogic::CreateLevelMap(int type) {
    if (type < GameMapLevelType_City || type > GameMapLevelType_Begin) {
        script::log().warn("map scene of kind {} asked for does not exist; none built", type);
        return nullptr;
    }
    CQXUtils::StopMapCameraMoving();
    // The new scene is fully constructed before the old one is destroyed.
    mapLevel_ = std::make_unique<CGameMapLevel>(type);
    if (type == GameMapLevelType_Wild) {
        WildMapDecoder::Start();
    } else {
        WildMapDecoder::Stop();
    }
    return mapLevel_.get();
}

void CGameLogic::DeleteLevelMap() {
    CQXUtils::StopMapCameraMoving();
    WildMapDecoder::Stop();
    mapLevel_.reset();
}

void CGameLogic::SetRichtextHyperlinkTouchCallBack(engine::RichText* richText) {
    if (!richText) return;
    richText->setHyperlinkCallback([](const std::string& param) {
        if (auto failure = FailureOf([&] { byname::Hyperlinkcmd_Callback(param); })) {
            script::log().error("link tap failed in the layer: {}", *failure);
        }
    });
}

// An end only raises a flag here; the layer is called later, from UpdateState, and not inside the
// caller's own call.
void CGameLogic::SetDownloadState(int state) {
    downloadState_ = state;
    if (state == enDownloadEnd) downloadEndPending_ = true;
}

void CGameLogic::ReceiveResDownloadRequest(const std::string&, const std::string&,
                                           const std::string&, const std::string&,
                                           const std::string&, const std::string&,
                                           const std::string&) {
    script::log().info("no native downloader: the resources stay as they are");
    SetDownloadState(enDownloadEnd);
}

std::string CGameLogic::GetFormatNumberString(double number, bool shortForm) {
    if (!std::isfinite(number)) return "0";
    // The clamp comes before llround, whose result is unspecified for a value outside the range of
    // long long.
    constexpr double kLimit = 9.0e18;  // beyond a 64-bit whole number
    if (number > kLimit) number = kLimit;
    if (number < -kLimit) number = -kLimit;
    const double magnitude = std::fabs(number);
    if (!shortForm || magnitude < 1000.0) return grouped(std::llround(number));

    static constexpr struct {
        double scale;
        char suffix;
    } kUnits[] = {{1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}};
    // Largest unit first, so the first one that fits wins: 2,000,000 gives 20 tenths and "2M",
    // -1,234,567 gives 12 tenths and "-1.2M". Above the billions the whole part is grouped, as in
    // "1,500B".
    for (const auto& unit : kUnits) {
        if (magnitude < unit.scale) continue;
        // Tenths, cut toward zero, so 999,999 never shows as 1000K.
        const auto tenths = static_cast<long long>(magnitude / unit.scale * 10.0 + 1e-9);
        std::string out = number < 0 ? "-" : "";
        out += grouped(tenths / 10);
        if (tenths % 10 != 0) {
            out.push_back('.');
            out.push_back(static_cast<char>('0' + tenths % 10));
        }
        out.push_back(unit.suffix);
        return out;
    }
    return grouped(std::llround(number));
}

std::string CGameLogic::getFormatTimeString(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // The cap keeps the cast in range and the text inside buf: at most 12 digits of days, "d ",
    // and 8 characters of time.
    if (seconds > 9.0e15) seconds = 9.0e15;
    const auto total = static_cast<long long>(std::floor(seconds));
    // 93784 seconds are 1 day and a rest of 7384, written as "1d 02:03:04".
    const long long days = total / 86400;
    const auto rest = static_cast<int>(total % 86400);
    // Written by hand, not by a formatted print: every countdown label calls this once a second
    // and on every start.
    char buf[32];
    char* out = buf;
    if (days > 0) {
        out = std::to_chars(out, buf + sizeof buf, days).ptr;
        *out++ = 'd';
        *out++ = ' ';
    }
    // Moves the shared write position on by two; v must be from 0 to 99, which holds because rest
    // is below 86400.
    const auto twoDigits = [&out](int v) {
        *out++ = static_cast<char>('0' + v / 10);
        *out++ = static_cast<char>('0' + v % 10);
    };
    twoDigits(rest / 3600);
    *out++ = ':';
    twoDigits(rest % 3600 / 60);
    *out++ = ':';
    twoDigits(rest % 60);
    // No terminating zero is written, so the end of the text is given by out.
    return std::string(buf, out);
}

std::string CGameLogic::getFormatTimeYMDHMString(double epochSeconds, std::string_view separator) {
    using namespace std::chrono;
    if (!std::isfinite(epochSeconds)) epochSeconds = 0;
    // Keep within the years the calendar types can hold.
    constexpr double kLimit = 2.5e11;
    // The limit is roughly 7,900 years either side of 1970.
    if (epochSeconds > kLimit) epochSeconds = kLimit;
    if (epochSeconds < -kLimit) epochSeconds = -kLimit;
    // Rounding down, here and to the day below, keeps the time of day from going negative before
    // 1970: -0.5 becomes -1, shown as 1969/12/31 23:59 with "/" as separator.
    const sys_seconds moment{seconds(static_cast<long long>(std::floor(epochSeconds)))};
    const sys_days day = floor<days>(moment);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> time{moment - day};
    char date[64];
    std::snprintf(date, sizeof date, "%04d", static_cast<int>(ymd.year()));
    std::string out = date;
    std::snprintf(date, sizeof date, "%02u", static_cast<unsigned>(ymd.month()));
    out.append(separator).append(date);
    std::snprintf(date, sizeof date, "%02u", static_cast<unsigned>(ymd.day()));
    out.append(separator).append(date);
    std::snprintf(date, sizeof date, " %02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()));
    out.append(date);
    return out;
}

// Assigns over the same object, so pointers from GetInstance stay valid, while the map scene it
// owned is destroyed.
void CGameLogic::reset() {
    *this = CGameLogic();
}

}  // namespace qorex
