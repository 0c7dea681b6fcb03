/*
 * Builds a dimmed layer with a white panel whose height follows its text. The split entries go in
 * with the change lines measured first, because their total height decides the panel's height and
 * where everything below them sits. When the panel would not fit the screen, only the change lines
 * give up height and scroll. Buttons call back through weak pointers: one asks the delegate to
 * act, the other takes the view away.
 */
#include "shell/UpdateView.h"

#include <algorithm>

#include "kit/Kit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {
constexpr std::uint32_t kOrange = 0xFF982C;
constexpr std::uint32_t kText = 0x757575;
// Title and rule above the change lines; separator, closing lines, buttons and margins below them.
constexpr double kHeadHeight = 70;
// Made up of the 70 above the change lines and 140 below them: closing lines at 10 and 35, buttons
// from 75 to 115, then 25 of margin. Change it together with those offsets in initSubview.
constexpr double kFixedHeight = 210;
// The panel keeps this far from the status bar above and the screen's bottom edge (its inset) below.
constexpr double kScreenMargin = 10;

std::shared_ptr<ui::Button> roundButton(ui::Rect frame, const std::string& title, std::uint32_t colour) {
    return Kit::button(frame, title, 16, 0xFFFFFF, colour, 5);
}
}  // namespace

UpdateView::UpdateView(ui::Rect frame, std::int32_t isForce) : ui::View(frame), force(isForce) {}

std::shared_ptr<UpdateView> UpdateView::create(ui::Rect frame, const std::vector<std::string>& strAry,
                                               std::int32_t isForce) {
    // initSubview calls sharedView(), which needs a shared owner, so it runs after make_shared and
    // not in the constructor. A view made through the constructor alone stays empty.
    auto v = std::make_shared<UpdateView>(frame, isForce);
    v->initSubview(strAry);
    return v;
}

// Empty pieces are kept because positions carry meaning: "a|b||c" gives "a", "b", "", "c". An
// empty text gives one empty piece, so the result is never an empty list.
std::vector<std::string> UpdateView::splitContent(const std::string& updateContent) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = updateContent.find('|', start);
        if (bar == std::string::npos) {
            parts.push_back(updateContent.substr(start));
            return parts;
        }
        parts.push_back(updateContent.substr(start, bar - start));
        start = bar + 1;
    }
}

void UpdateView::initSubview(const std::vector<std::string>& strAry) {
    setBackgroundColor(ui::Color::black(0.4));
    // The dim layer takes the touches meant for the app beneath.
    onTap([] {});

    const double screenH = frame().height();
    const double panelW = frame().width() - 40;
    const double textW = panelW - 30;
    const auto n = strAry.size();

    // Height 0 is a placeholder; the real frame is set once the lines have been measured.
    auto panel = std::make_shared<ui::View>(ui::Rect{20, 0, panelW, 0});
    panel->setBackgroundColor(ui::Color::white());
    panel->setCornerRadius(5);
    panel->setClipsToBounds(true);
    panel->setIdentifier("UpdateView.panel");
    addSubview(panel);

    auto title = Kit::label({15, 20, textW, 30}, 20, kOrange);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("有新版本更新啦！");
    panel->addSubview(title);
    panel->addSubview(Kit::line({15, 62, textW, 2}, kOrange));

    // The change lines, each as tall as its wrapped text, 10 apart.
    auto lines = std::make_shared<ui::ScrollView>(ui::Rect{0, kHeadHeight, panelW, 0});
    lines->setShowsHorizontalScrollIndicator(false);
    lines->setIdentifier("UpdateView.lines");
    panel->addSubview(lines);
    double linesH = 0;
    // Entries 0 and 1 are the closing lines, so with two entries or fewer the loop does not run
    // and the list has no height.
    for (std::size_t i = 2; i < n; ++i) {
        auto line = Kit::label({15, linesH, textW, 0}, 14, kText);
        line->setNumberOfLines(0);
        line->setLineBreakMode(ui::LineBreakMode::CharWrap);
        line->setText(strAry[i]);
        // The label needs its text, unlimited lines and wrap mode before it is measured; the frame
        // then takes the measured height.
        const double h = line->sizeThatFits({textW, 0}).height;
        line->setFrame({15, linesH, textW, h});
        lines->addSubview(line);
        linesH += h + 10;
    }
    lines->setContentSize({panelW, linesH});

    double panelH = linesH + kFixedHeight;
    // Centres on an estimate of 20 per entry plus 160, not on the measured height: 5 entries on a
    // 667 high screen give (667 - 260) / 2 = 203.5. The clamp below corrects it where the real
    // panel would pass a margin.
    double top = (screenH - (static_cast<double>(n) * 20 + 160)) / 2;
    // A panel taller than the screen keeps its buttons in view and its title below the status bar:
    // the change lines scroll instead.
    const double topMargin = ui::Screen::statusBarHeight() + kScreenMargin;
    const double bottomMargin = ui::Screen::bottomInset() + kScreenMargin;
    // Never less than the fixed part, so shownLinesH cannot go negative. With a 667 high screen
    // and margins of 30 and 10, room is 627; lines of 500 would need 710, so 417 of them show and
    // the panel starts at 30.
    const double room = std::max(kFixedHeight, screenH - topMargin - bottomMargin);
    double shownLinesH = linesH;
    if (panelH > room) {
        shownLinesH = room - kFixedHeight;
        panelH = room;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    top = std::clamp(top, topMargin, std::max(topMargin, screenH - bottomMargin - panelH));
    // Only the visible frame shrinks; the content size keeps the full linesH, and that difference
    // is what scrolls.
    lines->setFrame({0, kHeadHeight, panelW, shownLinesH});
    panel->setFrame({20, top, panelW, panelH});

    const double y = kHeadHeight + shownLinesH;
    panel->addSubview(Kit::line({15, y, textW, 0.5}, 0xEEEEEE));
    for (std::size_t i = 0; i < 2; ++i) {
        auto closing = Kit::label({15, y + 10 + 25 * static_cast<double>(i), textW, 20}, 14, kText);
        // A missing entry leaves its label blank, so the buttons keep their place.
        closing->setText(i < n ? strAry[i] : std::string());
        closing->setIdentifier(i == 0 ? "UpdateView.closing0" : "UpdateView.closing1");
        panel->addSubview(closing);
    }

    // The view owns the buttons and they own these handlers; a strong pointer here would be a
    // cycle that keeps the view alive.
    std::weak_ptr<UpdateView> weak = std::static_pointer_cast<UpdateView>(sharedView());
    const double buttonY = y + 75;
    std::shared_ptr<ui::Button> update;
    // Exactly 1 means forced; any other value gets the cancel button too. In a forced prompt no
    // button calls close().
    if (force == 1) {
        update = roundButton({30, buttonY, panelW - 60, 40}, "立即更新", kOrange);
    } else {
        // Two equal buttons, 20 apart and 30 from the edges: a 335 wide panel gives 127.5 each,
        // the second starting at 177.5 and ending at 305.
        const double w = (panelW - 60 - 20) / 2;
        auto cancel = roundButton({30, buttonY, w, 40}, "取消", 0xABABAB);
        cancel->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto self = weak.lock()) self->close();
        });
        panel->addSubview(cancel);
        update = roundButton({30 + w + 20, buttonY, w, 40}, "立即更新", kOrange);
    }
    update->addAction(ui::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock()) self->updateNow();
    });
    panel->addSubview(update);
}

// The prompt stays on screen after this; taking it away is left to whoever handles the call.
// Nothing happens once the delegate is gone.
void UpdateView::updateNow() {
    if (auto d = delegate.lock()) d->updateRightNow();
}

// This may drop the last outside owner of the view; the cancel handler's locked pointer keeps it
// alive until the call returns.
void UpdateView::close() { removeFromSuperview(); }

std::shared_ptr<ui::Label> UpdateView::createNum(const std::string& text) {
    auto badge = Kit::label({0, 0, 20, 20}, 13, 0xFFFFFF);
    badge->setBackgroundColor(ui::Color::fromHex(0xFF982C));
    badge->setCornerRadius(10);
    badge->setClipsToBounds(true);
    badge->setTextAlignment(ui::TextAlignment::Center);
    badge->setText(text);
    return badge;
}
