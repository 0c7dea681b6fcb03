#pragma once
// The nine rows of one prize or rebate application as the result and detail screens show them:
// game, account, amount (in red, with "元"), charge day, server, role name, role id, the time of the
// application and the remark on as many lines as it needs (at least one row high).
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class ApplyModel;

class ApplyInfoView : public ui::View {
public:
    static constexpr double h = 30;  // one row

    // Full width at y, as high as its rows.
    static std::shared_ptr<ApplyInfoView> create(double y, const ApplyModel& model);
    explicit ApplyInfoView(ui::Rect frame) : ui::View(frame) {}

    // The remark's text measured at the value width (13 pt, kern 0.5), at least one row.
    static double remarkHeight(const std::string& remark);
    // The application time as shown: Unix seconds in the device's zone.
    static std::string timeText(const std::string& addtime);

    double remarkH = h;

private:
    // A caption (60 wide, right-aligned, 0x999999) and its value 10 to its right (0x666666).
    std::shared_ptr<ui::Label> createLab(double y, const std::string& caption);
    std::shared_ptr<ui::Label> createLab1(double y, double height);
};
