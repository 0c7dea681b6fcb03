#pragma once
// The invitation panel as the router and the web page show it: a mask (black at 40 %) over a host
// view and a YQView of 300 points sliding up from the bottom edge in 0.25 s; a tap on the mask
// slides the panel down, fades the mask in 0.15 s and removes both.
#include <functional>
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"
#include "shell/YQView.h"

class InvitePanel {
public:
    // Builds mask and panel on `host` and slides the panel in; `maskClick` runs on a tap on the mask.
    static void show(const std::shared_ptr<ui::View>& host, const Json& inviteInfo, std::shared_ptr<ui::View>& mask,
                     std::shared_ptr<YQView>& yqView, std::function<void()> maskClick);
    // Slides the panel out, then fades and removes the mask; `done` runs when both are gone.
    static void close(const std::shared_ptr<ui::View>& mask, const std::shared_ptr<YQView>& yqView,
                      std::function<void()> done);
};
