#pragma once
// Writing a comment on a game with up to six pictures, or reworking one of the user's comments
// that the review refused (opened with its id, the text, game and stored pictures loaded from the
// server). Presented in its own container; it dismisses itself.
//
// Removing a stored picture asks the server at once (del_pic): "ok" takes it out of the grid, a
// refusal is shown and keeps it. "发表" sends only the text and the newly picked pictures.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/ImageModel.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/PlaceholderLabel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TextView.h"
#include "shell/BaseVC.h"
#include "shell/LPDQuoteImagesView.h"

class WriteCommentVCDelegate {
public:
    virtual ~WriteCommentVCDelegate() = default;
    virtual void publishSuccess() {}
};

class WriteCommentVC : public BaseVC,
                       public ui::TextViewDelegate,
                       public LPDQuoteImagesViewDelegate,
                       public LoginVCDelegate {
public:
    WriteCommentVC();

    std::string gamename;
    std::string gameid;
    std::optional<std::string> cid;  // none: a new comment (then the empty text)
    std::weak_ptr<WriteCommentVCDelegate> delegate;
    LPDQuoteImagesView::NetPhotos photoAry;
    void setGamename(const std::string& n) { gamename = n; }
    void setGameid(const std::string& id) { gameid = id; }
    void setCid(const std::string& c) { cid = c; }
    void setDelegate(std::weak_ptr<WriteCommentVCDelegate> d) { delegate = std::move(d); }

    static constexpr std::size_t kMaxLength = 500;
    static constexpr std::size_t kMinLength = 15;
    static constexpr std::uint32_t kMaxPictures = 6;
    static constexpr const char* placeholderText =
        "围绕该游戏画面、玩法、操作、氪金等进行点评。其中优质的点评将随机获得100-300积分奖励哦！";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void publistComment();
    void back() override;
    void to_verifyRule();
    void to_rule();
    void getModifyInfo();
    // Hands a modify reply to the screen, as if the server had answered (the fuzz target's door).
    void modifyInfoReply(const Json& reply);

    void loginSuccess() override;
    void textViewDidChange(ui::TextView& tv) override;
    void LPDQuoteImagesViewClick() override;
    void LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) override;

    bool isPublishing() const { return publishing_; }

    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::TextView> contentText;
    std::shared_ptr<PlaceholderLabel> placeLab;
    std::shared_ptr<LPDQuoteImagesView> pickerView;

private:
    void initSubview();
    void buildGrid();
    void sendComment(std::vector<ui::ImagePtr> pictures);
    void failed(const std::string& error);

    KeyboardAvoidanceOff avoidance_{KeyboardAvoidanceOff::Scope::TextViews};
    bool publishing_ = false;
};
