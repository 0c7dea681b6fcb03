#pragma once
// "卖家须知": the sheet a new listing passes before it is sent: the seller terms, a tick that they
// were read (which arms "确认出售"), the SMS code with its button, and what the sale brings. Confirming
// hands the typed code back and removes the sheet; "取消出售" removes it and sends nothing.
#include <functional>
#include <memory>
#include <string>

#include "kit/OverlayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

class CodeCountdown;

class TradeContainSellView : public OverlayView {
public:
    // Over the host's bounds with the net amount exactly as the form shows it; added on top of it.
    static std::shared_ptr<TradeContainSellView> showOver(const std::shared_ptr<ui::View>& host,
                                                          const std::string& num);
    explicit TradeContainSellView(ui::Rect frame) : OverlayView(frame) {}

    std::string gameid;
    std::function<void(const std::string& code)> containSellClick;
    void setGameid(const std::string& g) { gameid = g; }
    void setContainSellClick(std::function<void(const std::string&)> f) { containSellClick = std::move(f); }

    std::shared_ptr<ui::Button> tickBtn;
    std::shared_ptr<ui::ImageView> tickImg;
    std::shared_ptr<ui::TextField> codeText;
    std::shared_ptr<ui::Button> codeBtn;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Button> cancelBtn;
    std::shared_ptr<ui::Button> containBtn;

    void tickSellRule();
    void getCode();
    void cancelSell();
    void containSell();

private:
    void fill(const std::string& num);
    std::shared_ptr<CodeCountdown> countdown_;
};
