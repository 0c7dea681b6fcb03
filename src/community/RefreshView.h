#pragma once
// The ranking boards' pull-down spinner: an arrow that drops with the pull, turns over once the
// pull is far enough, becomes a spinning circle while its owner reloads and fades away. It knows no
// table: the owner reports the pull distance and the dragging state on every scroll.
#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

class RefreshView : public ui::View {
public:
    enum Style : long { Idle = 0, Ready = 1, Loading = 2 };

    static std::shared_ptr<RefreshView> create(ui::Rect frame);
    explicit RefreshView(ui::Rect frame) : ui::View(frame), loadFrame(frame) {}

    long refreshStyle = Idle;
    double refreshOffset = 0;  // the pull from which a release starts loading
    std::shared_ptr<ui::ImageView> imgView;
    ui::Rect loadFrame;  // where the spinner sits while loading

    void setRefreshStyle(long style);
    // Starts the endless turn and calls `started` once; does nothing while it already turns.
    void startAnimation(const std::function<void()>& started);
    // Fades a turning spinner out over 0.7 s, then parks it above its owner's top edge.
    void removeAnimation();
    bool isSpinning() const;
    // d: the pull distance in points (below 0 nothing happens); load runs when a release starts loading.
    void contentOffsetY(double d, bool dragging, const std::function<void()>& load);

    static constexpr const char* kSpinKey = "rotationAnimation";

private:
    void park();
};
