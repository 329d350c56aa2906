/*
 * Reads a text script into a list of timed events, or stops at the first bad line with its number
 * and a reason. Each line passes through the same stages: a bounded read, comment removal,
 * splitting into words, then checks of time, verb, argument count, argument form and position
 * among the earlier lines. Later stages lean on earlier ones, so their order matters. No partial
 * list is returned, and consumers can rely on the argument forms checked here.
 */
#include "backend/headless/script.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/input_file.h"

namespace vantor {

namespace {

// Splits on blanks, keeping double-quoted words whole (with \" and \\ inside).
bool splitWords(const std::string& text, std::vector<std::string>& out, std::string& why) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        std::size_t start = i;
        // Only a quote at the start of a word groups blanks. In {"a": 1} the word begins with a
        // brace and ends at the blank, so a settings object is written without blanks outside or
        // inside its texts.
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            // A backslash skips two characters, so an escaped quote does not close the text. If
            // the backslash is the last character, i passes the end, which this test also catches.
            if (i >= text.size()) return why = "unterminated text", false;
            ++i;
        } else {
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        }
        // The surrounding quotes and the escapes stay in the word, so a quoted argument of call is
        // still a valid JSON text when it is checked.
        out.push_back(text.substr(start, i - start));
    }
    return true;
}

// Drops a comment: '#' outside double quotes.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Skips the character after a backslash inside quotes, so \" does not end the text and a
        // later # in it is kept. Outside quotes a backslash means nothing.
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// One line, at most kLongestScriptLine characters: a longer one is refused before it is read
// whole, so a huge file of one line costs no more memory than the limit.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    // An int, because the end-of-input value must stay distinct from every character.
    int c;
    std::streambuf* buf = in.rdbuf();
    while ((c = buf->sbumpc()) != std::char_traits<char>::eof()) {
        // Tested before the length, so a line of exactly the limit passes when its newline
        // follows.
        if (c == '\n') return true;
        // Returns true so that the caller's loop runs once more and can report the line; false
        // would look like the end of the script.
        if (line.size() >= kLongestScriptLine) return tooLong = true, true;
        line.push_back(static_cast<char>(c));
    }
    in.setstate(std::ios::eofbit);
    // A last line without a newline still counts; an input that ends in a newline yields no extra
    // empty line.
    return !line.empty();
}

// The whole word must be a number: 12x fails because strtod stops at the x. 1e999 overflows to
// infinity and fails the finite test, as do inf and nan. v may be written even when the answer is
// false.
bool isNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

// Inclusive bounds on the words that follow the time and the verb.
struct Arity {
    std::size_t min, max;
};

const std::map<std::string, Arity>& verbs() {
    static const std::map<std::string, Arity> v{
        {"click", {1, 1}},  {"down", {1, 1}},   {"up", {1, 1}},        {"tap", {2, 2}},        {"call", {2, 64}},
        {"set", {2, 2}},    {"slider", {2, 2}}, {"network", {1, 1}},   {"clock", {1, 1}},      {"screenshot", {1, 1}},
        {"quit", {0, 0}},   {"ad", {1, 1}},     {"back", {0, 0}},      {"screen", {2, 2}},
        // What a recording of the window adds: the pointer at canvas points, the span a video
        // shows, and how the session began.
        {"press", {2, 2}},  {"move", {2, 2}},   {"release", {2, 2}},   {"record", {1, 1}},     {"settings", {1, 1}},
        {"seed", {1, 1}}};
    return v;
}

// A tap lands on the canvas or near it; a point further off could not be a finger's.
constexpr double kFarthestTap = 1e6;
constexpr double kLargestScreen = 1e5;

// Indexes the arguments without checking how many there are, so the count must already have been
// tested against verbs(). A verb with no branch here, such as click, has no further rule.
bool checkArgs(const ScriptEvent& e, std::string& why) {
    double num;
    if (e.verb == "tap" || e.verb == "press" || e.verb == "move" || e.verb == "release") {
        for (auto& a : e.args)
            if (!isNumber(a, num) || std::fabs(num) > kFarthestTap)
                return why = e.verb + " takes two numbers, a point on the canvas (within 1000000 of it)", false;
    } else if (e.verb == "record") {
        if (e.args[0] != "start" && e.args[0] != "stop") return why = "record takes start or stop", false;
    } else if (e.verb == "settings") {
        auto j = nlohmann::json::parse(e.args[0], nullptr, false);
        // A failed parse gives a discarded value, which is not an object, so broken JSON is
        // refused here too.
        if (!j.is_object()) return why = "settings takes a JSON object of stored settings", false;
        for (auto& [key, value] : j.items())
            if (!value.is_number_integer() && !value.is_string()) return why = "setting " + key + " must be an integer or a text", false;
    } else if (e.verb == "seed") {
        // Nineteen digits are at most 9999999999999999999, which fits an unsigned 64-bit number;
        // some twenty-digit numbers do not.
        if (e.args[0].find_first_not_of("0123456789") != std::string::npos || e.args[0].size() > 19)
            return why = "seed takes a whole number, 0 or more", false;
    } else if (e.verb == "call") {
        // Splits at the first dot and needs text on both sides: Door.Open passes, .Open and Door.
        // do not.
        auto dot = e.args[1].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == e.args[1].size())
            return why = "call takes PATH Component.Operation [arguments]", false;
        for (std::size_t i = 2; i < e.args.size(); ++i)
            if (nlohmann::json::parse(e.args[i], nullptr, false).is_discarded())
                return why = "argument " + e.args[i] + " is not a JSON literal", false;
    } else if (e.verb == "set") {
        if (e.args[1] != "true" && e.args[1] != "false") return why = "set takes PATH true|false", false;
    } else if (e.verb == "slider") {
        // The bound keeps the number within the range of a float.
        if (!isNumber(e.args[1], num) || std::fabs(num) > FLT_MAX) return why = "slider takes PATH and a number", false;
    } else if (e.verb == "network") {
        if (e.args[0] != "online" && e.args[0] != "offline") return why = "network takes online or offline", false;
    } else if (e.verb == "clock") {
        // The sign is required, so a move states its direction: +30 and -30 pass, 30 does not.
        if ((e.args[0][0] != '+' && e.args[0][0] != '-') || !isNumber(e.args[0], num) || std::fabs(num) > kLongestRunSeconds)
            return why = "clock takes +SECONDS or -SECONDS, at most " + longestRunText(), false;
    } else if (e.verb == "screen") {
        for (auto& a : e.args)
            if (!isNumber(a, num) || num <= 0 || num > kLargestScreen) return why = "screen takes a width and a height, each above 0 and at most 100000", false;
    } else if (e.verb == "ad") {
        if (e.args[0] != "close" && e.args[0] != "click") return why = "ad takes close or click", false;
    }
    return true;
}

// `settings` and `seed` say how the session began, so they come before every other line.
bool checkStartLine(const ScriptEvent& e, const std::vector<ScriptEvent>& before, std::string& why) {
    if (!isStartVerb(e.verb)) return true;
    // Settings and seed may come in either order. A second line of the same verb is refused, and
    // so is either one after an ordinary event.
    for (auto& b : before)
        if (!isStartVerb(b.verb) || b.verb == e.verb) return why = e.verb + " comes once, before every other line", false;
    if (e.time != 0) return why = e.verb + " is at time 0", false;
    return true;
}

}  // namespace

std::string longestRunText() {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", kLongestRunSeconds);
    return text;
}

bool isStartVerb(const std::string& verb) { return verb == "settings" || verb == "seed"; }

std::optional<std::vector<ScriptEvent>> parseScript(std::istream& in, ScriptError& error) {
    std::vector<ScriptEvent> events;
    std::string raw;
    int lineNo = 0;
    Micros last = 0;
    double clockMoved = 0;
    std::uintmax_t bytes = 0;
    bool tooLong = false;
    while (readLine(in, raw, tooLong)) {
        ++lineNo;
        if (tooLong) {
            error = {lineNo, "a line is longer than the limit of " + std::to_string(kLongestScriptLine) + " characters"};
            return std::nullopt;
        }
        // The added 1 stands for the newline that readLine drops. Comments and blank lines count
        // too, so they cannot carry a script past the limit.
        bytes += raw.size() + 1;
        if (bytes > kScriptFileLimit) {
            error = {lineNo, "the script is larger than the limit of " + byteSize(kScriptFileLimit)};
            return std::nullopt;
        }
        std::vector<std::string> words;
        std::string why;
        if (!splitWords(stripComment(raw), words, why)) {
            error = {lineNo, why};
            return std::nullopt;
        }
        // Blank and comment-only lines were already numbered above, so the line numbers in errors
        // match the file.
        if (words.empty()) continue;
        double seconds;
        if (!isNumber(words[0], seconds) || seconds < 0 || seconds > kLongestRunSeconds) {
            error = {lineNo, "a line begins with a time in seconds, from 0 to " + longestRunText()};
            return std::nullopt;
        }
        if (words.size() < 2) {
            error = {lineNo, "a time needs an event"};
            return std::nullopt;
        }
        ScriptEvent e;
        e.time = secondsToMicros(seconds);
        e.line = lineNo;
        e.verb = words[1];
        e.args.assign(words.begin() + 2, words.end());
        auto v = verbs().find(e.verb);
        if (v == verbs().end()) {
            error = {lineNo, "unknown event \"" + e.verb + "\""};
            return std::nullopt;
        }
        if (e.args.size() < v->second.min || e.args.size() > v->second.max) {
            error = {lineNo, e.verb + " takes " + std::to_string(v->second.min) +
                                 (v->second.max != v->second.min ? " or more" : "") + " argument(s)"};
            return std::nullopt;
        }
        // Safe to index arguments from here on, as the count was tested just above.
        if (!checkArgs(e, why)) {
            error = {lineNo, why};
            return std::nullopt;
        }
        // Equal times are allowed, and such events keep their order in the file.
        if (e.time < last) {
            error = {lineNo, "times must not decrease"};
            return std::nullopt;
        }
        if (!checkStartLine(e, events, why)) {
            error = {lineNo, why};
            return std::nullopt;
        }
        if (e.verb == "clock") {
            // Sums signed moves, so the limit is on the net shift at each point: +10 followed by
            // -10 returns to 0. checkArgs limits a single move; this catches many that add up.
            clockMoved += std::strtod(e.args[0].c_str(), nullptr);
            if (std::fabs(clockMoved) > kLongestRunSeconds) {
                error = {lineNo, "the clock would move more than " + longestRunText() + " seconds in all"};
                return std::nullopt;
            }
        }
        last = e.time;
        events.push_back(std::move(e));
    }
    return events;
}

}  // namespace vantor
