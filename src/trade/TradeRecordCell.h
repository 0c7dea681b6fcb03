#pragma once
// One row of the trade records: the state line with at most two action buttons at its right, the
// refusal reason under it for a refused listing, and the card with the cover, title, game and price.
// An unpaid order (state 4) counts its time down on the list's ticker. The row talks to no server:
// it reports its taps through three callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GoodsModel.h"
#include "kit/CountdownTicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class TradeRecordCell : public ui::TableViewCell {
public:
    static constexpr const char* reuseId = "TradeRecordCell";
    static constexpr double rowHeight = 153;
    static constexpr double refusedRowHeight = 175;  // the refusal reason takes a line of its own
    // The row's height for a record.
    static double heightFor(const GoodsModel& g) { return g.goods_status == -1 ? refusedRowHeight : rowHeight; }

    explicit TradeRecordCell(const std::string& reuseIdentifier);

    std::shared_ptr<GoodsModel> goodsModel;
    std::function<void(int tag)> cellButtonClick;
    std::function<void()> cellCountDownToZero;
    std::function<void()> cellReasonClick;
    void setCellButtonClick(std::function<void(int)> f) { cellButtonClick = std::move(f); }
    void setCellCountDownToZero(std::function<void()> f) { cellCountDownToZero = std::move(f); }
    void setCellReasonClick(std::function<void()> f) { cellReasonClick = std::move(f); }

    // The list's ticker (held weakly): state-4 rows count on it.
    void setTicker(const std::shared_ptr<CountdownTicker>& ticker) { ticker_ = ticker; }

    // Fills the row; every button and the reason line are reset first, so a reused row keeps nothing.
    void setGoodsModel(std::shared_ptr<GoodsModel> model);
    // "（还剩%d秒）" under a minute, else "（还剩%d:%d）" unpadded.
    static std::string timeFormatted(int seconds);
    void stateClick();
    // The refused state's text: "审核未通过" underlined in red.
    static ui::AttributedString getAttr();

    std::shared_ptr<ui::Label> stateLab;
    std::shared_ptr<ui::Label> reasonLab;
    std::shared_ptr<ui::Button> deleteBtn, useBtn, modifyInfoBtn, modifyPriceBtn, offShelfBtn, payBtn, cancelBtn;
    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<ui::Label> titleLab, nameLab, numLab;

private:
    std::shared_ptr<ui::Button> createBtn(const std::string& title, int tag, bool accent, double fromRight,
                                          double width, const std::string& id);
    void showCountdown(int secondsLeft);
    void setStateText(const ui::AttributedString& text);
    std::vector<std::shared_ptr<ui::Button>> buttons() const;

    std::weak_ptr<CountdownTicker> ticker_;
    std::uint32_t textColour_ = 0x666666;
};
