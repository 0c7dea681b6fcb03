#pragma once
// The web share panel (least form): a mask and a bottom bar with the share targets for a share a
// web page asked for; a tap on the mask closes it.
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class ZRVWebShareView : public ui::View {
public:
    static std::shared_ptr<ZRVWebShareView> create(ui::Rect frame, const Json& data);
    explicit ZRVWebShareView(ui::Rect frame) : ui::View(frame) {}

    Json shareDic;
    std::shared_ptr<ui::View> blackView;
    std::shared_ptr<ui::View> backView;

private:
    void initSubview();
};
