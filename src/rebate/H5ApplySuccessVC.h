#pragma once
// "申请详情" right after a prize application was accepted: a card confirming the submission with the
// processing notices, then the application as the server stored it, with the ways out: back into the
// application flow, or on to the records of the same kind.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class ApplyModel;

class H5ApplySuccessVC : public BaseVC {
public:
    H5ApplySuccessVC() { setTitle("申请详情"); }

    std::string aid;
    std::int32_t game_type = 0;  // 2 discount, 3 H5
    void setAid(const std::string& a) { aid = a; }
    void setGame_type(std::int32_t t) { game_type = t; }

    std::shared_ptr<ApplyModel> applyModel;  // none until the record arrives
    std::shared_ptr<ui::ScrollView> mainScroll;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getDetail();
    void detailReply(const Json& reply);
    // "返回": to the stack's second screen (the hub, the list under a presented hub, a game's detail).
    void back() override;
    // "查看申请记录".
    void to_service();

    static constexpr double headerHeight = 190;

private:
    void initSubview();
    void initSubview1();
};
