#pragma once
// The base of every screen: white background, the heights of the bars above and below it, and
// back(), which dismisses a screen presented modally (backFlag "1") and pops any other.
#include <string>

#include "platform/ui/ViewController.h"

class BaseVC : public ui::ViewController {
public:
    double statusHeight = 0;
    double navigationHeight = 0;  // 0 without a navigation container
    double navHeight = 0;         // where content starts below the bars
    double tabHeight = 0;         // 0 outside the tab bar controller
    std::string backFlag;

    void setBackFlag(const std::string& flag) { backFlag = flag; }

    void viewDidLoad() override;
    virtual void back();

protected:
    // A screen presented with backFlag "1" puts this in its bar: the 20 x 20 "bt_back" image
    // (identifier "own-back"), which runs back() and so dismisses it. Nothing otherwise.
    void addOwnBackButton();
    // The same button whatever backFlag says, in a 50 x 44 frame: screens that keep their own back
    // also when pushed. The bar shows it at once when the screen is already on top.
    void setOwnBackButton();
};
