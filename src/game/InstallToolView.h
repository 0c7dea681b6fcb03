#pragma once
// The repair-tool prompt: a dimmed cover with the card "防闪退修复工具" zooming in; its button removes
// the prompt and opens the repair-tool profile service, the close button removes it.
#include <memory>

#include "platform/ui/View.h"

class InstallToolView : public ui::View {
public:
    static std::shared_ptr<InstallToolView> create(ui::Rect frame);
    explicit InstallToolView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::View> backView;
    void close();
    void installToolNow();

private:
    void initSubviews();
};
