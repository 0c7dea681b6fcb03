/*
 * Types into simulated text views and fields to pin how length limits, a placeholder and captioned
 * rows behave. Limits count UTF-16 units and work in two ways: a text view's delegate decides
 * before a change goes in, while a text field is cut after it. Typing goes to whatever holds the
 * focus, so each test taps its view before it types. Toasts are diverted into a list, which lets a
 * test check both their wording and their absence.
 */
#include <string>
#include <vector>

#include "KitViewsFixture.h"
#include "kit/CaptionedRow.h"
#include "kit/PlaceholderLabel.h"
#include "kit/TapField.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"

using ui::Automation;

namespace {
// A screen's text view delegate: the refusing limit, and the placeholder after every change.
class LimitedInput : public ui::TextViewDelegate {
public:
    LimitedInput(std::size_t limit, TextLimit::Refusal how) : limit_(limit), how_(how) {}
    // The view is passed along with the range because a replacement that is too long is not simply
    // dropped: the part of it that fits still ends up in the text.
    bool shouldChangeText(ui::TextView& tv, ui::TextRange range, const std::string& replacement) override {
        return TextLimit::refuse(tv, range, replacement, limit_, how_);
    }
    void textViewDidChange(ui::TextView&) override {
        ++changes;
        if (placeholder) placeholder->update();
    }
    // Stays null in the tests that check limits alone. It is set after the delegate is made, since
    // creating the label needs the text view.
    std::shared_ptr<PlaceholderLabel> placeholder;
    int changes = 0;

private:
    std::size_t limit_;
    TextLimit::Refusal how_;
};

const std::string face = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
}  // namespace

class FormInputTest : public KitViewsFixture {
protected:
    void SetUp() override {
        KitViewsFixture::SetUp();
        ReplyCheck::setToastPresenter([this](const std::string& t) { toasts.push_back(t); });
    }
    // The presenter captures this fixture, so it is cleared here; left in place, a later toast
    // would call into a destroyed object.
    void TearDown() override {
        ReplyCheck::setToastPresenter({});
        KitViewsFixture::TearDown();
    }
    // Each call adds another view at the same place on the screen, so loops remove theirs before
    // the next round.
    std::shared_ptr<ui::TextView> textView() {
        auto tv = ui::TextView::create({20, 200, 335, 90});
        screen->view()->addSubview(tv);
        return tv;
    }
    std::vector<std::string> toasts;
};

TEST_F(FormInputTest, RefusingLimitInsertsTheLeadingPartThatFitsWithoutSplittingPairs) {
    struct Case {
        std::string before;
        std::string typed;
        std::string after;
    };
    // The limit is 5 units. "ab" and the face take four, so one unit of "xyz" still goes in. The
    // toned hand is two pairs, four units: after "a" it makes five and fits, after "ab" it would
    // make six. Insertion stops at the first character that does not fit, so the "x" behind the
    // eight-unit family stays out although it would fit alone.
    const std::vector<Case> cases = {
        {"", "abcdefgh", "abcde"},            // a paste past the limit keeps what fits
        {"abcde", "f", "abcde"},              // a full text takes nothing
        {"abc", face, "abc" + face},          // exactly at the limit
        {"abcd", face, "abcd"},               // one unit left: the pair does not go in halves
        {"", "ab" + face + "cd", "ab" + face + "c"},
        {"ab" + face, "xyz", "ab" + face + "x"},
        {"abcdefg", "", "abcdef"},  // set longer from code: deleting still works
        {"a", "👍🏽", "a👍🏽"},         // a skin tone goes in with its hand
        {"ab", "👍🏽", "ab"},           // or neither goes in
        {"a", "🇨🇳🇺🇸", "a🇨🇳"},       // a flag is both its letters
        {"", "👨‍👩‍👧x", ""},            // the family is one character of eight units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + "|" + c.typed);
        auto tv = textView();
        auto input = std::make_shared<LimitedInput>(5, TextLimit::Refusal::Quiet);
        tv->setDelegate(input);
        // Text set from code is not held to the limit, which is how the seven-unit case starts out
        // above five.
        tv->setText(c.before);
        Automation::tap(tv);
        // An empty typed string stands for one press of backspace.
        if (c.typed.empty()) Automation::backspace(1);
        else Automation::type(c.typed);
        EXPECT_EQ(tv->text(), c.after);
        EXPECT_TRUE(tv->isFirstResponder());
        tv->removeFromSuperview();
    }
    EXPECT_TRUE(toasts.empty());
}

TEST_F(FormInputTest, ToastVariantSaysSoAndDropsTheKeyboard) {
    auto tv = textView();
    auto input = std::make_shared<LimitedInput>(500, TextLimit::Refusal::ToastAndDropKeyboard);
    tv->setDelegate(input);
    tv->setText(std::string(490, 'a'));
    Automation::tap(tv);
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    // 490 + 10 reaches the limit without passing it, so no toast is due. After ten deletions the
    // paste of 20 would make 510: its first ten characters go in and one toast reports the rest.
    Automation::type("0123456789");  // exactly 500
    EXPECT_TRUE(toasts.empty());
    Automation::backspace(10);
    Automation::type("0123456789ABCDEFGHIJ");  // a paste of 20 into 490
    EXPECT_EQ(tv->text(), std::string(490, 'a') + "0123456789");
    EXPECT_EQ(toasts, (std::vector<std::string>{"亲，字数超过啦~"}));
    EXPECT_FALSE(tv->isFirstResponder());
    advance(0.5);
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(FormInputTest, CuttingLimitKeepsTheFirstUnitsAfterEachChange) {
    struct Case {
        std::string typed;
        std::string kept;
    };
    // The cut falls at 5 units but moves back to a whole character. "1234" and the face are six
    // units, and cutting at five would halve the pair, so four remain. "1" and the first flag are
    // 1 + 4 = 5 and stay, while the second flag goes.
    for (const Case& c : {Case{"1234", "1234"}, Case{"12345", "12345"}, Case{"123456", "12345"},
                          Case{"1234" + face, "1234"}, Case{"123" + face + "9", "123" + face},
                          Case{"12👍🏽", "12"}, Case{"1🇨🇳🇺🇸", "1🇨🇳"}}) {
        SCOPED_TRACE(c.typed);
        auto field = ui::TextField::create({20, 120, 335, 40});
        screen->view()->addSubview(field);
        // Installed ahead of the screen's own action, which must already see the shortened text
        // when it runs.
        TextLimit::install(*field, 5);
        std::vector<std::string> seen;  // what the screen's own action sees
        field->addAction(ui::EditingChanged,
                         [&](ui::Control& f) { seen.push_back(static_cast<ui::TextField&>(f).text()); });
        Automation::tap(field);
        Automation::type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // One typed string gives one change event, and the cut itself must not raise a second. The
        // assertion also keeps back() from being called on an empty list.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen.back(), c.kept);
        field->removeFromSuperview();
    }
}

TEST_F(FormInputTest, PlaceholderShowsExactlyWhileTheTextIsEmpty) {
    auto tv = textView();
    auto input = std::make_shared<LimitedInput>(150, TextLimit::Refusal::Quiet);
    tv->setDelegate(input);
    input->placeholder = PlaceholderLabel::create(tv, "向Ta请教...");
    EXPECT_EQ(input->placeholder->frame(), (ui::Rect{3, 0, 335, 30}));
    EXPECT_TRUE(Automation::isTextShown("向Ta请教..."));
    Automation::tap(tv);
    Automation::type("ab");
    EXPECT_FALSE(Automation::isTextShown("向Ta请教..."));
    // With the caret at the start, the deletion happens at position 0 while "ab" remains. The
    // placeholder has to follow the whole text, not the place or size of the last change.
    tv->setSelectedRange({0, 0});
    Automation::type("x");
    Automation::backspace(1);  // the first of several
    EXPECT_FALSE(Automation::isTextShown("向Ta请教..."));
    tv->setSelectedRange({2, 0});
    Automation::backspace(2);
    EXPECT_EQ(tv->text(), "");
    EXPECT_TRUE(Automation::isTextShown("向Ta请教..."));
    tv->setText("从代码来的");
    // The test updates the label itself after setting text from code, so nothing here depends on
    // the delegate hearing of that change.
    input->placeholder->update();
    EXPECT_FALSE(Automation::isTextShown("向Ta请教..."));
}

TEST_F(FormInputTest, CaptionedRowWithATapFieldThatNeverTakesTheKeyboard) {
    int opened = 0;
    CaptionedRow::Options o;
    o.placeholder = "请选择银行";
    // Giving a tap handler is what turns the row's field into one that opens something instead of
    // taking the keyboard; the card row below has none and stays an ordinary field.
    o.tap = [&] { ++opened; };
    auto bank = CaptionedRow::create({20, 98, 335, 40}, "选择银行", o);
    auto card = CaptionedRow::create({20, 148, 335, 40}, "银行卡号");
    screen->view()->addSubview(bank);
    screen->view()->addSubview(card);
    EXPECT_EQ(bank->caption()->frame(), (ui::Rect{5, 0, 70, 40}));
    // The caption ends at 5 + 70 = 75 and the field starts 5 further on. It ends at 330, leaving 5
    // of the row's 335 points.
    EXPECT_EQ(card->field()->frame(), (ui::Rect{80, 0, 250, 40}));  // W − 125 on the 375 phone
    EXPECT_TRUE(Automation::isTextShown("选择银行"));

    Automation::tap(bank->field());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(bank->field()->isFirstResponder());
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    // Nothing has the focus after the tap, so this letter must not reach the field.
    Automation::type("x");
    EXPECT_EQ(bank->field()->text(), "");
    bank->field()->setText("招商银行");  // the chosen entry goes in from code
    Automation::tap(bank->field());
    EXPECT_EQ(opened, 2);

    Automation::tap(card->field());
    EXPECT_TRUE(card->field()->isFirstResponder());
    Automation::type("6222");
    EXPECT_EQ(card->field()->text(), "6222");
}
