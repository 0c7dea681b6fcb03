#pragma once
// "个性设置": the user picks style labels from six offered groups while the chosen labels' total text
// length (UTF-16 units) stays within the server's limit, and saves them. Opened from the home page's
// add button; pops back to it after a save.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "community/LabModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class PersonalStyleSetVC : public BaseVC, public ui::ScrollViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getLabData();    // community_label_page
    void saveLabData();   // "保存": community_add_label
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    // "%d," per chosen label id, in order (empty when none is chosen).
    static std::string labelIds(const std::vector<std::shared_ptr<LabModel>>& chosen);
    static const char* groupHeading(int type);  // 1 to 6, else nullptr

    std::int32_t lab_max = 0;
    std::int32_t lab_current = 0;
    std::vector<std::shared_ptr<LabModel>> getLabAry;  // the chosen labels, in order
    std::array<std::vector<std::shared_ptr<LabModel>>, 6> labAry;  // offered, groups 1 to 6

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> styleView;
    std::shared_ptr<ui::Label> lab_maxLab;
    std::shared_ptr<ui::View> getLabView;
    std::shared_ptr<ui::View> allLabView;
    std::shared_ptr<ui::ScrollView> labScroll;
    std::shared_ptr<ui::PageControl> pageControl;
    std::shared_ptr<ui::Button> saveBtn;

private:
    void initSubview();
    void labReply(const Json& data);
    void layoutChosen();
    void buildOffers();
    void offerTapped(const std::shared_ptr<LabModel>& lab);
    void chipTapped(const std::shared_ptr<LabModel>& lab);
    void removeChosen(std::int32_t labelId);
    void markOffers(std::int32_t labelId, bool chosen);

    // Offered buttons with their labels (a label's look follows its chosen state).
    std::vector<std::pair<std::shared_ptr<ui::Button>, std::shared_ptr<LabModel>>> offerBtns_;
    // The group cards' height: 200, or taller when a group has more rows of labels than fit.
    double pagerHeight_ = 200;
};
