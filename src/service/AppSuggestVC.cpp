/*
 * Builds the feedback form in code and lets one table of categories drive it. Each category button
 * passes its index to chooseCategory, which sets the placeholder, the QQ row, the help link,
 * cate_id and backType together, and submitSuggest later reads the last two. A send that succeeds
 * empties the form and fetches the counts again for the thanks line. The views have to be built
 * before a category is chosen or a count is shown, because those steps write straight into them.
 */
#include "service/AppSuggestVC.h"

#include <limits>

#include "account/LoginVC.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/OverlayView.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"
#include "service/QuestionHelpView.h"
#include "shell/ToolClass.h"

namespace {

constexpr std::size_t kMaxText = 500;
// Compared with the length in UTF-16 units, so a character outside the basic plane, such as many
// emoji, counts as two.
constexpr std::size_t kMinText = 15;
constexpr std::size_t kMaxQQ = 11;

// createBtn and chooseCategory both style through here, so a button that loses the choice returns
// to exactly the look it was built with.
void styleCategory(ui::Button& b, bool chosen) {
    const std::uint32_t c = chosen ? 0xFF982C : 0xEEEEEE;
    b.setBorder(1, ToolClass::colorWithHex(c));
    b.setTitleColor(ToolClass::colorWithHex(chosen ? 0xFF982C : 0x999999));
    b.setSelected(chosen);
}

}  // namespace

// The position in this table ties everything together: cateBtns[i] is built from entry i and its
// tap calls chooseCategory(i). The button width is worked out for four entries, so a fifth would
// run off the right edge.
const std::vector<AppSuggestVC::Category>& AppSuggestVC::categories() {
    static const std::vector<Category> all = {
        {"APP建议", "3", "欢迎您对我们提出各种建议！", false, true},
        {"APP故障", "5", "不能愉快的使用APP功能？快告诉我们！", true, false},
        {"游戏相关", "1", "联系人工客服处理会更快哦！", false, false},
        {"其他", "4", "其他建议反馈，请详细描述哦！", false, false},
    };
    return all;
}

// ---- building

void AppSuggestVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ToolClass::colorWithHex(0xF2F2F2));
    backType = 3;
    cate_id = "3";
    // The 45 is two side margins of 15 and three gaps of 5. On a screen 375 wide each button gets
    // 82.5, and the fourth runs from 277.5 to 360.
    btnw = (ui::Screen::width() - 45) / 4;
    btnh = 30;
    addOwnBackButton();

    auto submit = Kit::button({0, 0, 80, 30}, "提交", 15, 0xFFFFFF, 0xFF982C, 15);
    submit->setIdentifier("AppSuggestVC.submit");
    submit->addTarget(self<AppSuggestVC>(), &AppSuggestVC::submitSuggest, ui::TouchUpInside);
    navigationItem().setRightItem(ui::BarButtonItem::withView(submit));
    // The bar is refreshed only when this page is on top, so loading the view beneath another page
    // leaves that page's bar alone.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this) nav->updateNavigationBar();

    // The form comes first, since the reply to getQuestion writes into desLab and flowerImg.
    initSubview();
    getQuestion();
}

void AppSuggestVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // Pages such as HumanServerVC hide the bar, and the submit button lives in it, so it is
    // brought back at each appearance.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // The text view stays where it is; the form scrolls on its own.
    avoidance_.engage();
}

void AppSuggestVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    avoidance_.release();
}

void AppSuggestVC::initSubview() {
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, W, H});
    mainScroll->setContentInset({navHeight, 0, 0, 0});
    // The offset matches the inset, so the form starts with its heading just below the bar instead
    // of under it.
    mainScroll->setContentOffset({0, -navHeight});
    mainScroll->setAlwaysBounceVertical(true);
    view()->addSubview(mainScroll);

    auto heading = Kit::label({15, 15, W - 30, 20}, 16, 0x333333, true);
    heading->setText("请选择问题类型：");
    mainScroll->addSubview(heading);

    const double btnY = 50;
    for (std::size_t i = 0; i < categories().size(); ++i) {
        auto b = createBtn(categories()[i].title);
        b->setFrame({15 + (btnw + 5) * static_cast<double>(i), btnY, btnw, btnh});
        // The page holds the button and the button holds this action; a strong pointer here would
        // close a cycle and keep the page alive.
        std::weak_ptr<AppSuggestVC> weak = self<AppSuggestVC>();
        b->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto s = weak.lock()) s->chooseCategory(i);
        });
        mainScroll->addSubview(b);
        cateBtns.push_back(b);
    }

    const double boxY = btnY + btnh + 15;
    auto box = std::make_shared<ui::View>(ui::Rect{15, boxY, W - 30, 135});
    box->setBackgroundColor(ui::Color::white());
    box->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    box->setCornerRadius(5);
    mainScroll->addSubview(box);
    contentText = ui::TextView::create({5, 5, W - 40, 100});
    contentText->setFont(ui::Font::system(13));
    contentText->setTextColor(ToolClass::colorWithHex(0x666666));
    contentText->setCornerRadius(5);
    contentText->setKeyboardType(ui::KeyboardType::NamePhonePad);
    contentText->setIdentifier("AppSuggestVC.content");
    contentText->setDelegate(self<AppSuggestVC>());
    box->addSubview(contentText);
    placeLab = PlaceholderLabel::create(contentText, categories()[0].placeholder);

    // The box is 135 high: the text view takes 5 to 105, and the button sits below it from 105 to
    // 130, so neither covers the other.
    helpBtn = std::make_shared<ui::Button>(ui::Rect{box->frame().width() - 100, 135 - 30, 90, 25});
    helpBtn->setImageNamed("zrv_ser_help");
    helpBtn->setTitle("如何建议");
    helpBtn->setTitleColor(ToolClass::colorWithHex(0x4D77FF));
    helpBtn->setFont(ui::Font::system(14));
    helpBtn->setIdentifier("AppSuggestVC.help");
    helpBtn->addTarget(self<AppSuggestVC>(), &AppSuggestVC::to_help, ui::TouchUpInside);
    box->addSubview(helpBtn);

    qqView = std::make_shared<ui::View>(ui::Rect{15, boxY + 135 + 25, W - 30, 40});
    qqView->setBackgroundColor(ui::Color::white());
    qqView->setBorder(1, ToolClass::colorWithHex(0xEEEEEE));
    qqView->setCornerRadius(5);
    // The row keeps its place while hidden, and the content size below counts it either way, so
    // choosing a category never changes the scroll range.
    qqView->setHidden(true);
    mainScroll->addSubview(qqView);
    auto qqLab = Kit::label({10, 0, 75, 40}, 13, 0x333333);
    qqLab->setAttributedText(ToolClass::labelColor("※联系QQ：", ToolClass::colorWithHex(0xFF0000), 1, 0));
    qqView->addSubview(qqLab);
    qqText = ui::TextField::create({85, 0, W - 30 - 95, 40});
    qqText->setFont(ui::Font::system(13));
    qqText->setTextColor(ToolClass::colorWithHex(0x333333));
    qqText->setKeyboardType(ui::KeyboardType::NumberPad);
    qqText->setPlaceholder("能更快为您解决问题哦！");
    qqText->setIdentifier("AppSuggestVC.qq");
    TextLimit::install(*qqText, kMaxQQ);
    qqView->addSubview(qqText);
    mainScroll->setContentSize({W, qqView->frame().maxY() + 20});

    // The thanks line sits at the bottom of the screen, outside the scrolling form.
    const double SH = ui::Screen::height();
    // The flower is 16 high and the text 20, hence the tops at 58 and 60 from the bottom: both are
    // centred 50 above the edge.
    flowerImg = Kit::imageView({(W - 16) / 2, SH - 58, 16, 16}, "zrv_ser_flower");
    flowerImg->setHidden(true);
    view()->addSubview(flowerImg);
    // The width stays 0 until setviewData knows the text, so nothing of the line shows before a
    // count arrives.
    desLab = Kit::label({0, SH - 60, 0, 20}, 16, 0x999999);
    desLab->setAdjustsFontSizeToFitWidth(true);
    desLab->setIdentifier("AppSuggestVC.thanks");
    view()->addSubview(desLab);

    // Must stay last: it uses the placeholder, the help button, the QQ row and both text inputs
    // without testing them for null.
    chooseCategory(0);
}

// The caller places the button; only the size is set here, so btnw and btnh must be known already.
// Half the height as radius gives round ends.
std::shared_ptr<ui::Button> AppSuggestVC::createBtn(const std::string& title) {
    auto b = Kit::button({0, 0, btnw, btnh}, title, 14, 0x999999, 0xFFFFFF, btnh / 2);
    styleCategory(*b, false);
    return b;
}

// ---- loading: the thanks count

void AppSuggestVC::getQuestion() {
    std::weak_ptr<AppSuggestVC> weak = self<AppSuggestVC>();
    ServerController::getSuggestQuestionType(
        [weak](const Json& reply) {
            // A reply that arrives after the page is gone is dropped.
            auto s = weak.lock();
            if (!s) return;
            if (!ReplyCheck::isOk(reply)) {
                ToolClass::showMessage(ReplyCheck::msg(reply));
                return;
            }
            const Json& data = foundation::member(reply, "data");
            // Data that is not a list leaves the thanks line as it was.
            if (data.is_array()) s->setviewData(data);
        },
        [](const NetError&) {});
}

void AppSuggestVC::setviewData(const Json& list) {
    // Counts saturate rather than wrap, whatever the server sends.
    std::int64_t sum = 0;
    for (const auto& item : list) {
        const std::int64_t c = foundation::integer(item, "count");
        // The limit is moved to the other side by subtraction so that the test itself cannot
        // overflow. With sum at max - 2 and c at 5, max - 5 is below sum, and the total is pinned
        // to max.
        if (c > 0 && sum > std::numeric_limits<std::int64_t>::max() - c) {
            sum = std::numeric_limits<std::int64_t>::max();
        } else if (c < 0 && sum < std::numeric_limits<std::int64_t>::min() - c) {
            sum = std::numeric_limits<std::int64_t>::min();
        } else {
            sum += c;
        }
    }
    const std::string number = std::to_string(sum);
    const std::string text = "感谢" + number + "位提出宝贵建议的用户！";
    ui::AttributedString att(text);
    att.setFont(ui::Font::system(16), 0, att.length());
    att.setColor(ToolClass::colorWithHex(0x999999), 0, att.length());
    // The number starts after the two characters of "感谢". It is plain ASCII, so its byte count is
    // also its character count: 128 colours three characters from index 2.
    att.setFont(ui::Font::system(20), 2, number.size());
    att.setColor(ToolClass::colorWithHex(0xFF982C), 2, number.size());
    desLab->setAttributedText(att);

    const double W = ui::Screen::width();
    const double textW = ToolClass::getSpaceLabelHeight(text, ui::Font::system(14), W - 30, 0, 0).width;
    // The text is measured at size 14 but drawn at 16 and 20, so the label gets 40 more; if that
    // is still too narrow, the label shrinks its font.
    const double labW = textW + 40;
    // Flower, gap of 10 and label are centred as one group. With W 375 and textW 200 the label is
    // 240 wide, the flower starts at 54.5 and the label at 80.5.
    const double left = (W - (16 + 10 + labW)) / 2;
    flowerImg->setFrame({left, flowerImg->frame().y(), 16, 16});
    flowerImg->setHidden(false);
    desLab->setFrame({left + 26, desLab->frame().y(), labW, 20});
}

// ---- what taps do

void AppSuggestVC::chooseCategory(std::size_t index) {
    // An index outside the table changes nothing, and the earlier choice stands.
    if (index >= categories().size()) return;
    const auto& c = categories()[index];
    placeLab->setText(c.placeholder);
    for (std::size_t i = 0; i < cateBtns.size(); ++i) styleCategory(*cateBtns[i], i == index);
    // The keyboard goes before the row may be hidden, so a hidden QQ field is not left with the
    // focus.
    endFieldEditing();
    qqView->setHidden(!c.needsQQ);
    helpBtn->setHidden(!c.helpLink);
    // submitSuggest tests this value, not the table, to decide whether a QQ number is required.
    backType = c.needsQQ ? 5 : 3;
    cate_id = c.cate_id;
}

void AppSuggestVC::endFieldEditing() {
    contentText->resignFirstResponder();
    qqText->resignFirstResponder();
}

bool AppSuggestVC::shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) {
    return TextLimit::refuse(tv, range, replacement, kMaxText, TextLimit::Refusal::ToastAndDropKeyboard);
}

void AppSuggestVC::textViewDidChange(ui::TextView& tv) {
    placeLab->update();
    // The last character stays in view.
    const double bottom = tv.contentSize().height - tv.frame().height();
    // With content 130 high in the 100 high view the offset becomes 30. Text that fits gives no
    // positive value and is not moved.
    if (bottom > 0) tv.setContentOffset({0, bottom});
}

void AppSuggestVC::submitSuggest() {
    endFieldEditing();
    const std::string text = contentText->text();
    // Characters are counted, not bytes: five Chinese characters already take 15 bytes in UTF-8
    // and would pass a byte count. Spaces count too, as nothing is trimmed.
    if (ui::Utf16::length(text) < kMinText) {
        ToolClass::showMessage("亲，能否说的再详细一点呢~（≥15字）");
        return;
    }
    // Taken once and copied into the reply handler, so choosing another category while the request
    // runs does not change which fields are cleared.
    const bool qqRequired = backType == 5;
    if (qqRequired && qqText->text().empty()) {
        ToolClass::showMessage("QQ号不能为空");
        return;
    }
    // Without a stored user the request still goes out, with an empty name and token, and the
    // reply decides what follows.
    auto user = TempData::getuserdata();
    // Held until the reply is handled, so the form's fields are there for it.
    auto self = this->self<AppSuggestVC>();
    ServerController::submitSuggest(
        user ? user->username : "", user ? user->token : "", text, qqText->text(), cate_id,
        [self, qqRequired](const Json& reply) {
            ReplyOptions o;
            o.toastNoLogin = true;
            o.asDelegate = false;
            // On any other outcome the text stays in the form and can be sent again.
            if (ReplyCheck::check(reply, self, o) != ReplyCheck::Outcome::Ok) return;
            self->contentText->setText("");
            // The text was emptied in code, so the placeholder is updated here directly rather
            // than left to textViewDidChange.
            self->placeLab->update();
            if (qqRequired) self->qqText->setText("");
            ToolClass::showMessage("提交成功，感谢您的宝贵建议~");
            self->getQuestion();
        },
        [self](const NetError& e) {
            (void)self;
            foundation::logf("error %s", e.message.c_str()); });
}

void AppSuggestVC::to_help() {
    // The keyboard is closed first, so the tips open over a page that is no longer being edited.
    endFieldEditing();
    auto host = OverlayView::hostFor(*this);
    host->addSubview(QuestionHelpView::create(host->bounds()));
}
