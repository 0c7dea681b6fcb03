#pragma once
// The SMS-code button's lock. After a code request answered "ok" the button toasts
// "短信已发送，请注意查收!" and is locked for 59 s: it keeps its idle title for the first second, then
// reads "重发（58）" down to "重发（1）", and then "发送验证码", tappable again. A refusal toasts `msg`.
//
// The lock is a deadline per purpose on the loop's clock (a purpose is usually the screen class's
// name): buttons of one purpose that are locked follow the newest deadline, a button made during a
// lock starts enabled, and nothing here keeps a closed screen alive (the ticks hold it weakly).
//
//     code_ = CodeCountdown::attach(codeBtn, CodeCountdown::Options::restyled("RegisterVC",
//                 ui::Color::fromHex(0xEAEAEA), ui::Color::fromHex(0xFF982C),     // locked: background, title
//                 ui::Color::fromHex(0xFF982C), ui::Color::white()));             // after: background, title
//     ServerController::getMobCode(mobile, "1", code_->onReply(), logError);
#include <memory>
#include <optional>
#include <string>

#include "net/NetTypes.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

class CodeCountdown : public std::enable_shared_from_this<CodeCountdown> {
public:
    static constexpr int lockSeconds = 59;

    struct Options {
        std::string purpose;                        // buttons of one purpose share one lock
        std::optional<ui::Color> lockedBackground;  // restyle on start (none: left as it is)
        std::optional<ui::Color> lockedTitleColor;
        std::optional<ui::Color> endBackground;  // restyle when the lock ends
        std::optional<ui::Color> endTitleColor;

        // No restyle: the button keeps the look its screen gave it.
        static Options plain(std::string purpose) {
            Options o;
            o.purpose = std::move(purpose);
            return o;
        }
        static Options restyled(std::string purpose, ui::Color lockedBackground, std::optional<ui::Color> lockedTitle,
                                ui::Color endBackground, std::optional<ui::Color> endTitle) {
            Options o = plain(std::move(purpose));
            o.lockedBackground = lockedBackground;
            o.lockedTitleColor = lockedTitle;
            o.endBackground = endBackground;
            o.endTitleColor = endTitle;
            return o;
        }
    };

    // The button is held weakly; the host keeps the returned object as long as its screen.
    static std::shared_ptr<CodeCountdown> attach(const std::shared_ptr<ui::Button>& button, Options options);
    ~CodeCountdown();

    // The code request's reply: "ok" starts the lock, anything else toasts `msg`.
    void reply(const Json& reply);
    // The same as a request's success callback (holds this object weakly).
    Success onReply();
    // Locks the button as after an "ok" (with the toast), setting a new deadline for the purpose.
    void start();

    bool isLocked() const { return locked_; }
    const Options& options() const { return options_; }

private:
    CodeCountdown(const std::shared_ptr<ui::Button>& button, Options options);
    void follow();  // schedules the next whole second before the purpose's deadline
    void tick();
    void finish();

    std::weak_ptr<ui::Button> button_;
    Options options_;
    bool locked_ = false;
    foundation::MainLoop::TimerId timer_ = 0;
};
