/*
 * Types into text fields and a text view through Automation and checks what the delegate is
 * offered, what it can refuse and what the user then sees. A key press first goes to the delegate
 * as a range and a replacement; the text and the change events follow only if the delegate agrees.
 * Focus comes first, since typing without a first responder has no effect. Ranges and limits count
 * UTF-16 units although the strings hold UTF-8.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

using namespace ui;

namespace {

// It is also four bytes of UTF-8, so a mix-up of bytes, units and characters shows in the numbers.
const std::string kFace = "\xF0\x9F\x98\x80";  // one emoji: two UTF-16 units

// Records every offered change; refuses what would pass `limit` units, like the screens' fields.
struct Limiter : TextFieldDelegate {
    bool allowBegin = true;
    int begins = 0, vetoes = 0, returns = 0;
    std::size_t limit = 100;
    std::vector<std::pair<TextRange, std::string>> offered;
    bool textFieldShouldBeginEditing(TextField&) override {
        if (!allowBegin) ++vetoes;
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField&) override { ++begins; }
    bool shouldChangeCharacters(TextField& tf, TextRange r, const std::string& s) override {
        // Recorded before the decision, so refused changes are in the list as well.
        offered.push_back({r, s});
        // The length after the change: present text, less what is replaced, plus what comes in.
        // With "ab" and a limit of 3 an emoji gives 2 - 0 + 2 = 4 and is refused, while "d" gives
        // 3 and passes.
        return Utf16::length(tf.text()) - r.length + Utf16::length(s) <= limit;
    }
    bool textFieldShouldReturn(TextField&) override {
        ++returns;
        return true;
    }
};

}  // namespace

class TextFieldTest : public UiFixture {
protected:
    std::shared_ptr<TextField> field(std::shared_ptr<Limiter> d) {
        auto tf = TextField::create({20, 200, 300, 40});
        tf->setPlaceholder("请输入用户名");
        tf->setDelegate(d);
        window->addSubview(tf);
        return tf;
    }
};

TEST_F(TextFieldTest, AVetoKeepsTheKeyboardDownAndTheFieldActsAsAButton) {
    auto d = std::make_shared<Limiter>();
    d->allowBegin = false;
    auto tf = field(d);
    // The tap goes to the placeholder's text, and must still reach the field that shows it.
    Automation::tap(Automation::first(Automation::findByText("请输入用户名")));
    EXPECT_EQ(d->vetoes, 1);
    EXPECT_FALSE(tf->isFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // With no field in focus there is nowhere for the key to go, and type reports that.
    EXPECT_FALSE(Automation::type("x"));
    d->allowBegin = true;
    Automation::tap(tf);
    EXPECT_TRUE(tf->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_EQ(d->begins, 1);
}

TEST_F(TextFieldTest, RangesCountUtf16UnitsAndBackspaceTakesAWholePair) {
    auto d = std::make_shared<Limiter>();
    auto tf = field(d);
    int changes = 0;
    tf->addAction(EditingChanged, [&](Control&) { ++changes; });
    Automation::tap(tf);
    Automation::type("ab");
    Automation::type(kFace);
    EXPECT_EQ(tf->text(), "ab" + kFace);
    EXPECT_EQ(d->offered.back().first, (TextRange{2, 0}));
    Automation::type("c");
    EXPECT_EQ(d->offered.back().first, (TextRange{4, 0}));  // the emoji counted two
    Automation::backspace();
    Automation::backspace();
    EXPECT_EQ(d->offered.back().first, (TextRange{2, 2}));  // the whole pair at once
    EXPECT_EQ(tf->text(), "ab");
    // Typing "ab" arrives as one change. With the emoji, the "c" and two backspaces that makes
    // five.
    EXPECT_EQ(changes, 5);
    // At three units an emoji no longer fits; a plain letter does.
    d->limit = 3;
    Automation::type(kFace);
    EXPECT_EQ(tf->text(), "ab");
    Automation::type("d");
    EXPECT_EQ(tf->text(), "abd");
    // The refused emoji raised no change event; only the "d" did.
    EXPECT_EQ(changes, 6);
    Automation::pressReturn();
    EXPECT_EQ(d->returns, 1);
}

TEST_F(TextFieldTest, SecureEntrySwitchesAtRunTimeAndTextFromCodeIsQuiet) {
    auto d = std::make_shared<Limiter>();
    auto tf = field(d);
    int changes = 0;
    tf->addAction(EditingChanged, [&](Control&) { ++changes; });
    tf->setText("密码" + kFace);
    // The event stands for edits by the user, so text set from code does not raise it.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Automation::isTextShown("密码" + kFace));
    tf->setSecureTextEntry(true);
    // Three bullets for three characters, although the emoji makes the text four units long.
    EXPECT_TRUE(Automation::isTextShown("•••"));
    EXPECT_FALSE(Automation::isTextShown("密码" + kFace));
    tf->setSecureTextEntry(false);
    EXPECT_TRUE(Automation::isTextShown("密码" + kFace));
    tf->setText("");
    // The placeholder comes back as soon as the text is empty.
    EXPECT_TRUE(Automation::isTextShown("请输入用户名"));
    tf->setEnabled(false);
    Automation::tap(tf);
    EXPECT_FALSE(tf->isFirstResponder());
}

TEST_F(TextFieldTest, TextViewOffersChangesAndReportsThem) {
    struct Counter : TextViewDelegate {
        std::vector<TextRange> ranges;
        int changes = 0;
        bool shouldChangeText(TextView& tv, TextRange r, const std::string& s) override {
            ranges.push_back(r);
            // The comment reply limit: refuse past 5 units.
            return Utf16::length(tv.text()) - r.length + Utf16::length(s) <= 5;
        }
        void textViewDidChange(TextView&) override { ++changes; }
    };
    auto d = std::make_shared<Counter>();
    auto tv = TextView::create({20, 300, 300, 30});
    tv->setDelegate(d);
    window->addSubview(tv);
    Automation::tap(tv);
    ASSERT_TRUE(tv->isFirstResponder());
    Automation::type("好" + kFace);
    // In a text view return inserts a line break, offered to the delegate like other text: 3 units
    // become 4.
    Automation::pressReturn();
    EXPECT_EQ(tv->text(), "好" + kFace + "\n");
    Automation::type(kFace + kFace);  // would be 8
    EXPECT_EQ(tv->text(), "好" + kFace + "\n");
    EXPECT_EQ(d->changes, 2);
    // The refused insertion was offered at the end of the 4 units already there.
    EXPECT_EQ(d->ranges.back(), (TextRange{4, 0}));
    double one = tv->sizeThatFits({300, 1000}).height;
    // This is far more than 5 units, yet the view grows: text set from code is not held to the
    // delegate's limit.
    tv->setText("很长的文字很长的文字很长的文字很长的文字很长的文字很长的文字很长的文字很长的文字很长的文字很长的文字");
    EXPECT_GT(tv->sizeThatFits({300, 1000}).height, one);
}
