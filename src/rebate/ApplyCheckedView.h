#pragma once
// "返利核实" once a verification request exists: the description and e-mail that were sent and the
// state of the verification ("核实中", "已核实处理，请邮件查看详情"; none for "3"). "我知道了" closes it.
#include <memory>

#include "rebate/CheckPopupView.h"

class ApplyModel;

class ApplyCheckedView : public CheckPopupView {
public:
    // -initWithFrame:applyModel: over the frame (the bounds of the view it covers).
    static std::shared_ptr<ApplyCheckedView> create(ui::Rect frame, std::shared_ptr<ApplyModel> applyModel);
    explicit ApplyCheckedView(ui::Rect frame) : CheckPopupView(frame) {}

    std::shared_ptr<ApplyModel> applyModel;

    // The state text after "核实状态：": empty for a state without a text of its own.
    static std::string stateText(const std::string& fankuiType);

    void close();

private:
    void initSubview();
};
