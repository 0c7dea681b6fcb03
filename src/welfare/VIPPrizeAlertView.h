#pragma once
// The VIP upkeep prize over the whole screen after the automatic sign-in: what the prize holds, the
// claim deadline, one claim button (vip_maintain_receive) and a close button. Taps on the dimmed
// area do nothing.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

namespace ui {
class ScrollView;
}

class VIPPrizeAlertView : public ui::View {
public:
    // -initWithFrame:dictionary: the frame (the whole screen) and the reply's data dictionary.
    static std::shared_ptr<VIPPrizeAlertView> create(ui::Rect frame, const Json& dictionary);
    VIPPrizeAlertView(ui::Rect frame, Json dictionary);

    Json dict;
    // The prize list; it scrolls once it would push the claim button off the screen.
    std::shared_ptr<ui::ScrollView> mainScroll;

    void getGift();
    void closeView();
    std::shared_ptr<ui::View> createView(const std::string& title, const std::string& subtitle,
                                         const std::string& image);

private:
    void initSubview();
    std::shared_ptr<ui::View> card_;
};
