#pragma once
// One user's game comments, page by page, under a header with the user's avatar, nickname, the likes
// received and the number of quality comments. Pushed with the tab bar hidden for any user; the top
// bar fades in as the list scrolls. Rows open the comment, its game or the rules of refusal, and like.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "community/CommentIncomeCell.h"
#include "data/CommentModel.h"
#include "kit/PagedList.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"

class CommentIncomeVC : public BaseVC,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public CommentIncomeCellDelegate,
                        public LoginVCDelegate,
                        public ui::PhotoBrowserDelegate {
public:
    CommentIncomeVC();

    std::int32_t uid = 0;
    void setUid(std::int32_t u) { uid = u; }

    std::vector<std::shared_ptr<CommentModel>> commentAry;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::View> headBg;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::ImageView> zanImg;
    std::shared_ptr<ui::Label> zanNumLab;
    std::shared_ptr<ui::ImageView> commentImg;
    std::shared_ptr<ui::Label> commentNumLab;

    // The page last asked for, from 1.
    int page() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Page 1 again (the pull-down does the same).
    void getCommentIncome();
    // The header from page 1's `data`.
    void setViewData(const Json& data);
    void to_head();

    void commentIncomeCell_login() override;
    void commentIncomeCell_success(std::shared_ptr<CommentModel> model, ui::IndexPath index) override;
    void to_gameDetail(std::shared_ptr<CommentModel> model) override;
    void to_refuseCommentReason() override;
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;
    std::shared_ptr<ui::View> sourceViewForIndex(ui::PhotoBrowser& b, int index) override;

private:
    void buildHeader();
    void buildNavView();
    void addRows(const Json& list, bool replace);

    std::shared_ptr<PagedList> paging_;
    std::shared_ptr<ui::BlurView> blur_;
};
