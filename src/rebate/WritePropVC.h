#pragma once
// "道具奖励": the page on which the prop reward of a rebate application is written, with three tips
// above the box. "确定" hands the text to the form and goes back; back keeps the form's text.
#include <functional>
#include <memory>
#include <string>

#include "kit/PlaceholderLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "shell/BaseVC.h"

class WritePropVC : public BaseVC, public ui::TextViewDelegate {
public:
    WritePropVC();

    std::string content;  // the text to start with
    std::function<void(const std::string& text)> saveClick;
    void setContent(const std::string& text) { content = text; }
    void setSaveClick(std::function<void(const std::string&)> click) { saveClick = std::move(click); }

    std::shared_ptr<ui::TextView> textView;
    std::shared_ptr<PlaceholderLabel> placeLab;

    static constexpr std::size_t maxLength = 100;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void textViewDidChange(ui::TextView& tv) override;
    // "确定".
    void saveContent();

private:
    std::shared_ptr<ui::Button> saveBtn_;
};
