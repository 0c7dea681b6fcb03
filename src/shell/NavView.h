#pragma once
// The translucent top bar of the long scrolling screens: back, share and download-manager buttons
// and a title, fading in as the page scrolls (setNavAlpha with the scroll offset).
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class NavView : public ui::View {
public:
    static std::shared_ptr<NavView> create(ui::Rect frame);
    explicit NavView(ui::Rect frame) : ui::View(frame) {}

    std::function<void()> backClick;
    std::function<void()> shareClick;
    std::function<void()> downManagerClick;

    std::shared_ptr<ui::Button> backBtn;
    std::shared_ptr<ui::ImageView> backImg;
    std::shared_ptr<ui::Button> shareBtn;
    std::shared_ptr<ui::Button> downBtn;
    std::shared_ptr<ui::Label> pointLab;  // red dot on the download-manager button
    std::shared_ptr<ui::Label> titleLab;
    double limitHeight = 0;               // offset at which the bar is fully opaque
    std::string title;                    // kept, not shown; screens set titleLab's text

    // alpha = offset / limitHeight, unclamped: icons turn dark above 0.3, the title shows above 0.8.
    void setNavAlpha(double offset);

private:
    void build();
};
