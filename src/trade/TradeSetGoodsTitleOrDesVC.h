#pragma once
// Edits one text of a listing: its title (1), its description (2) or its second password (3), each
// with its own hint and length limits. "保存" hands a long enough text back and pops; back hands
// nothing back.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "kit/KeyboardAvoidanceOff.h"
#include "kit/PlaceholderLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "shell/BaseVC.h"

class TradeSetGoodsTitleOrDesVC : public BaseVC, public ui::TextViewDelegate {
public:
    struct Kind {
        const char* title;
        const char* hint;
        std::size_t maximum;
        std::size_t minimum;
        const char* tooShort;
    };
    // The kind of a type (1, 2 or 3; any other reads as the title).
    static const Kind& kind(int type);

    int type = 1;
    std::string content;
    std::function<void(const std::string&)> saveClick;
    std::size_t limitNum = 0;
    void setType(int t) { type = t; }
    void setContent(const std::string& c) { content = c; }
    void setSaveClick(std::function<void(const std::string&)> f) { saveClick = std::move(f); }

    std::shared_ptr<ui::TextView> contentText;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::Button> saveBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void saveContent();
    void textViewDidChange(ui::TextView& tv) override;

private:
    void initSubview();
    KeyboardAvoidanceOff avoidance_;
};
