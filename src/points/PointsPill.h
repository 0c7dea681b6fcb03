#pragma once
// The balance pill of the points screens: a white capsule with a 1-point accent border holding the
// coin, "我的积分：%@" (13 pt accent, shrinking to fit) and, at its right end, the 30 x 30 refresh
// button. The screen asks for the points itself; the pill only shows them and reports the tap.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class PointsPill : public ui::View {
public:
    // `identifier` names the refresh button for automation ("<screen>.refresh").
    static std::shared_ptr<PointsPill> create(ui::Rect frame, const std::string& identifier,
                                              std::function<void()> refresh);
    explicit PointsPill(ui::Rect frame) : ui::View(frame) {}

    // "我的积分：%@" with the points as the server sent them.
    void setPoints(const std::string& points);

    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Button> refreshBtn;
};
