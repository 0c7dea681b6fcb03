/*
 * Lays the cellular warning over the host on the shared overlay card. The overlay draws the mask,
 * title and two buttons, and the text is fitted into the content area it reports.
 */
#include "game/NetworkView.h"

#include "game/InstallTexts.h"
#include "kit/Kit.h"
#include "platform/ui/AttributedString.h"

std::shared_ptr<OverlayView> NetworkView::show(const std::shared_ptr<ui::View>& host,
                                               std::shared_ptr<GameModel> gameModel, KeepDownGame keepDownGame) {
    OverlayView::Options o;
    o.cardHeight = 190;
    o.maskAlpha = 0.6;
    o.title = "温馨提示";
    o.titleSize = 18;
    o.titleBold = false;
    o.titleGround = 0xFF8173;
    auto overlay = OverlayView::show(host, o);
    auto card = overlay->card();
    // The handler keeps its own copies of the game and the callback, so both outlive this call. An
    // empty callback is skipped, because calling an empty std::function throws.
    overlay->setActions({{"取消", 0x999999, nullptr},
                         {"继续", 0xFF8173,
                          [gameModel, keepDownGame] {
                              if (keepDownGame) keepDownGame(gameModel);
                          }}},
                        40);
    // Inset by 15 at each side and 10 above and below, hence the 30 and 20 taken off.
    auto text = Kit::label({15, overlay->contentTop() + 10, card->frame().width() - 30,
                            overlay->contentBottom() - overlay->contentTop() - 20},
                           15, 0x666666);
    text->setNumberOfLines(0);
    ui::AttributedString s(InstallTexts::cellularLimit, {ui::Font::system(15), ui::Color::fromHex(0x666666)});
    s.paragraph().lineSpacing = 4;
    text->setAttributedText(s);
    card->addSubview(text);
    return overlay;
}
