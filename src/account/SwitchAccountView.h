#pragma once
// The account-switch prompt of the in-game SDK jump, shown when the game hands over another account
// than the signed-in one. "取消" goes back to the game through its scheme; "切换" signs the game's
// account in (get_user_info with its name and token) and lets the jump go on.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

class SwitchAccountViewDelegate {
public:
    virtual ~SwitchAccountViewDelegate() = default;
    // The switch succeeded; the payload dictionary, unchanged.
    virtual void reloginSuccess(const Json& dict) = 0;
};

class SwitchAccountView : public ui::View {
public:
    // -initWithFrame:dic:scheme:
    static std::shared_ptr<SwitchAccountView> create(ui::Rect frame, Json dic, const std::string& scheme);
    SwitchAccountView(ui::Rect frame, Json dic, std::string scheme)
        : ui::View(frame), dict(std::move(dic)), urlScheme(std::move(scheme)) {}

    Json dict;
    std::string urlScheme;
    std::weak_ptr<SwitchAccountViewDelegate> delegate;
    void setDelegate(std::weak_ptr<SwitchAccountViewDelegate> d) { delegate = std::move(d); }

    // The message and the UTF-16 ranges {location, length} of the two names in it, cut to the text.
    struct Message {
        std::string text;
        std::pair<std::size_t, std::size_t> first;
        std::pair<std::size_t, std::size_t> second;
    };
    static Message message(const std::string& current, const std::string& incoming);

    void cancelClick();
    void switchClick();

private:
    void initSubview();
};
