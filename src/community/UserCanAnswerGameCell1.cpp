/*
 * Gives the grid its own tile type, with layout and filling inherited unchanged.
 */
#include "community/UserCanAnswerGameCell1.h"

UserCanAnswerGameCell1::UserCanAnswerGameCell1(ui::Rect frame) : UserCanAnswerGameCell(frame) {}
