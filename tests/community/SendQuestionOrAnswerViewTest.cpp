// The question and answer input bar as its openers use it: over the navigation container's view,
// texts set, a word limit of 100, the text view focused.
#include "community/SendQuestionOrAnswerView.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/KitViewsFixture.h"

using ui::Automation;

// Opens the input bar over the fixture's host view, types and taps through Automation, and checks
// what text was kept, what reached the submit callback and whether the bar left the screen. Each
// opening adds a new bar, focuses its text view and waits for the keyboard, because the panel is
// placed by the keyboard's frame. Submitted texts collect in a list that the fixture keeps across
// openings, so a test that opens several bars has to clear it itself.
class SendQuestionOrAnswerViewTest : public KitViewsFixture {
protected:
    std::shared_ptr<SendQuestionOrAnswerView> open(int limit = 100) {
        ownBar.engage();
        auto v = SendQuestionOrAnswerView::create(host()->bounds());
        host()->addSubview(v);
        v->wordLimit = limit;
        v->replyText->becomeFirstResponder();
        // The callback captures the fixture and not the view. A captured shared pointer to the
        // view would make it own itself, and the checks that it is released after closing would
        // fail.
        v->submitText = [this](const std::string& text) { sent.push_back(text); };
        advance(0.3);
        return v;
    }
    static std::string repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    KeyboardAvoidanceOff ownBar;
    std::vector<std::string> sent;
};

TEST_F(SendQuestionOrAnswerViewTest, DefaultsAndThePanelOnTheKeyboard) {
    auto v = open();
    EXPECT_TRUE(Automation::isTextShown("向Ta请教..."));  // the title and the placeholder
    EXPECT_EQ(v->tipLab->text(), "向Ta请教...");
    EXPECT_FALSE(v->placeLab->isHidden());
    EXPECT_TRUE(Automation::isTextShown("提交"));
    const double W = ui::Screen::width();
    auto panel = Automation::findByIdentifier("SendQuestionOrAnswerView.panel").at(0);
    const double top = ui::Keyboard::shared().shownFrame().minY();
    // The panel is 140 high and its bottom edge meets the top of the keyboard.
    EXPECT_EQ(onScreen(*panel), (ui::Rect{0, top - 140, W, 140}));

    // The keyboard goes some other way: the panel hides, the dim backdrop stays and takes taps.
    v->replyText->resignFirstResponder();
    advance(0.3);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(Automation::findByIdentifier("KeyboardBar.mask").empty());
    Automation::tapAt({187, 300});
    // The tap must end at the backdrop and not reach the view under it.
    EXPECT_EQ(belowTaps, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(SendQuestionOrAnswerViewTest, TypingIsCutAtTheLimitWithoutSplittingAPair) {
    const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
    struct Case {
        const char* what;
        int limit;
        std::string typed;
        std::string kept;
    };
    // The limit counts UTF-16 units. 99 letters and a pair make 101, so the whole pair is dropped
    // and 99 units stay; 98 and a pair make exactly 100, so only the "b" goes. A limit of 0 keeps
    // nothing, it does not mean unlimited.
    const Case cases[] = {
        {"150 pasted", 100, repeat("问", 150), repeat("问", 100)},
        {"exactly the limit", 100, repeat("a", 100), repeat("a", 100)},
        {"a pair across the limit", 100, repeat("a", 99) + smile, repeat("a", 99)},
        {"a pair ending at the limit", 100, repeat("a", 98) + smile + "b", repeat("a", 98) + smile},
        {"no limit set", 0, "字", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto v = open(c.limit);
        Automation::type(c.typed);
        EXPECT_EQ(v->replyText->text(), c.kept);
        // The placeholder follows the text that was kept, not what was typed: with limit 0 it
        // stays visible after a key press.
        EXPECT_EQ(v->placeLab->isHidden(), !c.kept.empty());
        // Taken off the host so that the next case does not open its bar on top of this one.
        v->removeFromSuperview();
    }
}

TEST_F(SendQuestionOrAnswerViewTest, PlaceholderComesBackWhenTheTextIsDeleted) {
    auto v = open();
    Automation::type("好玩");
    EXPECT_TRUE(v->placeLab->isHidden());
    Automation::backspace(1);
    // One character is left after the first deletion, so the placeholder must still be hidden.
    EXPECT_TRUE(v->placeLab->isHidden());
    Automation::backspace(1);
    EXPECT_FALSE(v->placeLab->isHidden());
}

TEST_F(SendQuestionOrAnswerViewTest, SubmittingPerText) {
    struct Case {
        const char* typed;
        bool sends;
    };
    // Only the empty text is refused; a single space counts as text and is sent untrimmed.
    for (Case c : {Case{"", false}, Case{" ", true}, Case{"这个游戏好玩吗", true}}) {
        SCOPED_TRACE(c.typed);
        sent.clear();
        auto v = open();
        std::weak_ptr<SendQuestionOrAnswerView> weak = v;
        Automation::type(c.typed);
        ASSERT_TRUE(Automation::tapText("提交"));
        if (!c.sends) {
            EXPECT_TRUE(Automation::isTextShown(SendQuestionOrAnswerView::emptyToast));
            EXPECT_TRUE(sent.empty());
            advance(0.3);
            EXPECT_NE(v->superview(), nullptr);  // the bar stays for another try
            EXPECT_TRUE(ui::Keyboard::shared().isVisible());
            v->removeFromSuperview();
            advance(3);
            continue;
        }
        EXPECT_EQ(sent, std::vector<std::string>{c.typed});
        // 0.1 s falls inside the 0.2 s closing, while the further 0.15 s makes 0.25 s and falls
        // after it.
        advance(0.1);
        EXPECT_NE(v->superview(), nullptr);  // the keyboard goes down over 0.2 s first
        advance(0.15);
        EXPECT_EQ(v->superview(), nullptr);
        EXPECT_FALSE(ui::Keyboard::shared().isVisible());
        // This is the test's last strong reference, so the weak pointer can expire only if the
        // host and the callbacks have let go as well.
        v.reset();
        EXPECT_TRUE(weak.expired());  // no observer keeps it alive
        advance(2.1);
    }
}

TEST_F(SendQuestionOrAnswerViewTest, BackdropTapClosesWithoutSending) {
    auto v = open();
    std::weak_ptr<SendQuestionOrAnswerView> weak = v;
    Automation::type("写了一半");
    Automation::tapAt({187, 200});
    // Just longer than the 0.2 s in which the keyboard goes down.
    advance(0.25);
    EXPECT_EQ(v->superview(), nullptr);
    EXPECT_FALSE(ui::Keyboard::shared().isVisible());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(belowTaps, 0);
    v.reset();
    EXPECT_TRUE(weak.expired());
}
