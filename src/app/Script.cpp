/*
 * Turns script text into a list of checked steps. Each line is either taken as a push or reply
 * with raw JSON between its outer quotes, or split into tokens and matched against the table of
 * commands, which fixes the number and kind of arguments. Range and name checks follow, so the
 * runner can read a step's fields without testing them again. Reading is all or nothing: the first
 * bad line empties the steps and leaves only an error.
 */
#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// Quoted demands double quotes and JsonQuoted single ones, Number must be bare, and Word accepts
// any quoting but not an empty text.
enum class Arg { Quoted, Word, Number, JsonQuoted };

// args lists the most a command can take, and optionalNumbers is counted off its end: drag has
// five with one optional, so four or five are accepted.
struct Shape {
    std::vector<Arg> args;
    int optionalNumbers = 0;  // trailing numbers that may be left out
};

// A name absent from this table stops the parse, so a new command needs an entry here as well as a
// branch in HeadlessRunner::step().
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"wait", {{Arg::Number}}},
        {"wait-download", {{Arg::Number}}},
        {"tap", {{Arg::Quoted}}},
        {"tap-id", {{Arg::Word}}},
        {"tap-link", {{Arg::Quoted}}},
        {"tap-at", {{Arg::Number, Arg::Number}}},
        {"long-press", {{Arg::Quoted}}},
        {"long-press-id", {{Arg::Word}}},
        {"type", {{Arg::Quoted}}},
        {"drag", {{Arg::Number, Arg::Number, Arg::Number, Arg::Number, Arg::Number}, 1}},
        {"open-url", {{Arg::Quoted}}},
        {"push", {{Arg::JsonQuoted}}},
        {"answer", {{Arg::Word}}},
        {"expect", {{Arg::Quoted}}},
        {"expect-not", {{Arg::Quoted}}},
        {"expect-opened", {{Arg::Quoted}}},
        {"shot", {{Arg::Word}}},
        {"dump", {{Arg::Word}}},
        {"page-loaded", {{}}},
        {"page-link", {{Arg::Quoted}}},
        {"page-message", {{Arg::Word, Arg::JsonQuoted}}},
        {"reply", {{Arg::Word, Arg::JsonQuoted}}},
    };
    return s;
}

std::string trim(const std::string& s) {
    // The carriage return counts as blank, so scripts with Windows line endings read the same.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The quote is kept with the text so that parse() can tell 5 from "5", and so that an empty quoted
// text still counts as an argument.
struct Token {
    std::string text;
    char quote = 0;  // '"', '\'' or 0
};

// Splits on blanks; quotes keep blanks, `\"`, `\'` and `\\` escape inside them; an unquoted `#` ends the line.
bool tokenize(const std::string& line, std::vector<Token>& out, std::string& why) {
    std::size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // The # is looked for only where a token would begin, so a#b stays one word.
        if (i >= n || line[i] == '#') break;
        Token t;
        if (line[i] == '"' || line[i] == '\'') {
            t.quote = line[i++];
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                // Only the quote that opened the token and the backslash itself can be escaped.
                // Any other backslash is kept, so \n stays two characters.
                if (c == '\\' && i < n && (line[i] == t.quote || line[i] == '\\')) {
                    t.text += line[i++];
                } else if (c == t.quote) {
                    closed = true;
                    break;
                } else {
                    t.text += c;
                }
            }
            if (!closed) {
                why = "unterminated quote";
                return false;
            }
            // Catches a quote closed too early: "a"b is refused, while "a" followed directly by #
            // is accepted.
            if (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                why = "text right after a closing quote";
                return false;
            }
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
        }
        out.push_back(std::move(t));
    }
    return true;
}

// The whole text must be a finite number: 1.5s fails on the leftover letter, and inf, nan or an
// overflowing value on the last test. v may be changed even when the result is false.
bool toNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(v);
}

}  // namespace

Script Script::parse(const std::string& text) {
    Script script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The position goes one past the end after the last line, which ends the loop. With <= a last
    // line without a newline is still read, and a trailing newline only adds an empty line that is
    // skipped.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // Made anew for each line because it reports that line's number and text. It returns a
        // copy of the emptied script, ready for parse() to hand back.
        auto fail = [&](const std::string& why) {
            script.steps.clear();
            script.error = "line " + std::to_string(lineNo) + ": " + why + ": " + trim(raw);
            return script;
        };
        std::vector<Token> tokens;
        std::string why;
        // A push payload (and a reply's JSON after its operation) is everything between the first and
        // the last single quote, so the JSON may hold quotes of either kind.
        std::string body = trim(raw);
        // The blank after the word is required, so a longer word beginning with push is not taken
        // for it. A bare push goes on to the table check, which reports the missing argument.
        const bool isPush = body.rfind("push", 0) == 0 && body.size() > 4 && (body[4] == ' ' || body[4] == '\t');
        const bool isReply = body.rfind("reply", 0) == 0 && body.size() > 5 && (body[5] == ' ' || body[5] == '\t');
        if (isPush || isReply) {
            std::string rest = trim(body.substr(isPush ? 5 : 6));
            std::string api;
            if (isReply) {
                auto blank = rest.find_first_of(" \t");
                api = rest.substr(0, blank);
                rest = blank == std::string::npos ? std::string() : trim(rest.substr(blank));
            }
            auto last = rest.rfind('\'');
            // With push '{"a":"it's"}' the last quote closes the JSON, where the tokenizer would
            // stop inside it's. With push '{}' # it's the last quote lies in the comment and is
            // followed by s, so the test fails and the tokenizer reads the line correctly. Text
            // taken here keeps its backslashes as written.
            if (!rest.empty() && rest[0] == '\'' && last != 0 && last != std::string::npos &&
                (trim(rest.substr(last + 1)).empty() || trim(rest.substr(last + 1))[0] == '#') &&
                (isPush || (!api.empty() && api.find_first_of("'\"") == std::string::npos))) {
                ScriptStep step;
                step.line = lineNo;
                step.source = body;
                step.command = isPush ? "push" : "reply";
                (isPush ? step.text : step.body) = rest.substr(1, last - 1);
                if (isReply) step.text = api;
                script.steps.push_back(std::move(step));
                continue;
            }
        }
        if (!tokenize(raw, tokens, why)) return fail(why);
        if (tokens.empty()) continue;
        // A quoted first token is refused even if it spells a command.
        if (tokens[0].quote) return fail("a line starts with a command");
        ScriptStep step;
        step.line = lineNo;
        step.source = trim(raw);
        step.command = tokens[0].text;
        auto shape = shapes().find(step.command);
        if (shape == shapes().end()) return fail("unknown command '" + step.command + "'");
        const auto& args = shape->second.args;
        std::size_t given = tokens.size() - 1;
        std::size_t least = args.size() - shape->second.optionalNumbers;
        if (given < least || given > args.size())
            return fail(step.command + " takes " +
                        (least == args.size() ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(args.size())) +
                        " argument" + (args.size() == 1 ? "" : "s"));
        // Numbers are appended in the order written, so a step can read them by position, such as
        // X1 from numbers[0] in a drag.
        for (std::size_t a = 0; a < given; ++a) {
            const Token& t = tokens[a + 1];
            switch (args[a]) {
                case Arg::Quoted:
                    if (t.quote != '"') return fail(step.command + " wants its text in double quotes");
                    step.text = t.text;
                    break;
                case Arg::JsonQuoted:
                    if (t.quote != '\'') return fail(step.command + " wants its JSON in single quotes");
                    (a == 0 ? step.text : step.body) = t.text;
                    break;
                case Arg::Word:
                    if (t.text.empty()) return fail(step.command + " wants a name");
                    step.text = t.text;
                    break;
                case Arg::Number: {
                    double v = 0;
                    if (t.quote || !toNumber(t.text, v)) return fail("'" + t.text + "' is not a number");
                    step.numbers.push_back(v);
                    break;
                }
            }
        }
        if (step.command == "wait" && step.numbers[0] < 0) return fail("wait needs a time of 0 or more");
        if (step.command == "wait-download" && !(step.numbers[0] >= 0 && step.numbers[0] <= 100))
            return fail("wait-download needs a percentage from 0 to 100");
        if (step.command == "drag" && step.numbers.size() == 5 && step.numbers[4] <= 0)
            return fail("a drag needs a positive duration");
        if (step.command == "answer" && step.text != "success" && step.text != "failure" && step.text != "cancel")
            return fail("answer wants success, failure or cancel");
        // The name becomes a file in the output folder, so it may not point elsewhere. Reading
        // text[0] relies on the Word check above having refused an empty name.
        if ((step.command == "shot" || step.command == "dump") &&
            (step.text.find('/') != std::string::npos || step.text[0] == '.'))
            return fail("a picture or dump name is a plain file name");
        script.steps.push_back(std::move(step));
    }
    return script;
}
