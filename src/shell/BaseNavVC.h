#pragma once
// The navigation container of every tab and of every modally presented screen: a white bar with
// grey titles; a pushed screen (not the root) gets the "bt_back" button, which pops it, and hides
// the tab bar.
#include <memory>

#include "platform/ui/NavigationController.h"

class BaseNavVC : public ui::NavigationController {
public:
    explicit BaseNavVC(std::shared_ptr<ui::ViewController> root = nullptr);

    void viewDidLoad() override;
    void push(const std::shared_ptr<ui::ViewController>& vc, bool animated) override;
};
