// The feedback form as a person meets it: the categories with their placeholders, QQ row and link,
// the length rules of the text and the QQ number, the thanks count, sending with its refusals and
// the writing tips.
#include <string>

#include "kit/OverlayView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "ServiceFixture.h"
#include "service/AppSuggestVC.h"
#include "service/QuestionHelpView.h"
#include "shell/BaseNavVC.h"
#include "platform/ui/Utf16.h"

using service::ok;
using service::refused;

namespace {

// The default unit is one character that takes three bytes in UTF-8 but one UTF-16 unit, so n
// matches the length the form counts while size() does not: chars(13) + " " is 14 units and 40
// bytes.
std::string chars(std::size_t n, const std::string& unit = "字") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += unit;
    return s;
}

}  // namespace

// The tests store the screen in vc themselves, because typeText() and placeholderShown() read it;
// calling either before open() has been assigned would dereference null.
class AppSuggestVCTest : public ServiceFixture {
protected:
    // One of the three counts is a string, so the total of 12 comes out only if "4" is added as a
    // number. The ids arrive out of order, and none of them is 4, which "其他" sends.
    void SetUp() override {
        ServiceFixture::SetUp();
        h.reply("kefu_fankui_cate", ok(Json::array({Json{{"id", 3}, {"count", 3}}, Json{{"id", 5}, {"count", "4"}},
                                                   Json{{"id", 1}, {"count", 5}}})));
        h.reply("kefu_fankui", ok(""));
    }
    std::shared_ptr<AppSuggestVC> open() {
        signIn();
        return push(std::make_shared<AppSuggestVC>());
    }
    // Taps the field only when it has no focus, so successive calls add to the text already there.
    // ASSERT_TRUE in a helper returns from the helper alone: the test itself goes on after a
    // failure here.
    void typeText(const std::string& text) {
        if (!vc->contentText->isFirstResponder()) tapId("AppSuggestVC.content", 0.3);
        ASSERT_TRUE(ui::Automation::type(text));
        settle(0.1);
    }
    // Needs "APP故障" chosen first, since the QQ row is hidden under the other categories. The tap
    // also moves the focus away from the text.
    void typeQQ(const std::string& text) {
        tapId("AppSuggestVC.qq", 0.3);
        ASSERT_TRUE(ui::Automation::type(text));
        settle(0.1);
    }
    void category(const std::string& title) {
        throttle();
        tapText(title, 0.3);
    }
    void submit() {
        throttle();
        tapId("AppSuggestVC.submit");
    }
    // Reads the hidden flag, not the label's text: the text stays set, and still changes with the
    // category, while the label is hidden behind typed words.
    bool placeholderShown() const { return !vc->placeLab->isHidden(); }

    std::shared_ptr<AppSuggestVC> vc;
};

TEST_F(AppSuggestVCTest, CategoriesSetPlaceholderQQRowAndLinkAndKeepTheText) {
    vc = open();
    EXPECT_EQ(vc->title(), "建议反馈");
    EXPECT_TRUE(h.shows("请选择问题类型："));
    EXPECT_FALSE(nav()->isNavigationBarHidden());
    // Pushed: no own back button.
    EXPECT_FALSE(byId("own-back"));
    struct Case {
        std::string title, cate, placeholder;
        bool qq, link;
    };
    // The category the form opens with comes last, so each step is a real change and the final one
    // shows that the link returns after having been hidden.
    const Case cases[] = {
        {"APP故障", "5", "不能愉快的使用APP功能？快告诉我们！", true, false},
        {"游戏相关", "1", "联系人工客服处理会更快哦！", false, false},
        {"其他", "4", "其他建议反馈，请详细描述哦！", false, false},
        {"APP建议", "3", "欢迎您对我们提出各种建议！", false, true},
    };
    // Opens as "APP建议".
    EXPECT_EQ(vc->cate_id, "3");
    EXPECT_EQ(vc->placeLab->text(), "欢迎您对我们提出各种建议！");
    EXPECT_TRUE(vc->qqView->isHidden());
    EXPECT_TRUE(h.shows("如何建议"));
    // Half-written text gives the switches something to lose, and raises the keyboard so that the
    // first switch has one to put down.
    typeText("写了一半的建议");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        category(c.title);
        EXPECT_EQ(vc->cate_id, c.cate);
        // The value follows the QQ row: 5 while it is shown, 3 otherwise.
        EXPECT_EQ(vc->backType, c.qq ? 5 : 3);
        EXPECT_EQ(vc->placeLab->text(), c.placeholder);
        EXPECT_EQ(vc->qqView->isHidden(), !c.qq);
        EXPECT_EQ(h.shows("如何建议"), c.link);
        EXPECT_EQ(vc->contentText->text(), "写了一半的建议");
        EXPECT_FALSE(keyboardUp());
        // All the buttons are checked, not just the tapped one, so a previous choice left in
        // orange would fail.
        for (const auto& b : vc->cateBtns)
            EXPECT_EQ(b->currentTitleColor(), ui::Color::fromHex(b->currentTitle() == c.title ? 0xFF982C : 0x999999));
    }
}

TEST_F(AppSuggestVCTest, LengthRulesOfTheTextAndTheQQNumber) {
    vc = open();
    // Deleting the last character only brings the placeholder back.
    EXPECT_TRUE(placeholderShown());
    // Two characters are needed here: the first backspace leaves "a", which must keep the
    // placeholder hidden, and the second leaves nothing.
    typeText("ab");
    EXPECT_FALSE(placeholderShown());
    ui::Automation::backspace(1);
    settle(0.1);
    EXPECT_FALSE(placeholderShown());
    ui::Automation::backspace(1);
    settle(0.1);
    EXPECT_TRUE(placeholderShown());

    // 20 pasted into 490: the first 10 go in, the toast, the keyboard down.
    typeText(chars(490));
    EXPECT_FALSE(h.toastShown("亲，字数超过啦~"));
    typeText(chars(20, "x"));
    // 490 + 20 would make 510, so 10 are dropped. The pasted unit differs from the earlier one to
    // show that the old text is untouched and that the cut falls on the end of the paste.
    EXPECT_EQ(vc->contentText->text(), chars(490) + chars(10, "x"));
    EXPECT_TRUE(h.toastShown("亲，字数超过啦~"));
    EXPECT_FALSE(keyboardUp());
    // At 500 nothing more goes in.
    typeText("y");
    // The limit counts UTF-16 units. The same text is 490 × 3 + 10 = 1480 bytes, so comparing
    // size() would give a different answer.
    EXPECT_EQ(ui::Utf16::length(vc->contentText->text()), 500u);

    // The QQ field keeps 11 digits.
    category("APP故障");
    typeQQ("12345678901");
    EXPECT_EQ(vc->qqText->text(), "12345678901");
    // Types straight into the field that typeQQ() left focused; the twelfth digit is dropped and
    // the first eleven stay.
    ASSERT_TRUE(ui::Automation::type("2"));
    settle(0.1);
    EXPECT_EQ(vc->qqText->text(), "12345678901");
}

TEST_F(AppSuggestVCTest, SendingByLengthAndTheQQRuleOfEachCategory) {
    vc = open();
    // 14 characters: refused; 15 (spaces count): sent.
    typeText(chars(13) + " ");
    submit();
    EXPECT_TRUE(h.toastShown("亲，能否说的再详细一点呢~（≥15字）"));
    EXPECT_EQ(sent("kefu_fankui"), 0u);
    // Adds to the refused text instead of starting again, so reaching 15 also depends on the
    // refusal having kept the first 14.
    typeText(" ");
    submit();
    ASSERT_EQ(sent("kefu_fankui"), 1u);
    // Both trailing spaces reach the server: the text is neither trimmed for the length check nor
    // for sending.
    EXPECT_EQ(lastValue("kefu_fankui", "content"), chars(13) + "  ");
    EXPECT_EQ(lastValue("kefu_fankui", "qq_number"), "");
    EXPECT_EQ(lastValue("kefu_fankui", "cate_id"), "3");
    EXPECT_TRUE(h.toastShown("提交成功，感谢您的宝贵建议~"));
    EXPECT_EQ(vc->contentText->text(), "");
    EXPECT_TRUE(placeholderShown());
    // One request came from opening the form and the second follows the successful submission.
    EXPECT_EQ(sent("kefu_fankui_cate"), 2u);

    // "APP故障" without a number: refused, the text stays.
    category("APP故障");
    typeText(chars(20));
    // Twenty characters satisfy the length rule, which leaves the missing number as the one reason
    // to refuse.
    submit();
    EXPECT_TRUE(h.toastShown("QQ号不能为空"));
    EXPECT_EQ(sent("kefu_fankui"), 1u);
    EXPECT_EQ(vc->contentText->text(), chars(20));

    // The same form under "游戏相关" goes with an empty number.
    category("游戏相关");
    // Nothing is typed before this: the 20 characters kept by the refusal are what goes out, and
    // the number rule no longer applies.
    submit();
    ASSERT_EQ(sent("kefu_fankui"), 2u);
    EXPECT_EQ(lastValue("kefu_fankui", "cate_id"), "1");
    EXPECT_EQ(lastValue("kefu_fankui", "qq_number"), "");

    // A number typed under "APP故障" still goes after switching to "其他", and stays there.
    category("APP故障");
    typeQQ("10086");
    category("其他");
    // The previous success emptied the text, so it has to be filled again; 16 is just above the
    // minimum.
    typeText(chars(16));
    submit();
    ASSERT_EQ(sent("kefu_fankui"), 3u);
    EXPECT_EQ(lastValue("kefu_fankui", "cate_id"), "4");
    // The number is sent although its row is hidden under this category.
    EXPECT_EQ(lastValue("kefu_fankui", "qq_number"), "10086");
    EXPECT_EQ(vc->qqText->text(), "10086");

    // Under "APP故障" a success empties the number too, and the next one needs a number again.
    category("APP故障");
    typeText(chars(16));
    // No number is typed here: the "10086" kept from the submission under "其他" satisfies the rule.
    submit();
    ASSERT_EQ(sent("kefu_fankui"), 4u);
    EXPECT_EQ(lastValue("kefu_fankui", "cate_id"), "5");
    EXPECT_EQ(vc->qqText->text(), "");
    EXPECT_FALSE(vc->qqView->isHidden());
    EXPECT_EQ(vc->cate_id, "5");
    typeText(chars(16));
    submit();
    // The count stays at 4: the text is long enough, but the number was emptied by the success
    // before.
    EXPECT_EQ(sent("kefu_fankui"), 4u);
}

TEST_F(AppSuggestVCTest, ThanksLineAddsUpTheCounts) {
    vc = open();
    EXPECT_EQ(sent("kefu_fankui_cate"), 1u);
    // 3 + 4 + 5 = 12, the ids playing no part in the sum.
    EXPECT_EQ(vc->desLab->text(), "感谢12位提出宝贵建议的用户！");
    ASSERT_TRUE(vc->desLab->attributedText());
    const auto& att = *vc->desLab->attributedText();
    // Positions in the line: 0 and 1 are "感谢", 2 and 3 the digits "12", and 4 is "位". Index 2
    // therefore samples the number and index 4 the plain text after it.
    EXPECT_EQ(att.attributesAt(2).font->size(), 20);
    EXPECT_EQ(*att.attributesAt(2).color, ui::Color::fromHex(0xFF982C));
    EXPECT_EQ(att.attributesAt(4).font->size(), 16);
    // The flower and the label centred as one group, 60 above the bottom.
    const double W = ui::Screen::width();
    const double left = vc->flowerImg->frame().x();
    EXPECT_NEAR(vc->desLab->frame().x(), left + 26, 1e-9);
    // The group runs from the flower's left edge to the label's right edge. On a width of 375 with
    // a label 214 wide it measures 26 + 214 = 240, so left is 67.5 and the middle 187.5.
    EXPECT_NEAR(left + (vc->desLab->frame().maxX() - left) / 2, W / 2, 1e-6);
    EXPECT_EQ(vc->desLab->frame().y(), ui::Screen::height() - 60);

    // A refused count keeps the line; the toast shows.
    h.reply("kefu_fankui_cate", refused("统计失败"));
    h.reply("kefu_fankui", ok(""));
    typeText(chars(15));
    // The submission itself succeeds; what fails is the count request it sets off, so both replies
    // must be in place before this call.
    submit();
    EXPECT_TRUE(h.toastShown("统计失败"));
    EXPECT_EQ(vc->desLab->text(), "感谢12位提出宝贵建议的用户！");
}

TEST_F(AppSuggestVCTest, RefusalsAndTheExpiredLogin) {
    vc = open();
    h.reply("kefu_fankui", refused("内容含有敏感词"));
    typeText(chars(15));
    submit();
    EXPECT_TRUE(h.toastShown("内容含有敏感词"));
    EXPECT_EQ(vc->contentText->text(), chars(15));
    // An ordinary refusal leaves the user signed in and the text in place, which lets the next
    // submit() go without typing.
    EXPECT_FALSE(LoginVC::current());

    h.reply("kefu_fankui", refused("请先登录", "no_login"));
    submit();
    EXPECT_TRUE(h.toastShown("请先登录"));
    auto login = LoginVC::current();
    ASSERT_TRUE(login);
    // The delegate is held weakly, so lock() returns null when none was set: this login screen has
    // nobody to report back to.
    EXPECT_FALSE(login->delegate.lock());
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_EQ(vc->contentText->text(), chars(15));
}

TEST_F(AppSuggestVCTest, WritingTipsCloseOnlyByTheirButton) {
    vc = open();
    // Brings the keyboard up first; otherwise the check that opening the tips puts it down would
    // pass without proving anything.
    typeText("abc");
    throttle();
    tapText("如何建议");
    EXPECT_FALSE(keyboardUp());
    ASSERT_TRUE(h.shows("帮助"));
    // The expected lines come from the view's own list, so a changed tip needs no change here;
    // what is tested is that each one gets displayed.
    for (const auto& t : QuestionHelpView::tips()) EXPECT_TRUE(h.shows(t)) << t;
    auto help = std::dynamic_pointer_cast<QuestionHelpView>(
        ui::Automation::first(ui::Automation::findByClass("QuestionHelpView")));
    ASSERT_TRUE(help);
    // Over the whole navigation view, the bar included.
    EXPECT_EQ(help->superview(), nav()->view());
    // This point lies high on the screen, in the bar's area and outside the card, where a tap must
    // leave the tips open.
    h.tapAt(187, 40);
    settle();
    EXPECT_TRUE(h.shows("帮助"));
    tapText("我知道了");
    EXPECT_FALSE(h.shows("帮助"));
}

TEST_F(AppSuggestVCTest, PresentedItHasItsOwnBackButton) {
    signIn();
    auto form = std::make_shared<AppSuggestVC>();
    // The flag is set before the form is wrapped and presented. The vc member stays empty in this
    // test, so the helpers that read it cannot be used.
    form->setBackFlag("1");
    h.app()->kbVC->present(std::make_shared<BaseNavVC>(form), false);
    settle();
    tapId("own-back");
    // The button dismisses the whole presented navigation, since the form is its root and there is
    // nothing to pop to.
    EXPECT_FALSE(h.app()->kbVC->presentedViewController());
}
