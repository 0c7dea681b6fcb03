#pragma once
// "系统消息": one stored notice, either its full text, or, for a comment's review, the result asked
// from the server: the game, the time, approved or not and why, with a way to the game (approved)
// or to reworking the comment (refused).
#include <cstdint>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/StandIns.h"

class MsgDetailVC : public BaseVC, public LoginVCDelegate, public WriteCommentVCDelegate {
public:
    MsgDetailVC();

    std::int32_t msgType = 1;  // 1 a plain notice, anything else a review result
    std::string content;
    std::string comment_id;
    std::string verify_status;
    void setMsgType(std::int32_t t) { msgType = t; }
    void setContent(const std::string& c) { content = c; }
    void setComment_id(const std::string& c) { comment_id = c; }
    void setVerify_status(const std::string& v) { verify_status = v; }

    Json infoData;  // `data` of the review reply

    void viewDidLoad() override;
    void getCheckState();
    // Hands a review reply to the screen, as if the server had answered (the fuzz target's door).
    void checkStateReply(const Json& reply);
    void loginSuccess() override;
    void publishSuccess() override;
    void to_gameDetail();
    void modifyComment();
    void to_rule();

    // The result line: "审核结果    未通过" for -1, "审核结果    已通过" for 1, "审核结果    审核中" otherwise.
    static std::string resultText(std::int64_t verifyStatus);

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::Button> actionBtn;
    std::shared_ptr<ui::Button> ruleBtn;

private:
    void initPlainView();
    void initCheckView();
    std::shared_ptr<ui::ScrollView> makeScroll();
};
