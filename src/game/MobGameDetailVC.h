#pragma once
// The detail screen of a discount game, and the design the BT and H5 screens share: a fading top
// bar, the header, the tabs "福利" / "点评" / "交易" over a pager of three pages that take over the
// vertical drag once the page pins, and a bottom bar to collect, get and review the game. Opened
// with setGameid; it loads everything itself.
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "data/GameModel.h"
#include "game/BaseScrollView.h"
#include "game/DownloadButton.h"
#include "game/GameDetailCommentTable.h"
#include "game/GameHeadView.h"
#include "game/GameWelfareScroll.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/TabStrip.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"
#include "shell/StandIns.h"
#include "shell/YQView.h"

class MobGameDetailVC : public BaseVC,
                        public ui::ScrollViewDelegate,
                        public LoginVCDelegate,
                        public WriteCommentVCDelegate,
                        public GameWelfareScrollDelegate,
                        public GameDetailCommentTableDelegate,
                        public TradeTableViewDelegate {
public:
    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }

    std::shared_ptr<GameModel> gameModel;
    bool canScroll = false;
    void setCanScroll(bool can) { canScroll = can; }

    std::shared_ptr<BaseScrollView> mainScroll;
    std::shared_ptr<ui::ScrollView> subMainScroll;
    std::shared_ptr<WelfareTabScroll> contentScroll;  // GameWelfareScroll, BTWelfareScroll on the BT screen
    std::shared_ptr<GameDetailCommentTable> commentTableView;
    std::shared_ptr<TradeTableView> tradeTable;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<GameHeadView> headView;
    std::shared_ptr<ui::View> btnView;
    std::shared_ptr<ui::Button> gameWelfareBtn, commentBtn, tradeBtn;
    std::shared_ptr<ui::View> orangeLine;
    std::shared_ptr<ui::Label> commentNumLab, tradeNumLab;
    std::shared_ptr<ui::View> bottomBar;
    std::shared_ptr<ui::ImageView> collectImg;
    std::shared_ptr<ui::Label> collectLab;
    std::shared_ptr<ui::Button> writebtn, writeTipBtn;
    std::shared_ptr<ui::Button> downBtn;  // the middle button of the bottom bar
    std::shared_ptr<DownloadButton> downloadButton;  // BT and discount screens: the bar's download button
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> yqView;
    std::shared_ptr<SendReplyView> sendReplyView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Loading.
    void getInfo();
    void initSubview();
    void initBarManager();
    void imgClick();
    // Tabs and scrolling.
    void to_gameWelfare();
    void to_comment();
    void to_trade();
    void changeScrollStatus();
    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& sv) override;
    // Actions.
    void gameCollect();
    void collectGame(int type);
    void cancelCollectGame();
    void to_writeComment();
    void removeWriteTip();
    void share();
    void maskClick();
    void addReplyView(std::shared_ptr<CommentModel> model);
    void to_login();
    void addDownView();
    virtual void downGame();

    // The pin offset: where the tab strip meets the top bar.
    double pinOffset() const { return 270 + headExtra(); }

    void loginSuccess() override;
    void publishSuccess() override;

    void gameWelfareScroll_toTask(std::shared_ptr<GameModel>) override;
    void gameWelfareScroll_toIntroduceDiscount() override;
    void gameWelfareScroll_toAccountRecovery(std::shared_ptr<GameModel>) override;
    void gameWelfareScroll_toApplyPrize(std::shared_ptr<GameModel>) override;
    void gameWelfareScroll_toActDetail(std::shared_ptr<ActModel> act) override;
    void gameWelfareScroll_toLogin() override;
    void gameWelfareScroll_toBindMobile() override;
    void gameWelfareScroll_toMyGift(std::shared_ptr<GameModel>) override;
    void gameWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> gift) override;
    void gameWelfareScroll_toGameDetail(std::shared_ptr<GameModel> game) override;
    void gameWelfareScroll_toGameVochers(std::shared_ptr<GameModel> game) override;

    void gameDetailCommentTable_toLogin() override;
    void gameDetailCommentTable_toCommentIncome(std::shared_ptr<CommentModel> model, std::int32_t type) override;
    void gameDetailCommentTable_toCommentDetail(std::shared_ptr<CommentModel> model, std::int32_t move) override;
    void gameDetailCommentTable_addComment(std::shared_ptr<CommentModel> model) override;
    void tradeTableView_toDetail(std::shared_ptr<GoodsModel> goods) override;

protected:
    // Where the BT and H5 screens differ.
    virtual double headExtra() const { return 0; }           // 30 on the BT screen
    virtual std::uint32_t pageGround() const { return 0xFFFFFF; }
    virtual bool collectNeedsUser() const { return false; }  // the BT screen sends nothing signed out
    virtual bool toastsShareRefusal() const { return false; }
    virtual bool showsDownloadManager() const;
    virtual bool logsReloadFailure() const { return true; }
    virtual bool logsPackageUrl() const { return false; }   // the BT screen writes "url %@" before a download
    virtual bool logsCollectReply() const { return false; } // the H5 screen writes "dic %@" of the collect reply
    virtual std::shared_ptr<ui::ViewController> detailFor(const GameModel& game) const;  // a recommended game
    // The middle button of the bottom bar.
    virtual void addMiddleButton(ui::View& bar);
    // The welfare tab, with this screen as its delegate.
    virtual std::shared_ptr<WelfareTabScroll> makeWelfareTab(ui::Rect frame);

    void push(const std::shared_ptr<ui::ViewController>& vc);
    void setCollected(bool collected);
    void showRetry();
    void chooseTab(int index);

private:
    void addBadge(ui::Button& tab, const std::string& text, const std::string& id);

    std::shared_ptr<TabStrip> tabStrip_;
    KeyboardAvoidanceOff keyboardOff_;
    bool closingShare_ = false;
};
