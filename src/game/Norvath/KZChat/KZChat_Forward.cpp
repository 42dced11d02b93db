// The queries of `Norvath/KZChat` that forward to the chat service handler (room members,
// rosters, following, history pages, the handler's log level) and the translator, with the
// answers the client takes and does nothing with.
#include "game/Norvath/KZChat/KZChat.h"

#include "game/Norvath/Translation.h"
#include "game/Norvath/TranslationPool.h"
#include "qorex/CKZChatSdkHandler.h"
#include "script/Log.h"
#include "script/Registry.h"

// Requests go out through the `KZ_Chat_Do…` functions, which return nothing, so a caller learns
// the outcome only from a separate answer. All but the translator pass their arguments unchecked
// to the one `CKZChatSdkHandler` instance. The translator uses the shared translation client
// instead and reports through `byname::KZ_Chat_OnTranslatorResult`. `KZChat_DefineQueryAnswers`
// registers the functions behind the answer names; they write a debug line and leave the data they
// are given alone.
void KZ_Chat_DoRequestGroupMembers(const std::string& grpName) {
    qorex::CKZChatSdkHandler::GetInstance()->RequestGroupMembers(grpName);
}

void KZ_Chat_DoRequestRosters() {
    qorex::CKZChatSdkHandler::GetInstance()->RequestRosters();
}

void KZ_Chat_DoFollowUser(const std::string& toCid) {
    qorex::CKZChatSdkHandler::GetInstance()->FollowUser(toCid);
}

void KZ_Chat_DoUnFollowUser(const std::string& toCid) {
    qorex::CKZChatSdkHandler::GetInstance()->UnFollowUser(toCid);
}

void KZ_Chat_DoAckFollow(const std::string& toCid, bool isAgree) {
    qorex::CKZChatSdkHandler::GetInstance()->AckFollow(toCid, isAgree);
}

void KZ_Chat_DoGetGroupHistory(const std::string& jid, const std::string& bg, const std::string& ed,
                               int index, int ct) {
    // The handler takes the two bounds before the room here, unlike the personal query, which
    // takes the address first. All three are strings, so a swapped order would still compile.
    qorex::CKZChatSdkHandler::GetInstance()->GetP2GMessageHistory(bg, ed, jid, index, ct);
}

void KZ_Chat_DoGetPersonalHistory(const std::string& jid, const std::string& bg,
                                  const std::string& ed, int index, int ct) {
    qorex::CKZChatSdkHandler::GetInstance()->GetPersonalHistory(jid, bg, ed, index, ct);
}

void KZ_Chat_DoGetLocalHistory(const std::string& jid, const std::string& chatType,
                               int64_t lastMsgId, int count) {
    qorex::CKZChatSdkHandler::GetInstance()->RequestLocalHistory(jid, chatType, lastMsgId, count);
}

void KZ_Chat_DoTranslator(const std::string& sl, const std::string& dl, const std::string& txt,
                          const std::string& userdata) {
    // The client keeps its token and address between calls, so they are refreshed before each
    // request; otherwise it would ask with the values of an earlier call, or with none.
    TranslationPool_ConfigureClient();
    // `userdata` is captured by value because the answer can arrive long after this function has
    // returned. It travels back unchanged, so the caller can match the answer to its request.
    GetTranslation().translateText(
        sl, dl, txt,
        [userdata](bool ok, const std::string& code, const std::string& content, int,
                   const std::string& language) {
            // Success needs both a good HTTP answer and a body that parses. A blank `txt` is
            // answered with false, so it ends here as a failure with empty text.
            const TranslateParse parsed =
                ok ? ParseGooglePayTranslateResult(code, content, language) : TranslateParse{};
            // The last argument is the source language the answer names, not the `sl` that was
            // asked for.
            byname::KZ_Chat_OnTranslatorResult(parsed.ok, parsed.text, userdata,
                                               parsed.sourceLanguage);
        });
}

void KZ_Chat_DoSetLogLevel(int level) {
    qorex::CKZChatSdkHandler::GetInstance()->SetDebugLogLevel(level);
}

void KZChat_DefineQueryAnswers() {
    auto& r = script::Registry::instance();
    r.define(byname::KZ_Chat_OnRequestGroupMembers, [](byname::ChatItems& members) {
        script::log().debug("chat: {} members of a room, not shown", members.size());
    });
    r.define(byname::KZ_Chat_OnRequestRosters, [](byname::ChatItems& roster) {
        script::log().debug("chat: {} contacts on the roster, not shown", roster.size());
    });
    r.define(byname::KZ_Chat_OnFollowResult, [](std::string, bool accepted) {
        script::log().debug("chat: a follow was {}, not shown", accepted ? "accepted" : "refused");
    });
    // The returned false is itself the reply to the request, so this function decides something,
    // unlike the others here that only log.
    r.define(byname::KZ_Chat_OnAccessFollow, [](std::string) {
        script::log().debug("chat: a player asks to follow; not answered, so declined");
        return false;
    });
    r.define(byname::KZ_Chat_OnUnFollowNotify,
             [](std::string) { script::log().debug("chat: a player stopped following"); });
    r.define(byname::KZ_Chat_OnP2GHistoryMessage, [](byname::ChatRecords& page) {
        script::log().debug("chat: {} messages of room history, not shown", page.size());
    });
    r.define(byname::KZ_Chat_OnP2PHistoryMessage, [](byname::ChatRecords& page) {
        script::log().debug("chat: {} messages of private history, not shown", page.size());
    });
    r.define(byname::KZ_Chat_OnLocalHistoryMessage, [](byname::ChatRecords& page) {
        script::log().debug("chat: {} messages of local history, not shown", page.size());
    });
    r.define(byname::KZ_Chat_OnTranslatorResult,
             [](bool ok, std::string, std::string, std::string) {
                 script::log().debug("chat: a translation {}, not shown", ok ? "came" : "failed");
             });
}
