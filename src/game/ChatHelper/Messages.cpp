// The chat helper's markup: display names, emoji tags as pictures, each kind's markup, the
// one-line summaries, and the reader that turns markup into rich-text elements. A peer's text
// is escaped on its way into markup, so only the kinds' own pieces and emoji tags become
// pictures or coloured runs.
#include "engine/RichText.h"
#include "game/ChatHelper/ChatHelper.h"
#include "game/ChatHelper/Translate.h"
#include "game/ChatMarkup.h"
#include "game/Util/Util.h"
#include "qorex/CAccountData.h"
#include "qorex/CChatManager.h"
#include "qorex/CQXUtils.h"

#include <cctype>

namespace {

// Gives null both for a null message and for one without a property bag, so callers need a single
// test before reading fields.
const qorex::QXProperty* bagOf(const qorex::CChatMessage* m) {
    return m ? m->GetSubParam() : nullptr;
}

// A fixed set of six characters, independent of the locale, unlike std::isspace.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// An emoji tag at `pos` ("<", blanks, digits, blanks, ">"): its end (one past ">") and the
// digits, or 0.
size_t emojiTagAt(std::string_view text, size_t pos, std::string* digits) {
    // Worked case: "< 12 >" at pos 0 gives the digits "12" and returns 6. A real tag ends at least
    // three characters after pos, so 0 is free to mean that no tag starts here.
    if (pos >= text.size() || text[pos] != '<') return 0;
    size_t i = pos + 1;
    while (i < text.size() && isBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // At least one digit is required, so "<>" and "< >" stay ordinary text.
    if (i == start) return 0;
    const size_t stop = i;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size() || text[i] != '>') return 0;
    // Written only once the closing ">" is found; on a 0 return the caller's string is untouched.
    // The digits are copied as typed, leading zeros included.
    if (digits) *digits = std::string(text.substr(start, stop - start));
    return i + 1;
}

// The same number serves as width and height: size 32 gives "ICON{file#32#32}". The file name is
// escaped because an unescaped "}" or "\" in it would be taken as markup by the reader.
std::string image(std::string_view file, int size) {
    const std::string s = std::to_string(size);
    return "ICON{" + Chat_Helper_EscapeRichText(file) + "#" + s + "#" + s + "}";
}

// The colour must be a single digit, since the reader takes exactly one after "//": 12 would be
// read as colour 1 with text starting "2". The text must already be escaped, because the first
// bare "/" ends the run.
std::string run(int colour, std::string_view escaped) {
    return "//" + std::to_string(colour) + std::string(escaped) + "/";
}

}  // namespace

std::string Chat_Helper_EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A backslash before each of these four is enough to break both markup openings: a typed
        // "ICON{" becomes "ICON\{" and "//6" becomes "\/\/6", which the reader turns back into
        // plain characters. Escape a text once only; a second pass would make the added
        // backslashes visible.
        if (c == '\\' || c == '/' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

// With alliance "ABC" and name "Bo" the result is "(ABC)Bo"; without an alliance it is the bare
// name. The result is not escaped, so it must be escaped before it goes into markup.
std::string Chat_Helper_GetChatMessageSenderName(const qorex::CChatMessage* message) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return "";
    const std::string& abbr = bag->GetChar("sender_allianceName");
    const std::string& name = bag->GetChar("sender_name");
    return abbr.empty() ? name : "(" + abbr + ")" + name;
}

// Returns the raw body, unescaped and uncut. There is no fallback here: asking for a translation
// that is not there gives whatever the empty field holds, unlike the one-line summary, which falls
// back to the original.
std::string Chat_Helper_GetChatTextMessage(const qorex::CChatMessage* message,
                                           bool useTranslation) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return "";
    return useTranslation ? bag->GetChar("TranslationText") : bag->GetChar("Msg");
}

bool Chat_Helper_IsMyChatMessage(const qorex::CChatMessage* message) {
    const qorex::QXProperty* bag = bagOf(message);
    return bag &&
           bag->GetInt64("sender_id") == qorex::CAccountData::GetInstance()->GetInt64Param("ID");
}

size_t Chat_Helper_EmojiTagEnd(std::string_view text, size_t pos) {
    return emojiTagAt(text, pos, nullptr);
}

// Works on the original body, not the translation. Tags may be separated by blanks, and any other
// character ends the scan with false. The tag's number is not checked against the known pictures,
// so "<999>" counts as a tag here.
bool Chat_Helper_IsAllEmojiMessage(const qorex::CChatMessage* message) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return false;
    const std::string& text = bag->GetChar("Msg");
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        if (const size_t end = emojiTagAt(text, i, nullptr)) {
            i = end;
        } else if (isBlank(text[i])) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

std::string Chat_Helper_CovertToRichTextString(std::string_view text, int size) {
    std::string out;
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string digits;
        const size_t end = emojiTagAt(text, i, &digits);
        if (!end) continue;
        out += Chat_Helper_EscapeRichText(text.substr(plain, i - plain));
        // Leading zeros are dropped so that "<005>" and "<5>" name the same picture; all zeros
        // collapse to "0", which the range test below turns down.
        const size_t nonZero = digits.find_first_not_of('0');
        const std::string id = nonZero == std::string::npos ? "0" : digits.substr(nonZero);
        // The length test comes first because std::stoi throws on a number too large for int, and
        // a peer may type any count of digits.
        if (id.size() <= 3 && std::stoi(id) >= 1 && std::stoi(id) <= kChatEmojiCount) {
            out += image("emoji_" + id + ".png", size);
        } else {
            // A well-formed tag with no picture is shown as it was typed.
            out += Chat_Helper_EscapeRichText(text.substr(i, end - i));
        }
        // The loop's own ++i then lands on the first character after the tag, which is also where
        // the next plain stretch begins.
        i = end - 1;
        plain = end;
    }
    out += Chat_Helper_EscapeRichText(text.substr(plain));
    return out;
}

// PositionInfo must split into exactly three fields; "12#340#560" shows as "[Z:12 X:340 Y:560]" in
// colour 6. With any other count, or no bag, the message is shown as ordinary text instead of a
// broken link.
std::string Chat_Helper_ConvertToHyperPosTextString(const qorex::CChatMessage* message,
                                                    std::string_view text, int size) {
    const qorex::QXProperty* bag = bagOf(message);
    const std::vector<std::string> p =
        bag ? StringSplite(bag->GetChar("PositionInfo"), "#") : std::vector<std::string>{};
    if (p.size() != 3) return Chat_Helper_CovertToRichTextString(text, size);
    return image("ui_icon_Location.png", size) + " " +
           run(6, Chat_Helper_EscapeRichText("[Z:" + p[0] + " X:" + p[1] + " Y:" + p[2] + "]")) +
           "  " + Chat_Helper_CovertToRichTextString(text, size);
}

std::string Chat_Helper_ConvertToHyperMailTextString(const qorex::CChatMessage* message,
                                                     std::string_view text, int size) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return Chat_Helper_CovertToRichTextString(text, size);
    // MailInfo comes from the message, so it is escaped before being wrapped; a "/" in it would
    // otherwise end the coloured run early.
    return run(6, Chat_Helper_EscapeRichText(bag->GetChar("MailInfo"))) + "  " +
           Chat_Helper_CovertToRichTextString(text, size);
}

// The text is only escaped, not searched for emoji: a picture's markup contains characters the run
// would have to carry escaped, so a tag such as "<5>" stays text here.
std::string Chat_Helper_ConvertToRecallTextString(const qorex::CChatMessage* message,
                                                  std::string_view text, int size) {
    if (!message) return Chat_Helper_EscapeRichText(text);
    return image("ui_icon_Fight.png", size) + " " + run(8, Chat_Helper_EscapeRichText(text));
}

// The size is unnamed because this form has no picture. The sender's fields and the text are
// escaped together, while "[Join]" is added outside as its own run.
std::string Chat_Helper_ConvertToAsRecruitTextString(const qorex::CChatMessage* message,
                                                     std::string_view text, int) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return Chat_Helper_EscapeRichText(text);
    return Chat_Helper_EscapeRichText("(" + bag->GetChar("sender_allianceName") + ")" +
                                      bag->GetChar("Recruit_Alliance_Name") + " " +
                                      std::string(text) + " ") +
           run(6, "[Join]");
}

// A null message still works, as the image lookup falls back to a stock picture.
std::string Chat_Helper_ConvertToRedbagSimpleTextString(const qorex::CChatMessage* message,
                                                        std::string_view text, int size) {
    return image(Chat_Helper_GetRedBagInfoFromChatMessage(message), size) + " " +
           run(9, Chat_Helper_EscapeRichText(text));
}

std::string Chat_Helper_GetTextMessageStrAsRichTextFormat(const qorex::CChatMessage* message,
                                                          bool useTranslation) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return "";
    // The bound is applied to the raw body before conversion. Cutting finished markup could split
    // an escape or a picture piece.
    const std::string text =
        ChatMarkup_BoundBody(Chat_Helper_GetChatTextMessage(message, useTranslation));
    switch (bag->GetInt("BodyType")) {
        case SHARE_POS_MESSAGE:
            return Chat_Helper_ConvertToHyperPosTextString(message, text, 32);
        case RALLY_CHAT_NTF:
            return Chat_Helper_ConvertToRecallTextString(message, text, 32);
        case RECRUIT_NTF:
            return Chat_Helper_ConvertToAsRecruitTextString(message, text, 32);
        case SHARE_MAIL_MESSAGE:
            return " " + Chat_Helper_ConvertToHyperMailTextString(message, text, 32);
        default:
            return Chat_Helper_CovertToRichTextString(text, 32);
    }
}

std::string Chat_Helper_GetChatSimpleStr(const qorex::CChatMessage* message, bool useTranslation,
                                         int maxCharacters) {
    const qorex::QXProperty* bag = bagOf(message);
    if (!bag) return "";
    // An absent translation falls back to the original, so a summary asked for in translation
    // still shows something.
    std::string source = useTranslation ? bag->GetChar("TranslationText") : std::string();
    if (source.empty()) source = bag->GetChar("Msg");
    // Zero or a negative limit selects the default length.
    const int n = maxCharacters > 0 ? maxCharacters : kChatSummaryCharacters;
    std::string cut = qorex::CQXUtils::GetUtf8String(source, n);
    // A tag cut in two ("<1" of "<12>") would show as text: drop it.
    for (size_t lt = cut.rfind('<'); lt != std::string::npos;
         lt = lt == 0 ? std::string::npos : cut.rfind('<', lt - 1)) {
        size_t i = lt + 1;
        while (i < cut.size() && isBlank(cut[i])) ++i;
        const size_t digits = i;
        while (i < cut.size() && std::isdigit(static_cast<unsigned char>(cut[i]))) ++i;
        // A "<" with no digits after it is ordinary text, as in "a < b", so the search goes on to
        // an earlier one.
        if (i == digits) continue;
        if (cut.find('>', lt) == std::string::npos) cut.erase(lt);
        break;
    }
    // The dots are added after the tag repair, which erases to the end of the string, and before
    // conversion, so they end up inside the run for kinds that colour their text.
    if (qorex::CQXUtils::GetUtf8Length(source) >= n) cut += "...";
    switch (bag->GetInt("BodyType")) {
        case SHARE_POS_MESSAGE:
            return Chat_Helper_ConvertToHyperPosTextString(message, cut, 20);
        case RALLY_CHAT_NTF:
            return Chat_Helper_ConvertToRecallTextString(message, cut, 20);
        case RED_BAG_CHAT_NTF:
            return Chat_Helper_ConvertToRedbagSimpleTextString(message, cut, 20);
        case RECRUIT_NTF:
            return Chat_Helper_ConvertToAsRecruitTextString(message, cut, 20);
        case SHARE_MAIL_MESSAGE:
            return Chat_Helper_ConvertToHyperMailTextString(message, cut, 20);
        default:
            return Chat_Helper_CovertToRichTextString(cut, 20);
    }
}

ChatLatestMessage Chat_Helper_GetLatestMessageText(const qorex::CChatChannel* channel,
                                                   int maxCharacters) {
    ChatLatestMessage out;
    const qorex::CChatMessage* message = channel ? channel->GetLatestMessage() : nullptr;
    // No channel or no message yields the default result, whose message field callers can test.
    if (!message) return out;
    out.senderName = Chat_Helper_GetChatMessageSenderName(message);
    out.summary = Chat_Helper_GetChatSimpleStr(message, true, maxCharacters);
    if (out.summary.empty())
        out.summary = Chat_Helper_GetChatSimpleStr(message, false, maxCharacters);
    out.senderIcon = message->GetSubParam()->GetInt("sender_icon");
    out.message = message;
    return out;
}
