#pragma once
// Alerts (a box in the middle) and action sheets (a panel at the bottom) over a dimmed screen.
// Present with present(alert, true). Actions are laid out in a fixed order: in an alert with two
// actions the cancel one is on the left, otherwise actions stack in the order added with the
// cancel one last; a sheet shows its cancel action apart at the bottom, and a tap on the dimmed
// area runs it. Choosing an action dismisses the alert and then runs the action's handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

namespace ui {

struct AlertAction {
    enum class Style { Default, Cancel, Destructive };
    std::string title;
    Style style = Style::Default;
    std::function<void(const AlertAction&)> handler;
    bool enabled = true;
    Color titleColor = Color::fromHex(0x007AFF);  // red for destructive unless set
};

class AlertController : public ViewController {
public:
    enum class Style { Alert, ActionSheet };

    static std::shared_ptr<AlertController> create(const std::string& title, const std::string& message,
                                                   Style style = Style::Alert);
    AlertController(std::string title, std::string message, Style style);

    void addAction(AlertAction action);
    void addAction(const std::string& title, AlertAction::Style style,
                   std::function<void(const AlertAction&)> handler = {});
    const std::vector<AlertAction>& actions() const { return actions_; }
    // Text inputs shown under the message (alerts only), in the order added.
    void addTextField(std::shared_ptr<View> field);
    const std::vector<std::shared_ptr<View>>& textFields() const { return fields_; }

    Style style() const { return style_; }
    const std::string& alertTitle() const { return alertTitle_; }
    const std::string& message() const { return message_; }
    TextAlignment messageAlignment = TextAlignment::Center;
    std::optional<AttributedString> attributedMessage;

    // Actions in the order they are shown.
    std::vector<std::size_t> displayOrder() const;
    // Chooses an action as a tap on it would.
    void choose(std::size_t index);

    void loadView() override;
    void viewDidLoad() override;

private:
    void build();
    std::string alertTitle_;
    std::string message_;
    Style style_;
    std::vector<AlertAction> actions_;
    std::vector<std::shared_ptr<View>> fields_;
    bool chosen_ = false;
};

}  // namespace ui
