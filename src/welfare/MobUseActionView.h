#pragma once
// How a coupon is used, over the navigation container's view: where it applies (for a coupon that
// is not tied to one game, with the tappable "限制游戏除外" that opens the explanation page), its
// validity and condition, the three steps, and "我知道了" with, for a game's coupon, "游戏详情".
#include <memory>

#include "kit/OverlayView.h"
#include "platform/ui/View.h"

class CardModel;

class MobUseActionViewDelegate {
public:
    virtual ~MobUseActionViewDelegate() = default;
    virtual void to_game(std::shared_ptr<CardModel> model) { (void)model; }
};

class MobUseActionView : public ui::View {
public:
    // -initWithFrame:cardModel:, built and laid over `host`.
    static std::shared_ptr<MobUseActionView> show(const std::shared_ptr<ui::View>& host,
                                                  std::shared_ptr<CardModel> model,
                                                  std::weak_ptr<MobUseActionViewDelegate> delegate);
    explicit MobUseActionView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<CardModel> cardModel;
    std::weak_ptr<MobUseActionViewDelegate> delegate;

    void know();
    void downGame();
    void to_unuserdGame();
    static std::shared_ptr<ui::View> createNum(const std::string& text);

private:
    void initSubview();
    std::shared_ptr<OverlayView> overlay_;
};
