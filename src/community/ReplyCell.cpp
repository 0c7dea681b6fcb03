/*
 * Turns a reply into typed parts, joins them into one text with link ranges, and shows that in a
 * single label. Drawing and tapping use the same Line, so the coloured names and the tappable
 * names cover the same units. A tap on a link goes out through nameClick with its part type, and a
 * tap elsewhere on the label through lineClick.
 */
#include "community/ReplyCell.h"

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Utf16.h"

std::vector<ReplyCell::Part> ReplyCell::parts(const CommentModel& reply) {
    // The exact value "reply" marks the see-all line, whose tappable text is in user_nickname.
    // This test must come before the next one, which would show "reply" as the name of a user.
    if (reply.tonickname == "reply") return {{reply.user_nickname, SeeAll}, {reply.content, Plain}};
    if (!reply.tonickname.empty()) {
        return {{reply.user_nickname, Replier},
                {"回复", Plain},
                {reply.tonickname, RepliedTo},
                {"：", Plain},
                {reply.content, Plain}};
    }
    // Here the colon belongs to the replier's part, so it is coloured and tappable with the name.
    return {{reply.user_nickname + "：", Replier}, {reply.content, Plain}};
}

ReplyCell::Line ReplyCell::line(const CommentModel& reply) {
    Line out;
    std::size_t at = 0;
    for (const auto& p : parts(reply)) {
        const std::size_t n = ui::Utf16::length(p.text);
        // Positions count UTF-16 units, not bytes. For Ann answering Bob, "Ann回复Bob：hi" gives the
        // links {0,3} for Ann and {5,3} for Bob. An empty name gets no link.
        if (p.type != Plain && n > 0) out.links.push_back({{at, n}, p.type});
        out.text += p.text;
        at += n;
    }
    return out;
}

ReplyCell::ReplyCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    commentLabel = ui::LinkLabel::create({10, 0, ui::Screen::width() - 105, 0});
    commentLabel->setNumberOfLines(0);
    commentLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    commentLabel->setFont(ui::Font::system(13));
    commentLabel->setTextColor(ui::Color::fromHex(0x333333));
    commentLabel->setIdentifier("ReplyCell.line");
    contentView()->addSubview(commentLabel);
}

void ReplyCell::setCellData(std::shared_ptr<CommentModel> model, double labH) {
    model_ = std::move(model);
    // A null reply leaves the old text in place, but name taps then report nothing because model_
    // is empty.
    if (!model_) return;
    commentLabel->setFrame({10, 0, ui::Screen::width() - 105, labH});
    const Line l = line(*model_);
    ui::TextAttributes whole;
    whole.font = ui::Font::system(13);
    whole.color = ui::Color::fromHex(0x333333);
    ui::AttributedString text(l.text, whole);
    for (const auto& link : l.links) text.setColor(ui::Color::fromHex(0x306CA3), link.range.location, link.range.length);
    commentLabel->setAttributedText(text);
    commentLabel->setLinks(l.links);
    // The handlers read the row's current reply, so a reused row reports the reply it shows now.
    std::weak_ptr<ReplyCell> weak = std::static_pointer_cast<ReplyCell>(sharedView());
    commentLabel->setLinkTapped([weak](std::size_t i) {
        auto cell = weak.lock();
        if (!cell || i >= cell->commentLabel->links().size()) return;
        const std::int32_t type = cell->commentLabel->links()[i].type;
        // The type is copied now, while the cell and its reply are looked up when the posted task
        // runs, so a cell destroyed in between is skipped.
        foundation::MainLoop::main().post([weak, type] {
            auto c = weak.lock();
            if (c && c->nameClick && c->model_) c->nameClick(c->model_, type);
        });
    });
    commentLabel->setOutsideTapped([weak] {
        auto cell = weak.lock();
        if (cell && cell->lineClick) cell->lineClick();
    });
}
