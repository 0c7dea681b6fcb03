#pragma once
// The verification form ("返利核实" for a BT rebate, "奖励核实" for a prize): a description of what went
// wrong (at most 128 UTF-16 units) and a contact e-mail, sent as a verification request. It stays open
// while the request is under way; the server's "ok" tells the delegate, toasts "提交成功" and closes it.
#include <cstdint>
#include <memory>

#include "kit/PlaceholderLabel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyCheckViewDelegate.h"
#include "rebate/CheckPopupView.h"

class ApplyModel;

class ApplyCheckView : public CheckPopupView, public ui::TextViewDelegate {
public:
    // -initWithFrame:applyModel:gameType: over the frame (the bounds of the view it covers).
    static std::shared_ptr<ApplyCheckView> create(ui::Rect frame, std::shared_ptr<ApplyModel> applyModel,
                                                  std::int32_t gameType);
    explicit ApplyCheckView(ui::Rect frame) : CheckPopupView(frame) {}

    std::shared_ptr<ApplyModel> applyModel;
    std::int32_t game_type = 0;
    std::shared_ptr<ui::TextView> questionText;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::TextField> emailText;
    std::weak_ptr<ApplyCheckViewDelegate> delegate;
    void setDelegate(std::weak_ptr<ApplyCheckViewDelegate> d) { delegate = std::move(d); }

    static constexpr std::size_t questionLimit = 128;

    void close();
    void submit();
    void textViewDidChange(ui::TextView& tv) override;

private:
    void initSubview();
    bool sending_ = false;
};
