#pragma once
// What the outside apps (WeChat, QQ, Alipay, the push service) have in common here: none of them
// exists on this machine, so each hand-off becomes a question "what did the other app answer?". In
// the window a question a person would answer in the other app is a small sheet (OutsideAppSheet)
// where the person picks success, cancel or failure, and the services nobody sees on a phone give
// their usual answer by themselves; tests answer directly or script answers ahead. The answer comes back the way the real app would send it: as a
// URL opened on this app (setReturnToApp), which the app's open-URL dispatch hands to the client.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class Outcome { Success, Cancel, Failure };

struct Question {
    std::uint64_t id = 0;
    std::string app;     // "wechat", "qq", "alipay", "push"
    std::string title;   // what the sheet says ("微信分享", ...); never holds a secret
    std::function<void(Outcome)> answer;
};

class OutsideApps {
public:
    // The window's sheet; empty keeps questions pending for answerNext(). `asks` picks the
    // questions the chooser gets (empty: all); the others get success on a later loop turn.
    static void setChooser(std::function<void(const Question&)> chooser,
                           std::function<bool(const std::string& app)> asks = {});
    // How an outside app reopens this one: the app delegate's open-URL entry.
    static void setReturnToApp(std::function<bool(const std::string& url)> opener);
    static bool returnToApp(const std::string& url);

    // A scripted answer for the next question of `app` (answered on the next loop turn).
    static void script(const std::string& app, Outcome outcome);

    // Asked by the clients: scripted answer first, else the chooser, else pending.
    static void ask(const std::string& app, const std::string& title, std::function<void(Outcome)> answer);
    // Whether a question of `app` would be answered now (a scripted answer waits or a chooser is set).
    static bool willAnswer(const std::string& app);

    static std::vector<Question> pending();
    // Answers the oldest pending question (of `app` when given); false when there is none.
    static bool answerNext(Outcome outcome, const std::string& app = "");

    // Tests: forget questions, scripts, the chooser and the opener.
    static void reset();
};

// "success", "cancel", "failure".
const char* outcomeName(Outcome outcome);

// Reads "id" from the query of a return URL ("scheme://host?id=7"); nullopt when absent or not a number.
std::optional<std::uint64_t> returnTicket(const std::string& url);

}  // namespace services
