#pragma once
// One game comment in full with its replies page by page: the comment as the table's header, a title
// row and the reply rows, a bottom bar (like, go to replies, the reply count, the "写评论..." pill)
// and an input bar of its own that rides on the keyboard over a dimmed screen. It replies to the
// comment or to a selected reply and likes the comment; the reply rows like themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "community/CommentPhotoView.h"
#include "data/CommentModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/KeyboardBar.h"
#include "kit/PagedList.h"
#include "kit/PlaceholderLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "shell/BaseVC.h"

class CommentDetailVC : public BaseVC,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::TextViewDelegate,
                        public LoginVCDelegate {
public:
    static constexpr std::size_t maxLength = 150;

    std::string cid;
    std::int32_t is_move = 0;
    void setCid(const std::string& c) { cid = c; }
    void setIs_move(std::int32_t m) { is_move = m; }

    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> timeLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::Label> zanLab2;
    std::shared_ptr<ui::Button> zanBtn;
    std::shared_ptr<ui::Label> msgLab;
    std::shared_ptr<CommentPhotoView> photoView;

    std::shared_ptr<CommentModel> newCommentmodel;
    // Index 0 (null) stands for the title row, then the replies.
    std::vector<std::shared_ptr<CommentModel>> replyAry;
    std::string rid;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> commentNumLab;
    std::shared_ptr<ui::Label> scanLab;
    std::shared_ptr<ui::TextView> replyText;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<ui::Button> sendBtn;

    ~CommentDetailVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The page of replies last asked for.
    int page() const;
    // The header's picture area: 0 without pictures, 90 for each line of three (180 for four).
    static double picturesHeight(std::size_t count);

    void getCommentDetail();
    void giveZan();
    void toReplies();
    // Opens the input bar for the comment itself (the pill).
    void writeComment();
    void sendReply();
    void hideInput();

    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;

    bool shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) override;
    void textViewDidChange(ui::TextView& tv) override;

private:
    void commentReceived(const Json& reply);
    void addReplies(const Json& list, bool replace);
    void buildHeader();
    void buildBottomBar();
    void updateCounts();
    void showInput(const std::string& placeholder);
    void openUser(std::int32_t uid);
    void showRules();
    std::shared_ptr<ui::TableViewCell> titleCell();

    std::shared_ptr<PagedList> paging_;
    std::shared_ptr<ui::View> header_;
    std::shared_ptr<ui::View> bottom_;
    std::shared_ptr<ui::TableViewCell> titleCell_;
    std::shared_ptr<KeyboardBar> mask_;
    std::shared_ptr<ui::View> downView;
    std::shared_ptr<ui::View> textBg;
    KeyboardAvoidanceOff avoidance_;
};
