#pragma once
// The points header of the task screens: a background picture with the screen's title badge and a
// description, and the white points box ("我的积分", the points, refresh, "积分商城"). The host dresses
// the public parts, writes the points and handles the two buttons through the callbacks.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class TaskPointView : public ui::View {
public:
    static std::shared_ptr<TaskPointView> create(ui::Rect frame);
    explicit TaskPointView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::View> taskBgView;
    std::shared_ptr<ui::ImageView> taskImg;
    std::shared_ptr<ui::Label> taskLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::View> pointView;
    std::shared_ptr<ui::Label> pointTitleLab;
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Button> refreshBtn;  // identifier "TaskPointView.refresh"
    std::shared_ptr<ui::Button> shopBtn;     // identifier "TaskPointView.shop"
    std::shared_ptr<ui::ImageView> shopImg;

    ui::Color color;
    std::string point;
    std::function<void()> refreshClick;
    std::function<void()> shopClick;

    // The points box's shadow: this colour, offset 0, opacity 0.3, radius 3.
    void setColor(const ui::Color& c);
    // Fits pointLab to the text (at most screen width - 225) and puts the refresh button 5 after it.
    // The label's text is the host's to set.
    void setPoint(const std::string& text);
    void setRefreshClick(std::function<void()> f) { refreshClick = std::move(f); }
    void setShopClick(std::function<void()> f) { shopClick = std::move(f); }

    void layoutSubviews() override;

private:
    void build();
};
