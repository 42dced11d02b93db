// Sending requests, the account data and server clock, schedules, display formats and the
// script memory calls.
#include "game/Util/Util.h"

#include "engine/Scheduler.h"
#include "qorex/CAccountData.h"
#include "qorex/CGameLogic.h"
#include "qorex/CQXUtils.h"
#include "qorex/ClientSink.h"
#include "script/Log.h"

#include <google/protobuf/message_lite.h>

#include <unistd.h>
#include <cmath>
#include <fstream>

void Packet_Full(int command, const google::protobuf::MessageLite& message) {
    qorex::ClientSink* sink = qorex::ClientSink::GetInstance();
    if (!sink) return;
    const std::string bytes = message.SerializePartialAsString();
    sink->sendStringPacket(command, bytes, bytes.size());
}

void Packet_Cmd(int command) {
    qorex::ClientSink* sink = qorex::ClientSink::GetInstance();
    if (!sink) return;
    sink->sendStringPacket(command, std::string_view(), 0);
}

qorex::CAccountData* GetAccountData() {
    return qorex::CAccountData::GetInstance();
}

int64_t GetCurrServerTime() {
    return qorex::CQXUtils::GetCurrentServerTime();
}

int64_t AddSchedule(ScheduleFunc fn, double interval, std::optional<int> repeat) {
    if (!fn || std::isnan(interval) || interval < 0) return 0;
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    engine::Scheduler* scheduler = logic ? logic->getScheduler() : nullptr;
    if (!scheduler) return 0;
    // Any negative count means "until removed", as an absent one does.
    const int count = repeat && *repeat >= 0 ? *repeat : -1;
    return scheduler->schedule(std::move(fn), interval, count);
}

void RemoveSchedule(int64_t id) {
    if (id == 0) return;
    qorex::CGameLogic* logic = qorex::CGameLogic::GetInstance();
    engine::Scheduler* scheduler = logic ? logic->getScheduler() : nullptr;
    if (scheduler) scheduler->unschedule(id);
}

std::string GetFormatNumberString(double number, bool shortened) {
    return qorex::CGameLogic::GetFormatNumberString(number, shortened);
}

std::string GetFormatTimeString(double seconds) {
    return qorex::CGameLogic::getFormatTimeString(seconds);
}

std::string GetFormatTimeYMDHMString(double seconds, std::string_view separator) {
    return qorex::CGameLogic::getFormatTimeYMDHMString(seconds, separator);
}

// Every object of the layer is owned by a module's state or by the native core and is freed
// when its owner lets go; there is nothing left over for a collection to reclaim.
void Script_gc() {}

void Util_GCScriptMemory() {
    Script_gc();
    long residentKb = 0;
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0, residentPages = 0;
    if (statm >> sizePages >> residentPages)
        residentKb = residentPages * (sysconf(_SC_PAGESIZE) / 1024);
    script::log().info("memory in use: {} KB", residentKb);
}
