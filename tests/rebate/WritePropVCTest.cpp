// The prop page: its tips and hint, the keyboard at once, the 100-unit cut, and what "确定" and back
// hand to the opener.
#include "BTFormFixture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "rebate/WritePropVC.h"

namespace {

// Opens the prop page with a starting text, edits it through the simulated keyboard and leaves by
// the save button or by back. The save callback appends to a list owned by the test, so the list
// shows both what was handed over and how many times.
class WritePropVCTest : public BTFormFixture {
protected:
    // The callback keeps the bare pointer, so the list must outlive any save on the page; callers
    // declare it first.
    std::shared_ptr<WritePropVC> open(const std::string& content, std::vector<std::string>* saved) {
        auto vc = std::make_shared<WritePropVC>();
        vc->setContent(content);
        vc->setSaveClick([saved](const std::string& t) { saved->push_back(t); });
        return push(vc);
    }
    static std::string text() { return BTFormFixture::byIdAs<ui::TextView>("WritePropVC.text")->text(); }
};

TEST_F(WritePropVCTest, ShowsTipsHintAndTakesTheKeyboard) {
    std::vector<std::string> saved;
    auto vc = open("", &saved);
    EXPECT_EQ(vc->title(), "道具奖励");
    for (const char* t : {"有道具奖励时，必须填写；", "道具奖励需要选择时，请填写您选择的奖励内容；",
                          "不填、错填、瞎填，均会导致返利发放失败！", "1", "2", "3", "确定"})
        EXPECT_TRUE(h.shows(t)) << t;
    EXPECT_TRUE(h.shows("有则必填，不填则视为放弃该奖励"));
    EXPECT_TRUE(vc->textView->isFirstResponder());
    snap("writeprop");
    // Typing works without a tap because the text view already has the focus. One character hides
    // the hint, and erasing it brings the hint back.
    ui::Automation::type("金");
    EXPECT_FALSE(h.shows("有则必填，不填则视为放弃该奖励"));
    ui::Automation::backspace(1);
    EXPECT_TRUE(h.shows("有则必填，不填则视为放弃该奖励"));
}

TEST_F(WritePropVCTest, SaveHandsTheTextOverAndBackKeepsIt) {
    struct Case {
        std::string start;
        std::string typed;
        int erase;
        bool save;
        std::vector<std::string> expect;
    };
    // Twenty characters over the limit, so the saved text must be exactly the first 100.
    const std::string long120(120, 'x');
    const std::vector<Case> cases{
        {"", "屠龙刀", 0, true, {"屠龙刀"}},
        {"旧的", "", 0, false, {}},
        {"旧的", "", 2, true, {""}},       // emptied on the page: the form takes the empty text
        {"", long120, 0, true, {std::string(100, 'x')}},
        {"", "🐉&=%", 0, true, {"🐉&=%"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start + "|" + c.typed);
        std::vector<std::string> saved;
        auto vc = open(c.start, &saved);
        EXPECT_EQ(text(), c.start);
        EXPECT_EQ(h.shows("有则必填，不填则视为放弃该奖励"), c.start.empty());
        // Erasing comes before typing, so the count applies to the starting text: 2 empties "旧的".
        if (c.erase) ui::Automation::backspace(c.erase);
        if (!c.typed.empty()) ui::Automation::type(c.typed);
        if (c.save) {
            tapId("WritePropVC.save");
        } else {
            tapId("nav-back");
        }
        EXPECT_NE(top<WritePropVC>(), vc);
        // An empty list means the callback did not run, while a list holding one empty string
        // means an empty text was saved.
        EXPECT_EQ(saved, c.expect);
        throttle();
    }
}

}  // namespace
