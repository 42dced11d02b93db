// The translation pool: jobs, their requests, time-outs and the applying of answers.
#include "game/Norvath/TranslationPool.h"

#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatHelper/Translate.h"
#include "game/Enum/enumdata.h"
#include "game/Norvath/Translation.h"
#include "game/Util/Util.h"
#include "game/login/Login/LoginSteps.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "script/Clock.h"
#include "script/Log.h"
#include "script/Module.h"
#include "script/ModuleState.h"
#include "script/Registry.h"

#include <deque>
#include <map>
#include <set>
#include <utility>

namespace {

// Chat messages are translated in stages, so that no stage waits for the network.
// `TranslationPool_AddTranslationJob` queues a job, `TranslationPool_Run` starts a limited number
// of them, and each answer or time-out is parked in the chat manager until
// `TranslationPool_ProcessFinishJob` writes it to its message. Between stages a message is known
// only by its `jid` and local id and is looked up again, since it may have left its channel. Emoji
// tags are swapped for a marker before sending and put back afterwards.
constexpr std::string_view kMarkerWord = "4zaq1";

struct Job {
    int id = 0;     // the message's local id
    int index = 0;  // the channel tag of the window showing it
    // The emoji tags cut from the text, in order of appearance. `TranslationPool_DecodeEmoji`
    // restores them by position alone, so the order must not change.
    std::vector<std::string> tags;
    std::string encoded;
    std::string jid;
};

// A job whose request is out. The deadline is a time on the script clock: started at 1,000 ms with
// the 10,000 ms time-out, it is 11,000.
struct Running {
    Job job;
    int64_t deadlineMs = 0;
};

// A channel keeps 100 messages, so no more jobs wait than a window can show: past that the
// oldest job goes (its message is the first to leave the channel).
constexpr size_t kTranslationPoolQueueMax = 100;

// `queue` and `queued` describe the same waiting jobs and must change together: an id left behind
// in `queued` would make `TranslationPool_AddTranslationJob` report a job that no longer exists.
struct PoolState {
    std::deque<Job> queue;
    std::set<std::pair<std::string, int>> queued;  // (jid, local id) of the waiting jobs
    std::map<uint64_t, Running> running;           // by request number
    // `TranslationPool_Clear` leaves this counter alone, so an answer to a request made before the
    // clearing finds no entry and is ignored.
    uint64_t nextRequest = 1;
};

script::ModuleState<PoolState>& translationPoolState() {
    static auto* s = new script::ModuleState<PoolState>();
    return *s;
}

qorex::CChatManager* store() {
    return qorex::CChatManager::GetInstance();
}

// Settles a message without a request: its own text becomes the translation, and the done status
// keeps it from being queued later.
void finishWithOwnText(qorex::CChatMessage* msg, const std::string& txt) {
    qorex::QXProperty* bag = msg->GetSubParam();
    bag->SetChar("TranslationText", txt);
    bag->SetInt("TranslationStatus", MSG_TRANSLATE_DONE);
}

// Copies the job's identity and the answer into the chat manager's results. The message itself is
// not touched here; `apply` does that later.
void park(const Job& job, bool ok, const std::string& code, const std::string& content, int method,
          const std::string& dlanguage) {
    qorex::CChatManager::TranslationResult r;
    r.tag = job.index;
    r.jid = job.jid;
    r.localId = job.id;
    r.result = ok;
    r.code = code;
    r.content = content;
    r.method = method;
    r.dlanguage = dlanguage;
    r.tags = job.tags;
    store()->PushTranslationResult(std::move(r));
}

// Null when the channel or the message is gone, which callers must expect at every stage.
qorex::CChatMessage* messageOf(const std::string& jid, int localId) {
    const qorex::CChatChannel* channel = Chat_Helper_GetChatChannel(jid);
    return channel ? channel->GetMessageByID(localId) : nullptr;
}

}  // namespace

void TranslationPool_ConfigureClient() {
    GetTranslation().setConfig(
        "", "", s_GameServerPath().m_token,
        store()->GetProperty()->GetChar("platform_traslate_url"), "", "",
        std::to_string(qorex::CAccountData::GetInstance()->GetInt64Param("ID")), true);
}

namespace {

// Starts a job; false when its message is gone (or not a text), which takes no start slot.
bool startJob(Job job) {
    PoolState& s = *translationPoolState();
    // Removed before the checks below, so a dropped job does not block a later one for the same
    // message.
    s.queued.erase({job.jid, job.id});
    qorex::CChatMessage* msg = messageOf(job.jid, job.id);
    if (!msg || msg->GetSubParam()->GetChar("content_type") != "TXT" || job.encoded.empty()) {
        script::log().debug("translation: job of message {} dropped", job.id);
        return false;
    }
    // From here on `TranslationPool_AddTranslationJob` sees a translation under way and queues no
    // second job.
    msg->GetSubParam()->SetInt("TranslationStatus", MSG_TRANSLATE_ING);
    TranslationPool_ConfigureClient();
    Translation& client = GetTranslation();
    const uint64_t request = s.nextRequest++;
    // Copied because `job` is moved into `running` next, while the text is still needed for the
    // call.
    const std::string encoded = job.encoded;
    // Entered before the request is made: the client may call back at once, for example when no
    // address is set, and an answer without an entry here is thrown away.
    s.running.emplace(request,
                      Running{std::move(job), script::clock().nowMs() + kTranslateTimeoutMs});
    client.translateText("auto", Chat_Helper_GetUserLanguageInGoogleFormat(), encoded,
                         [request](bool ok, const std::string& code, const std::string& content,
                                   int method, const std::string& dlanguage) {
                             // The pool may have been cleared or reloaded meanwhile: only a
                             // request it still waits for is parked.
                             PoolState& now = *translationPoolState();
                             auto it = now.running.find(request);
                             if (it == now.running.end()) return;
                             park(it->second.job, ok, code, content, method, dlanguage);
                             now.running.erase(it);
                         });
    return true;
}

void expireRequests() {
    PoolState& s = *translationPoolState();
    const int64_t now = script::clock().nowMs();
    for (auto it = s.running.begin(); it != s.running.end();) {
        // With a deadline of 11,000 the job still waits at 10,999 and expires at 11,000.
        if (now < it->second.deadlineMs) {
            ++it;
            continue;
        }
        script::log().info("translation: no answer for message {} in time, kept untranslated",
                           it->second.job.id);
        // Parked as a failure, so the message goes through `apply` and ends up with its own text.
        // Erasing the entry makes a late answer find nothing.
        park(it->second.job, false, "", "", TRANSLATE_BY_GOOGLE_PAY, "");
        it = s.running.erase(it);
    }
}

// Drops only the waiting jobs; requests already running keep their entries and can still be
// answered.
void clearQueue() {
    PoolState& s = *translationPoolState();
    s.queue.clear();
    s.queued.clear();
    Script_gc();
}

void apply(const qorex::CChatManager::TranslationResult& r) {
    qorex::CChatMessage* msg = messageOf(r.jid, r.localId);
    if (!msg) return;
    qorex::QXProperty* bag = msg->GetSubParam();
    // Set whatever the result, so a failed translation also counts as done and is not asked for
    // again.
    bag->SetInt("TranslationStatus", MSG_TRANSLATE_DONE);
    const std::string own = Chat_Helper_GetChatTextMessage(msg, false);
    std::string shown = own;
    // The message's own text stays the fallback for failures, for blank texts answered by another
    // method and for answers that do not parse.
    if (r.result && r.method == TRANSLATE_BY_GOOGLE_PAY) {
        const TranslateParse parsed = ParseGooglePayTranslateResult(r.code, r.content, r.dlanguage);
        if (parsed.ok)
            shown = TranslationPool_DecodeEmoji(parsed.text, r.tags);
        else
            script::log().info("translation: the answer for message {} is not a translation",
                               r.localId);
    }
    bag->SetChar("TranslationText", shown);
    Chat_Helper_UpdateChatWindowWithTranslate(r.tag, r.jid, msg);
}

}  // namespace

std::string TranslationPool_EncodeEmoji(std::string_view text, std::vector<std::string>& tags) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // A result of 0 means that no tag starts at `i`; that byte is then copied as it is.
        if (const size_t end = Chat_Helper_EmojiTagEnd(text, i)) {
            tags.emplace_back(text.substr(i, end - i));
            out += m_EMOJI_BEGIN_REPLACE;
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Each marker found from left to right takes the next tag. If the translation lost a marker, the
// tags left over are not shown.
std::string TranslationPool_DecodeEmoji(std::string_view text,
                                        const std::vector<std::string>& tags) {
    std::string out(text);
    size_t from = 0;
    for (const std::string& tag : tags) {
        const size_t at = out.find(kMarkerWord, from);
        if (at == std::string::npos) break;
        out.replace(at, kMarkerWord.size(), tag);
        // Continues behind the inserted tag, so its text is not searched: a marker at 3 replaced
        // by a tag of 4 bytes resumes at 7.
        from = at + tag.size();
    }
    return out;
}

// True means that a job for the message is waiting or running. False means that none is: the
// message is null, already done, or settled here with its own text.
bool TranslationPool_AddTranslationJob(int windowIndex, const std::string& jid,
                                       qorex::CChatMessage* msg, const std::string& txt) {
    if (!msg) {
        script::log().debug("translation: no message to queue");
        return false;
    }
    PoolState& s = *translationPoolState();
    qorex::QXProperty* bag = msg->GetSubParam();
    const int id = bag->GetInt("local_id");
    const int status = bag->GetInt("TranslationStatus");
    if (status == MSG_TRANSLATE_DONE) return false;
    // One job per message: the arrival and the bubble build both ask.
    if (status == MSG_TRANSLATE_ING || s.queued.count({jid, id})) return true;
    const std::string language = Chat_Helper_GetUserLanguageInGoogleFormat();
    // Own messages, pure emoji, and cases without a language, address or text need no request and
    // are finished on the spot.
    if (Chat_Helper_IsMyChatMessage(msg) || Chat_Helper_IsAllEmojiMessage(msg) ||
        language.empty() || jid.empty() || txt.empty()) {
        finishWithOwnText(msg, txt);
        return false;
    }
    Job job;
    job.id = id;
    job.index = windowIndex;
    job.jid = jid;
    job.encoded = TranslationPool_EncodeEmoji(txt, job.tags);
    s.queued.insert({jid, id});
    s.queue.push_back(std::move(job));
    // The 101st job pushes out the oldest. That message's status has not been changed, so it can
    // be queued again later.
    while (s.queue.size() > kTranslationPoolQueueMax) {
        s.queued.erase({s.queue.front().jid, s.queue.front().id});
        s.queue.pop_front();
    }
    return true;
}

// The order lets one run finish what it can: requests that fail at once or expire are parked
// before the results are applied.
void TranslationPool_Run() {
    PoolState& s = *translationPoolState();
    if (!s.queue.empty()) {
        int started = 0;
        while (started < kTranslationJobsPerRun && !s.queue.empty()) {
            Job job = std::move(s.queue.front());
            s.queue.pop_front();
            // Jobs dropped by `startJob` don't count, so messages that have gone do not use up the
            // run's quota.
            if (startJob(std::move(job))) ++started;
        }
        if (started == kTranslationJobsPerRun && translationPoolState()->queue.empty())
            clearQueue();
    }
    expireRequests();
    TranslationPool_ProcessFinishJob();
}

void TranslationPool_ProcessFinishJob() {
    qorex::CChatManager* chat = store();
    if (chat->TranslationResultCount() == 0) return;
    // Limits the work of one run; results beyond the limit stay in the chat manager for the next
    // one.
    for (int i = 0; i < kTranslationResultsPerRun; ++i) {
        qorex::CChatManager::TranslationResult r;
        if (!chat->PopTranslationResult(r)) break;
        apply(r);
    }
}

// Forgets waiting and running jobs alike. Results already parked belong to the chat manager and
// are still applied.
void TranslationPool_Clear() {
    clearQueue();
    translationPoolState()->running.clear();
}

int TranslationPool_QueuedCount() {
    return static_cast<int>(translationPoolState()->queue.size());
}

int TranslationPool_RunningCount() {
    return static_cast<int>(translationPoolState()->running.size());
}

namespace {

// Starts from a fresh state, then publishes the three entry points under their registered names.
void loadTranslationPool() {
    translationPoolState().reset();
    script::Registry& r = script::Registry::instance();
    r.define(byname::TranslationPool_AddTranslationJob,
             [](int index, std::string jid, qorex::CChatMessage* msg, std::string txt) {
                 return TranslationPool_AddTranslationJob(index, jid, msg, txt);
             });
    r.define(byname::TranslationPool_Run, [] { TranslationPool_Run(); });
    r.define(byname::TranslationPool_Clear, [] { TranslationPool_Clear(); });
}

// The translation module is named as a dependency because `startJob` sends through its client.
script::ModuleRegistrar translationPoolModule({"Norvath/TranslationPool",
                                               {"Norvath/Translation"},
                                               loadTranslationPool,
                                               [] { translationPoolState().drop(); }});

}  // namespace
