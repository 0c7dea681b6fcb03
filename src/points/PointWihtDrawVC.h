#pragma once
// "积分提现": points turned into money paid to the bound bank card. The server offers fixed options
// (money and its price in points); the user picks one and confirms. The points come first; the
// requirement and amount sections are built from the first withdrawal data that follows. An option
// is affordable only when its price is strictly below the points.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "points/BindBankCardVC.h"
#include "points/MoneyButton.h"
#include "points/PointsPill.h"
#include "shell/BaseVC.h"

namespace ui {
class Button;
class Label;
class ScrollView;
}  // namespace ui

class PointWihtDrawVC : public BaseVC, public BindBankCardVCDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // intergral_flush; an "ok" asks for the withdrawal data.
    void getMyPoint();
    void pointReply(const Json& reply);
    // intergral_cash_data.
    void getWithdrawData();
    void withdrawDataReply(const Json& reply);
    // intergral_user_bank, after a card was bound here.
    void getBankCardInfo();
    void bankCardReply(const Json& reply);
    // The confirm button: intergral_get_cash with the chosen option's points.
    void concainWithDraw();
    void withdrawReply(const Json& reply);
    void moneyBtnClick(int tag);
    void bindBandCardSuccess() override;

    std::int32_t points = 0;  // the user's points, 0 until the first points reply
    Json data;                // `data` of the last withdrawal-data reply
    std::vector<Json> options;
    std::optional<std::size_t> chosen;  // index into options
    Json bankData;                      // the bound card once known, else null

    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<PointsPill> pointPill;
    std::shared_ptr<ui::View> requireView;
    std::shared_ptr<ui::Button> bindBtn;
    std::shared_ptr<ui::Label> cardLab;
    std::shared_ptr<ui::View> amountView;
    std::vector<std::shared_ptr<MoneyButton>> moneyBtns;
    std::shared_ptr<ui::Button> confirmBtn;

private:
    enum class Look { CanWithdraw, NotEnough, NoCard };
    void initSubview();
    void buildRequirement();
    void buildAmount();
    void buildTips(double top);
    void setLook(Look look);
    // With bank data known: can withdraw for an affordable choice, else not enough points.
    void setLookByRule();
    bool chosenAffordable() const;
    void showCard(bool shown);
    void toBind();

    bool withdrawing_ = false;  // a withdrawal is on its way
};
