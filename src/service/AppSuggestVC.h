#pragma once
// "建议反馈": the signed-in user picks one of four categories, writes 15 to 500 characters, adds a
// QQ number where the category asks for one and sends it (kefu_fankui). Under the form a line thanks
// the users who gave feedback, counted from kefu_fankui_cate; "如何建议" opens the writing tips.
#include <memory>
#include <string>
#include <vector>

#include "kit/KeyboardAvoidanceOff.h"
#include "kit/PlaceholderLabel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "shell/BaseVC.h"

class AppSuggestVC : public BaseVC, public ui::TextViewDelegate {
public:
    AppSuggestVC() { setTitle("建议反馈"); }

    struct Category {
        std::string title;
        std::string cate_id;
        std::string placeholder;
        bool needsQQ;  // the QQ row shown, and a number required
        bool helpLink;
    };
    static const std::vector<Category>& categories();

    std::string cate_id = "3";
    int backType = 3;  // 5 while a QQ number is required
    double btnw = 0;
    double btnh = 30;

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::vector<std::shared_ptr<ui::Button>> cateBtns;  // jyBtn, gzBtn, yxBtn, qtBtn
    std::shared_ptr<ui::TextView> contentText;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::Button> helpBtn;
    std::shared_ptr<ui::View> qqView;
    std::shared_ptr<ui::TextField> qqText;
    std::shared_ptr<ui::ImageView> flowerImg;
    std::shared_ptr<ui::Label> desLab;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void chooseCategory(std::size_t index);
    void submitSuggest();
    void to_help();
    void getQuestion();
    void setviewData(const Json& list);

    bool shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& tv) override;

private:
    void initSubview();
    std::shared_ptr<ui::Button> createBtn(const std::string& title);
    void endFieldEditing();

    KeyboardAvoidanceOff avoidance_{KeyboardAvoidanceOff::Scope::TextViews};
};
