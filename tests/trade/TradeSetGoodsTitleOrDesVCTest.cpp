// The listing text editor: its three kinds (title, hint, maximum with a pair at the cut, minimum and
// its toast), the text it opens with, the keyboard and the avoidance, and back handing nothing.
#include "SellFixture.h"
#include "platform/ui/Utf16.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"

namespace {

class TradeSetGoodsTitleOrDesVCTest : public SellFixture {
protected:
    std::shared_ptr<TradeSetGoodsTitleOrDesVC> open(int type, const std::string& content = "") {
        auto vc = std::make_shared<TradeSetGoodsTitleOrDesVC>();
        vc->setType(type);
        vc->setContent(content);
        saved.reset();
        vc->setSaveClick([this](const std::string& t) { saved = t; });
        return push(vc);
    }
    void save() {
        throttle();
        tapId("TradeSetGoodsTitleOrDesVC.save", 1);
    }
    static std::string repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    std::optional<std::string> saved;
};

TEST_F(TradeSetGoodsTitleOrDesVCTest, TheKindsWithTheirLimits) {
    struct Case {
        int type;
        const char* title;
        const char* hint;
        int maximum;
        int minimum;
        const char* tooShort;
    };
    const Case cases[] = {
        {1, "标题", "说说账号亮点，6-20字", 20, 6, "标题不少于6个字"},
        {2, "描述", "可以按照角色等级，装备，道具等，10到100字以内，填写描述，可以更快速的完成交易喔！", 100, 10,
         "商品描述不少于10个字"},
        {3, "二级密码", "若有二级密码必须填写。填写规范：仓库密码 123456。该密码仅审核人员及最终买家可见", 100, 4,
         "二级密码不少于4位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto vc = open(c.type);
        EXPECT_EQ(vc->title(), c.title);
        EXPECT_TRUE(h.shows(c.hint));
        EXPECT_TRUE(h.shows("保存"));
        EXPECT_EQ(vc->limitNum, static_cast<std::size_t>(c.maximum));
        // The keyboard comes at once.
        EXPECT_TRUE(vc->contentText->isFirstResponder());

        // A character outside the basic plane at the cut is left out whole.
        ui::Automation::type(repeat("好", c.maximum - 1) + "😀");
        settle(0.3);
        EXPECT_EQ(vc->contentText->text(), repeat("好", c.maximum - 1));
        EXPECT_TRUE(vc->placeLab->isHidden());
        ui::Automation::type("多出来的字");
        settle(0.3);
        EXPECT_EQ(ui::Utf16::length(vc->contentText->text()), static_cast<std::size_t>(c.maximum));

        // One short of the minimum is refused and the editor stays; the minimum saves.
        vc->contentText->setText(repeat("a", c.minimum - 1));
        save();
        EXPECT_EQ(lastToast(), c.tooShort);
        EXPECT_FALSE(saved);
        EXPECT_EQ(nav()->topViewController(), vc);
        vc->contentText->setText(repeat("a", c.minimum));
        save();
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, repeat("a", c.minimum));
        EXPECT_NE(nav()->topViewController(), vc);
    }
}

TEST_F(TradeSetGoodsTitleOrDesVCTest, OpensWithTheTextAndBackHandsNothing) {
    auto vc = open(2, "原来的描述文字");
    EXPECT_EQ(vc->contentText->text(), "原来的描述文字");
    EXPECT_TRUE(vc->placeLab->isHidden());
    // Emptying it brings the hint back.
    ui::Automation::backspace(7);
    settle(0.3);
    EXPECT_EQ(vc->contentText->text(), "");
    EXPECT_FALSE(vc->placeLab->isHidden());
    // An empty description is refused.
    save();
    EXPECT_EQ(lastToast(), "商品描述不少于10个字");
    nav()->pop(false);
    settle();
    EXPECT_FALSE(saved);

    // A pasted 150 characters keep their first 100.
    vc = open(2);
    ui::Automation::type(repeat("字", 150));
    settle(0.3);
    EXPECT_EQ(vc->contentText->text(), repeat("字", 100));
}

}  // namespace
