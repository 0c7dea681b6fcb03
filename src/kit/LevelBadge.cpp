/*
 * Builds a badge from a background picture, an icon and a centred name label, and keeps the style
 * because setLevel() reads it later. The label has no text until setLevel() gives it some.
 */
#include "kit/LevelBadge.h"

#include "kit/Kit.h"

std::shared_ptr<LevelBadge> LevelBadge::create(ui::Rect frame, const Style& style) {
    auto badge = std::make_shared<LevelBadge>(frame);
    badge->style_ = style;
    badge->setImageNamed("zrv_user_vbg");
    badge->addSubview(Kit::imageView(style.icon, "zrv_user_v"));
    badge->name_ = Kit::label(style.name, style.fontSize, style.colour);
    badge->name_->setTextAlignment(ui::TextAlignment::Center);
    badge->addSubview(badge->name_);
    return badge;
}

void LevelBadge::setLevel(int level) {
    // Level 7 is shown with the previous name, or with none when otherLevelEmpties is set; level 0
    // keeps the text and only hides.
    setHidden(level == 0);
    if (auto name = levelName(level)) name_->setText(*name);
    else if (level != 0 && style_.otherLevelEmpties) name_->setText("");
}

std::optional<std::string> LevelBadge::levelName(int level) {
    static const char* names[] = {"青铜", "白银", "黄金", "白金", "钻石"};
    if (level < 1 || level > 5) return std::nullopt;
    return names[level - 1];
}

std::array<std::string, 4> LevelBadge::medalImages(int payLevel, int signLevel, int commentLevel, int answerLevel) {
    // Each level is put in as it is, so 0 gives "hao_0".
    return {"hao_" + std::to_string(payLevel), "qian_" + std::to_string(signLevel),
            "ping_" + std::to_string(commentLevel), "zhu_" + std::to_string(answerLevel)};
}
