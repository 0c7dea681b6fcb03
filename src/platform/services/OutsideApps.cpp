/*
 * Sends a question to one source of answers, tried by ask() in this order: a scripted outcome, an
 * automatic success, the chooser, the pending list. Scripted and automatic answers are posted to
 * the main loop, while the chooser is called inside ask() and answerNext() runs the answer within
 * its own call. These paths share one process-wide state. Return URLs go out through the opener,
 * and returnTicket() reads the number in them.
 */
#include "platform/services/OutsideApps.h"

#include <charconv>

#include "platform/foundation/MainLoop.h"

namespace services {

namespace {
struct State {
    std::function<void(const Question&)> chooser;
    std::function<bool(const std::string&)> asks;
    std::function<bool(const std::string&)> opener;
    std::map<std::string, std::deque<Outcome>> scripts;
    std::deque<Question> pending;
    std::uint64_t nextId = 1;
};
State& state() {
    static State* s = new State();
    return *s;
}
}  // namespace

void OutsideApps::setChooser(std::function<void(const Question&)> chooser,
                             std::function<bool(const std::string&)> asks) {
    state().chooser = std::move(chooser);
    state().asks = std::move(asks);
}

void OutsideApps::setReturnToApp(std::function<bool(const std::string&)> opener) { state().opener = std::move(opener); }

bool OutsideApps::returnToApp(const std::string& url) {
    // Works on a copy, so the opener stays alive even if its own call replaces or resets it.
    auto opener = state().opener;
    return opener ? opener(url) : false;
}

void OutsideApps::script(const std::string& app, Outcome outcome) { state().scripts[app].push_back(outcome); }

void OutsideApps::ask(const std::string& app, const std::string& title, std::function<void(Outcome)> answer) {
    Question q{state().nextId++, app, title, std::move(answer)};
    auto& queue = state().scripts[app];
    if (!queue.empty()) {
        Outcome o = queue.front();
        queue.pop_front();
        // The other app answers after we have returned from the hand-off, as it would.
        foundation::MainLoop::main().post([answer = q.answer, o] { answer(o); });
        return;
    }
    // The automatic success needs a chooser and an `asks` that says no; with no chooser set, the
    // question goes to the pending list instead.
    if (state().chooser && state().asks && !state().asks(app)) {
        foundation::MainLoop::main().post([answer = q.answer] { answer(Outcome::Success); });
        return;
    }
    if (state().chooser) {
        // The sheet answers once; a second choice is ignored.
        auto done = std::make_shared<bool>(false);
        // Copied out first, since the wrapper that calls it takes its place in q.answer. The flag
        // is shared because copies of the question copy the wrapper too, and they must agree on
        // whether it has answered.
        auto inner = q.answer;
        q.answer = [done, inner](Outcome o) {
            if (*done) return;
            *done = true;
            inner(o);
        };
        state().chooser(q);
        return;
    }
    state().pending.push_back(std::move(q));
}

bool OutsideApps::willAnswer(const std::string& app) {
    auto& s = state();
    auto it = s.scripts.find(app);
    // ask() leaves an empty queue behind for an app it looked up, so finding the key is not
    // enough.
    return (it != s.scripts.end() && !it->second.empty()) || static_cast<bool>(s.chooser);
}

std::vector<Question> OutsideApps::pending() { return {state().pending.begin(), state().pending.end()}; }

bool OutsideApps::answerNext(Outcome outcome, const std::string& app) {
    auto& p = state().pending;
    for (auto it = p.begin(); it != p.end(); ++it) {
        if (!app.empty() && it->app != app) continue;
        // Copied and erased before the call: the answer may ask again or reset the state, which
        // would invalidate the iterator.
        auto answer = it->answer;
        p.erase(it);
        answer(outcome);
        return true;
    }
    return false;
}

// nextId keeps counting, so questions asked after a reset do not reuse earlier ids.
void OutsideApps::reset() {
    auto& s = state();
    s.chooser = nullptr;
    s.asks = nullptr;
    s.opener = nullptr;
    s.scripts.clear();
    s.pending.clear();
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Success: return "success";
        case Outcome::Cancel: return "cancel";
        case Outcome::Failure: return "failure";
    }
    return "failure";
}

std::optional<std::uint64_t> returnTicket(const std::string& url) {
    auto q = url.find('?');
    if (q == std::string::npos) return std::nullopt;
    std::string_view query(url);
    query.remove_prefix(q + 1);
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        if (pair.substr(0, 3) == "id=") {
            auto v = pair.substr(3);
            std::uint64_t n = 0;
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The number must fill the whole value: "id=7" gives 7, while "id=7x", "id=" and a
            // number too large for 64 bits give nullopt. The first "id" decides; a later one is
            // not tried.
            if (ec == std::errc() && ptr == v.data() + v.size() && !v.empty()) return n;
            return std::nullopt;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

}  // namespace services
