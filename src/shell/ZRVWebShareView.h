#pragma once
// The web share panel: the five share targets for a share a web page asked for, on a bar that slides
// up over a mask. It closes itself on a mask tap or once a share succeeded; it reports nothing.
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class ZRVWebShareView : public ui::View {
public:
    // -initWithFrame:data: the frame it covers and the page's share request (`share_title`,
    // `share_text`, `share_target_url`, `share_image`).
    static std::shared_ptr<ZRVWebShareView> create(ui::Rect frame, const Json& data);
    explicit ZRVWebShareView(ui::Rect frame) : ui::View(frame) {}

    Json shareDic;
    std::shared_ptr<ui::View> blackView;
    std::shared_ptr<ui::View> backView;

    void btnClick(int tag);
    void blackClick();

private:
    void initSubview();
    std::shared_ptr<void> qqRegistration_;
    std::shared_ptr<int> observer_ = std::make_shared<int>(0);
    bool closing_ = false;
};
