#pragma once
// "奖励申请明细": the user's prize applications of one game kind in the server's order, under a card
// of fixed notes on when and how prizes are paid; a row's "申请详情" opens the application, the
// bar's service button the service centre. Loaded at opening, on a pull and after a sign-in only.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "rebate/H5ApplyRecordCell.h"
#include "shell/BaseVC.h"

class ApplyModel;

class H5ApplyRecordVC : public BaseVC,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public LoginVCDelegate,
                        public H5ApplyRecordCellDelegate {
public:
    H5ApplyRecordVC() { setTitle("奖励申请明细"); }

    std::int32_t game_type = 0;
    std::vector<std::shared_ptr<ApplyModel>> applyAry;
    std::shared_ptr<ui::TableView> recordTable;
    std::shared_ptr<ui::ImageView> noneImg;

    // The notes of the card, in order.
    static const std::vector<std::string>& notes();

    void setGame_type(std::int32_t t) { game_type = t; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getDetail();
    void loginSuccess() override;
    void h5ApplyRecordCell_to_applyDetail(std::shared_ptr<ApplyModel> model) override;
    void to_service();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    std::shared_ptr<ui::View> notesCard();
    void listReply(const Json& reply);
};
