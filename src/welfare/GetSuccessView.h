#pragma once
// A freshly claimed gift code: "复制" puts it on the pasteboard (the pop-up stays), "我的礼包" asks
// the delegate for the user's gift list and closes, "关闭" closes.
#include <memory>
#include <string>

#include "kit/OverlayView.h"

class GetSuccessViewDelegate {
public:
    virtual ~GetSuccessViewDelegate() = default;
    virtual void getSuccessView_to_mygift() {}
};

class GetSuccessView : public OverlayView {
public:
    // -initWithFrame:num: over the frame (the bounds of the view it covers), for the code.
    static std::shared_ptr<GetSuccessView> create(ui::Rect frame, const std::string& num);
    GetSuccessView(ui::Rect frame, std::string num) : OverlayView(frame), code(std::move(num)) {}

    std::string code;
    std::weak_ptr<GetSuccessViewDelegate> delegate;
    void setDelegate(std::weak_ptr<GetSuccessViewDelegate> d) { delegate = std::move(d); }

    void to_myGift();
    void copyDHM();

    // The grey footer with "关闭" shared with the tao pop-up.
    static void addCloseFooter(OverlayView& popup, const std::string& identifier);
    // The bordered side button of a code row ("我的礼包", "复制").
    static std::shared_ptr<ui::Button> sideButton(ui::Rect frame, const std::string& title, double cornerRadius);
    // Copies a code and says so.
    static void copyCode(const std::string& code);

private:
    void initSubview();
};
