#pragma once
// The customer-service centre: a greeting header, the common questions in four groups and a fixed
// bar with feedback and human service. Everything on it is fixed; it asks the server nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "shell/BaseVC.h"

class ServiceVC : public BaseVC {
public:
    struct Group {
        int number;                          // the FAQ page's questionType
        std::string name;
        std::string icon;
        int tagBase;                         // question i carries tagBase + i
        std::vector<std::string> questions;  // row 0 first
    };
    static const std::vector<Group>& catalogue();

    // Named for the window and the stack; its own bar stays hidden.
    ServiceVC() { setTitle("客服中心"); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_suggest();
    void to_humanService();
    // The sender's tag picks the row; the icon (tag 0) opens the group from the top.
    void btnClick(int group, int tag);

    double btnw = 0;
    double btnh = 27;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::vector<std::shared_ptr<ui::View>> quesViews;

private:
    void initSubview();
    std::shared_ptr<ui::View> addQuesView(const Group& g, double top, int lines);
    std::shared_ptr<ui::Button> createBtn(const std::string& image, const std::string& name);
    std::shared_ptr<ui::Button> createBtn1(const std::string& title);
};
