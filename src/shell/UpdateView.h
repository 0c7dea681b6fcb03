#pragma once
// The prompt telling the user a newer version exists: what changed, two closing lines, "立即更新"
// and, when the update is optional, "取消". It only shows what its opener gives it; the update
// button is reported to the delegate, which decides what to open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace ui {
class Label;
class ScrollView;
}  // namespace ui

class UpdateViewDelegate {
public:
    virtual ~UpdateViewDelegate() = default;
    // Optional: a delegate that leaves it out makes "立即更新" do nothing.
    virtual void updateRightNow() {}
};

class UpdateView : public ui::View {
public:
    // -initWithFrame:strAry:isForce: the frame to cover, the version reply's `updateContent` split at
    // every "|" (elements 0 and 1 are the closing lines, 2 on the change lines) and the forced flag.
    static std::shared_ptr<UpdateView> create(ui::Rect frame, const std::vector<std::string>& strAry,
                                              std::int32_t isForce);
    UpdateView(ui::Rect frame, std::int32_t isForce);

    // The opener's split of `updateContent` at every "|", in order.
    static std::vector<std::string> splitContent(const std::string& updateContent);

    std::int32_t force = 0;
    std::weak_ptr<UpdateViewDelegate> delegate;
    void setDelegate(std::weak_ptr<UpdateViewDelegate> d) { delegate = std::move(d); }

    void updateNow();
    void close();
    std::shared_ptr<ui::Label> createNum(const std::string& text);

private:
    void initSubview(const std::vector<std::string>& strAry);
};
