#pragma once
// The headless runner's scripts: one step per line, `#` starts a comment.
//   wait S | wait-download N | tap "TEXT" | tap-id ID | tap-at X Y | long-press "TEXT" | long-press-id ID | type "TEXT"
//   drag X1 Y1 X2 Y2 [S] | open-url "URL" | push 'JSON' | answer success|failure|cancel
//   expect "TEXT" | expect-not "TEXT" | expect-opened "PREFIX" | shot NAME | dump NAME
//   page-loaded | page-link "URL" | page-message NAME 'BODY'   (the page in the front web view)
//   reply API 'JSON'   (from then on the demo server answers API so: an envelope, or a demo file's shape)
#include <string>
#include <vector>

struct ScriptStep {
    int line = 0;             // 1-based line in the file
    std::string source;       // the line as written, trimmed
    std::string command;      // "tap", "wait", ...
    std::string text;         // the quoted argument, the id or the name
    std::string body;         // page-message: the text the page posts; reply: the JSON
    std::vector<double> numbers;
};

struct Script {
    std::vector<ScriptStep> steps;
    std::string error;        // "line 3: ..." when the text could not be read; steps is then empty
    bool ok() const { return error.empty(); }

    static Script parse(const std::string& text);
};
