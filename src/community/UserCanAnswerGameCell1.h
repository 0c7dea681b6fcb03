#pragma once
// A tile of the grid of games a user can answer for: the strip's tile at a third of the width.
#include "community/UserCanAnswerGameCell.h"

class UserCanAnswerGameCell1 : public UserCanAnswerGameCell {
public:
    static constexpr const char* kReuseIdentifier = "UserCanAnswerGameCell1";
    explicit UserCanAnswerGameCell1(ui::Rect frame = {});
};
