#pragma once
// "修改价格": a panel riding on the keyboard over a dim layer, for a listing's new price (whole
// yuan, at most five digits) with what the sale would bring after the fee. A valid "确定" hands the
// text to the host, which sends it; the dim layer and "取消" close without a word to the host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class KeyboardBar;

class TradeModifyPriceView : public ui::View, public ui::TextFieldDelegate {
public:
    // Over the host's whole view (the navigation container's, bar included); the field takes the focus.
    static std::shared_ptr<TradeModifyPriceView> create(const std::shared_ptr<ui::View>& host);
    explicit TradeModifyPriceView(ui::Rect frame) : ui::View(frame) {}

    std::int32_t goodsPrice = 0;
    void setGoodsPrice(std::int32_t price);
    std::function<void(const std::string& price)> containModifyPriceClick;
    void setContainModifyPriceClick(std::function<void(const std::string&)> f) { containModifyPriceClick = std::move(f); }

    void textFieldDidChange();
    void contain();
    void hiddenSelf();

    // "（手续费5%，最低5元）出售可得%@金币" for a price text.
    static std::string proceedsLine(const std::string& price);

    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::View> downView;
    std::shared_ptr<ui::TextField> priceText;
    std::shared_ptr<ui::Label> priceLab;

    bool shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) override;

private:
    void build(const std::shared_ptr<ui::View>& host);
    void caculateGold(const std::string& price);

    std::shared_ptr<KeyboardBar> bar_;
    bool closing_ = false;
};
