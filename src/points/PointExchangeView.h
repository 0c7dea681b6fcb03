#pragma once
// The exchange sheet of the points shop: one item with its picture, title, price, a hint when the
// user's points are not enough, its terms and "我在看看" / "确认兑换". A gold package is exchanged
// with intergral_exchange_goods, every other kind is a coupon claimed with get_coupon; the server
// decides whether the points suffice. Lies over the opener's whole navigation area.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/SlideUpSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "points/PointModel.h"

class PointExchangeView : public ui::View {
public:
    static constexpr double packageHeight = 320;
    static constexpr double couponHeight = 415;

    // point: the user's points as the opener holds them (none counts as 0).
    static std::shared_ptr<PointExchangeView> create(ui::Rect frame, std::optional<std::string> point);
    PointExchangeView(ui::Rect frame, std::optional<std::string> point);

    // Fills the sheet and slides it in; set once.
    void setPointModel(std::shared_ptr<PointModel> model);
    std::shared_ptr<PointModel> pointModel;

    std::function<void()> toUserTaskCenterClick;  // after the sheet has closed, from the hint
    std::function<void()> pointExchangeSuccess;   // after an exchange, before the sheet closes

    void blackViewClick();
    void to_taskCenter();
    void concainExchange();
    void to_unusedGames();
    // The answer to an exchange: the sheet may be gone by then; the login screen of a "no_login"
    // comes from the screen noted at the tap.
    static void exchangeReply(const std::weak_ptr<PointExchangeView>& sheet,
                              const std::shared_ptr<ui::ViewController>& noted, const Json& reply);

    // The games line of a coupon and whether it is underlined and taps open the limits page.
    struct GamesLine {
        std::string text;
        const char* picture = nullptr;  // replaces the item's picture
        bool limits = true;
    };
    static GamesLine gamesLine(const PointModel& model);

    std::shared_ptr<SlideUpSheet> sheet() const { return sheet_; }
    std::shared_ptr<ui::View> sheetView;
    std::shared_ptr<ui::ImageView> picImg;
    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> priceLab;
    std::shared_ptr<ui::Button> hintBtn;
    std::shared_ptr<ui::View> btnBar;
    std::shared_ptr<ui::View> termsView;

private:
    void build();
    void addPackageTerms();
    void addCouponTerms();
    double addTerm(double y, const std::string& text, std::size_t captionLength);
    void close(std::function<void()> then);

    std::optional<std::string> point_;
    std::shared_ptr<SlideUpSheet> sheet_;
    bool exchanging_ = false;  // one exchange at a time: a slow reply must not let a second tap spend twice
};
