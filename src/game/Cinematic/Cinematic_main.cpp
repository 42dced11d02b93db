// The module `Cinematic/Cinematic_main`: the tutorial's step-script runner, its command table,
// the general commands 1 to 7, the running guide and the waiting events.
#include "game/Cinematic/Cinematic_main.h"

#include "game/Cinematic/Cinematic_func_Begin/Cinematic_func_Begin.h"
#include "game/Cinematic/Guide_StepFunctions.h"
#include "game/Cinematic/Script_Begin.h"
#include "game/Enum/enumdata.h"
#include "game/UISystem/UIManger/UIManger.h"
#include "game/Util/Util.h"

#include "qorex/CQXUtils.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <string>
#include <unordered_set>

namespace {

// The waiting events steps can wait for: ids 1 to 21; another id is not one.
constexpr int kWaitingEventFirst = 1;
constexpr int kWaitingEventLast = 21;

// The module's whole state, shared by the runner and the plain functions below. `stepIndex` counts
// from 1 and belongs to `running`; `next` waits in a single slot, so a second queued script
// replaces the first.
struct CinematicMainState {
    CinematicFunctionList functions;
    CinematicScript running;
    CinematicScript next;
    int stepIndex = 1;
    int currentGuide = 0;
    std::unordered_set<int> finishedEvents;
    // The script whose unknown command was last logged, so a waiting typo logs once.
    const void* loggedUnknownIn = nullptr;
};

// The holder is allocated once and not deleted, so no static destructor can run before a late user
// of it; the state inside is renewed on load and dropped on unload.
script::ModuleState<CinematicMainState>& cinematicMainState() {
    static auto* s = new script::ModuleState<CinematicMainState>();
    return *s;
}

bool setNextScript(const CinematicStep& step) {
    // A hand-over whose named script could not be had (logged when it was built) ends the chain;
    // one that names none waits.
    if (!step.nextScript) return step.textField("nextScript").has_value();
    // The next Cinematic_Run takes the queue up before it looks at the running script, so steps
    // placed after a successful hand-over are not reached while the queue stays filled.
    cinematicMainState()->next = step.nextScript;
    return true;
}

// A page that could not be created gives false, so the runner tries the same step again on the
// next frame.
bool openPage(const CinematicStep& step) {
    const std::string name = step.textField("pageName").value_or("");
    const int action = static_cast<int>(step.intField("action").value_or(EUIOpenAction_None));
    const int zorder = static_cast<int>(step.intField("zorder").value_or(enZorderUI));
    return UI_CreatePageLayerByFileName(name, action, zorder) != nullptr;
}

// Reports done as soon as the close is asked for, without checking that the page existed or has
// gone; a missing `time` means 0.3.
bool closePage(const CinematicStep& step) {
    const std::string name = step.textField("pageName").value_or("");
    const int action = static_cast<int>(step.intField("action").value_or(EUICloseAction_None));
    UI_ClosePageLayerByName(name, action, step.numberField("time").value_or(0.3));
    return true;
}

// Stops any earlier move first, then aims `DesPos` at the middle of the screen. It only starts the
// move: a script that must wait for the arrival follows it with command 5.
bool cameraMoveTo(const CinematicStep& step) {
    qorex::CQXUtils::StopMapCameraMoving();
    const engine::Vec2 to = step.pointField("DesPos").value_or(engine::Vec2{});
    const engine::Vec2 middle{qorex::CQXUtils::GetScreenWidth() / 2,
                              qorex::CQXUtils::GetScreenHeight() / 2};
    qorex::CQXUtils::FocusDestinationToPosition(to, middle,
                                                step.numberField("moveTime").value_or(0), false);
    return true;
}

// The field is read as `strengh`, so step data must use that spelling; under any other key the
// strength is 0.
bool startShake(const CinematicStep& step) {
    qorex::CQXUtils::SetCameraShake(kCinematicShakeFirst,
                                    static_cast<float>(step.numberField("strengh").value_or(0)));
    return true;
}

// The reset comes first because everything after it writes into the new state. It also empties the
// command table, so entries of other command modules are there only once those modules load after
// this one.
void loadCinematicMain() {
    cinematicMainState().reset();
    script::Registry::instance().define(byname::Cinematic_Guide_FinishWaitingEvent,
                                        Cinematic_Guide_FinishWaitingEvent);
    script::Registry::instance().define(byname::Cinematic_Run, Cinematic_Run);
    // A record passed by name arrives as plain JSON and so carries no built `nextScript`. Command
    // 1 called this way queues nothing; it only reports whether the field names a script.
    script::Registry::instance().define(
        byname::Cinematic_CallCommand,
        [](int command, const qorex::Cjson& step) { return Cinematic_CallCommand(command, step); });
    script::Registry::instance().define(byname::Cinematic_Clear, Cinematic_Clear);
    script::Registry::instance().define(byname::Cinematic_Guide_SetCurrRunGuideID,
                                        Cinematic_Guide_SetCurrRunGuideID);
    script::Registry::instance().define(byname::Cinematic_SetNextScript, Cinematic_SetNextScript);
    CinematicFunctionList& table = cinematicMainState()->functions;
    table[Cinematic_CMD_SetNextScript] = setNextScript;
    table[Cinematic_CMD_OpenPage] = openPage;
    table[Cinematic_CMD_ClosePage] = closePage;
    table[Cinematic_CMD_CameraMoveTo] = cameraMoveTo;
    // False while the camera still moves, which holds the script on this step frame after frame.
    table[Cinematic_CMD_IsCameraMoveEnd] = [](const CinematicStep&) {
        return qorex::CQXUtils::IsCameraMoveEnd();
    };
    table[Cinematic_CMD_StartShack] = startShake;
    table[Cinematic_CMD_StopShack] = [](const CinematicStep&) {
        qorex::CQXUtils::StopCameraShake();
        return true;
    };
    table[Cinematic_CMD_UnFocusPageControl] = Cinematic_Func_UnFocusPageControl;
}

script::ModuleRegistrar cinematicMainModule({"Cinematic/Cinematic_main", {}, loadCinematicMain, [] {
                                                 cinematicMainState().drop();
                                             }});

// JSON null counts as absent, so all the field readers treat {"a": null} like {}. The pointer
// leads into `value` and is good only while that record lives unchanged.
const qorex::Cjson::Json* memberOf(const qorex::Cjson& value, std::string_view key) {
    const auto& json = value.json();
    if (!json.is_object()) return nullptr;
    auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace

// Integers are read directly, so large ones don't lose digits by way of a double. Fractions are
// cut toward zero (3.9 gives 3, -3.9 gives -3), true gives 1, and text gives nothing.
std::optional<int64_t> CinematicStep::intField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_number()) return static_cast<int64_t>(v->get<double>());
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    return std::nullopt;
}

// Stricter than intField: a boolean is not taken as a number here.
std::optional<double> CinematicStep::numberField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

// Numbers count as true unless zero, so 0.5 is true; the text "true" gives nothing.
std::optional<bool> CinematicStep::boolField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    return std::nullopt;
}

std::optional<std::string> CinematicStep::textField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<engine::Vec2> CinematicStep::pointOf(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    auto x = value.find("x");
    auto y = value.find("y");
    if (x == value.end() || y == value.end() || !x->is_number() || !y->is_number())
        return std::nullopt;
    return engine::Vec2{x->get<float>(), y->get<float>()};
}

std::optional<engine::Vec2> CinematicStep::pointField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    return v ? pointOf(*v) : std::nullopt;
}

// Each element is copied, so the records outlive this step. Elements that are not objects keep
// their place in the list, but their named fields read as absent.
std::vector<CinematicStep> CinematicStep::listField(std::string_view key) const {
    std::vector<CinematicStep> out;
    const Json* v = memberOf(*this, key);
    if (!v || !v->is_array()) return out;
    out.reserve(v->size());
    for (const Json& element : *v) out.emplace_back(qorex::Cjson(element));
    return out;
}

// An absent or unfit member gives an empty record instead of a failure, so callers can chain
// readers without a check and simply get nothing.
CinematicStep CinematicStep::recordField(std::string_view key) const {
    const Json* v = memberOf(*this, key);
    return v && v->is_object() ? CinematicStep(qorex::Cjson(*v)) : CinematicStep{};
}

CinematicFunctionList& Cinematic_Function_List() {
    return cinematicMainState()->functions;
}

// Leaves the running script and its step index alone, so false here leads to no retry; the caller
// must deal with it.
bool Cinematic_CallCommand(int command, const CinematicStep& step) {
    const CinematicFunctionList& table = cinematicMainState()->functions;
    auto it = table.find(command);
    // `find` is used so that asking for an unknown number adds no entry, and an empty function is
    // turned away because calling one would throw.
    if (it == table.end() || !it->second) return false;
    // Held for the call: the function may change the table.
    const CinematicFunction fn = it->second;
    return fn(step);
}

// Ids 0 and 22, just outside the range, are warned about and refused. Marking the same event twice
// is harmless: the set keeps one entry and the result is still true.
bool Cinematic_Guide_FinishWaitingEvent(int eventId) {
    if (!Cinematic_Guide_IsWaitingEventRegistered(eventId)) {
        script::log().warn("tutorial waiting event {} is not one; not marked", eventId);
        return false;
    }
    cinematicMainState()->finishedEvents.insert(eventId);
    return true;
}

bool Cinematic_Guide_IsWaitingEventRegistered(int eventId) {
    return eventId >= kWaitingEventFirst && eventId <= kWaitingEventLast;
}

// Asking does not use up the mark. An event that happened earlier lets a later wait pass at once
// unless it is reset in between.
bool Cinematic_Guide_IsWaitingEventFinished(int eventId) {
    return cinematicMainState()->finishedEvents.count(eventId) > 0;
}

void Cinematic_Guide_ResetWaitingEvent(int eventId) {
    cinematicMainState()->finishedEvents.erase(eventId);
}

// Every call reports the mission, even for the id already stored; id 12 is reported as "newbie12".
void Cinematic_Guide_SetCurrRunGuideID(int guideId) {
    cinematicMainState()->currentGuide = guideId;
    Util_MissionOnBegin("newbie" + std::to_string(guideId));
}

int Cinematic_Guide_GetCurrRunGuideID() {
    return cinematicMainState()->currentGuide;
}

// A script still waiting in the queue displaces this one on the next Cinematic_Run, before its
// first step has run.
bool Cinematic_StartScript(CinematicScript script) {
    if (!script) return false;
    CinematicMainState& s = *cinematicMainState();
    s.running = std::move(script);
    s.stepIndex = 1;
    return true;
}

bool Cinematic_SetNextScript(CinematicScript script) {
    // As a hand-over would, but with no script the slot is left empty: nothing is queued.
    cinematicMainState()->next = std::move(script);
    return true;
}

CinematicScript Cinematic_GetNextScript() {
    return cinematicMainState()->next;
}

void Cinematic_Stop() {
    CinematicMainState& s = *cinematicMainState();
    if (!s.running) return;
    // The size is read before the pointer is dropped. A script of 5 steps leaves the index at 6,
    // and that value stays until another script starts or the runner is cleared.
    s.stepIndex = static_cast<int>(s.running->size()) + 1;
    s.running = nullptr;
}

// Finished events and the current guide's id are kept; only the script side and the skip flag are
// reset.
void Cinematic_Clear() {
    Cinematic_func_Begin_SetIsSkipCinematic(false);
    CinematicMainState& s = *cinematicMainState();
    s.running = nullptr;
    s.next = nullptr;
    s.stepIndex = 1;
}

bool Cinematic_Func_UnFocusPageControl(const CinematicStep&) {
    UI_ClosePageLayerByName(kGuideFocusPage);
    return true;
}

// Runs at most one step per call. The order matters: skipping goes before the queue, the queue
// before the running script, and the end check before the step is read.
void Cinematic_Run() {
    CinematicMainState& s = *cinematicMainState();
    if (!s.running && !s.next) return;
    if (Cinematic_func_Begin_IsSkipCinematic()) {
        Skip_Begin_Scripts();
        return;
    }
    if (s.next) {
        s.running = std::move(s.next);
        s.next = nullptr;
        s.stepIndex = 1;
    }
    // Held for the call: a step may queue another script, stop or clear the runner.
    const CinematicScript script = s.running;
    const int length = static_cast<int>(script->size());
    // The script is dropped on the call after its last step: with 3 steps, the index becomes 4 and
    // the next call ends it. An empty script ends here before any step is read.
    if (s.stepIndex > length) {
        s.running = nullptr;
        return;
    }
    // Step numbers start at 1 and the vector at 0, so step 1 reads element 0. The reference stays
    // good because `script` shares ownership.
    const CinematicStep& step = (*script)[static_cast<size_t>(s.stepIndex - 1)];
    const int command = step.command();
    auto it = s.functions.find(command);
    bool done = true;
    if (it == s.functions.end() || !it->second) {
        // A typo in a script must not hold it for ever: logged once, passed over.
        if (s.loggedUnknownIn != script.get()) {
            script::log().warn("tutorial step {} names command {}, which has none; passed over",
                               s.stepIndex, command);
            s.loggedUnknownIn = script.get();
        }
    } else {
        // Copied out of the table, so that a step which changes its own entry does not destroy the
        // function while it runs.
        const CinematicFunction fn = it->second;
        done = fn(step);
    }
    CinematicMainState& after = *cinematicMainState();
    // The index moves only if the same script is still running. When a step starts a different
    // script, that script's index stays at 1 instead of skipping to 2.
    if (done && after.running == script) ++after.stepIndex;
    // This also runs while a step is waiting, but not after the last one is done. The by-name
    // function is checked first because the module that defines it may not be loaded.
    if (after.running == script && after.stepIndex <= length) {
        if (byname::Guide_SpecialProcessFunc_Update.defined())
            byname::Guide_SpecialProcessFunc_Update();
    }
}

CinematicScript Cinematic_GetRunningScript() {
    return cinematicMainState()->running;
}

int Cinematic_GetStepIndex() {
    return cinematicMainState()->stepIndex;
}

// A script that is only queued does not count until Cinematic_Run takes it up.
bool IsCinematicRuning() {
    return cinematicMainState()->running != nullptr;
}
