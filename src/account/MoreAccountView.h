#pragma once
// The saved-accounts picker over the login screen: a dimmed cover with a white panel listing the
// remembered account names, newest first. A row sends chooseAccount: and closes the picker; a tap
// outside the panel only closes it; the title does nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

class MoreAccountViewDelegate {
public:
    virtual ~MoreAccountViewDelegate() = default;
    virtual void chooseAccount(const std::string& account) = 0;
};

class MoreAccountView : public ui::View {
public:
    // -initWithFrame: reads every account row (the database is closed again) and builds the picker.
    static std::shared_ptr<MoreAccountView> create(ui::Rect frame);
    explicit MoreAccountView(ui::Rect frame) : ui::View(frame) {}

    std::vector<std::string> accAry;
    std::weak_ptr<MoreAccountViewDelegate> delegate;
    void setDelegate(std::weak_ptr<MoreAccountViewDelegate> d) { delegate = std::move(d); }

    static constexpr double rowHeight = 40;

private:
    void initSubview();
    void choose(const std::string& account);
};
