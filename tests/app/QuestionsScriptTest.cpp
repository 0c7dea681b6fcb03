#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the Q&A centre, the grid of games, a board, asking, the detail and
// answering against the demo server runs to its end and leaves its pictures.
TEST(QuestionsScriptTest, WalksCentreBoardDetailAndQuestions) {
    DemoRun demo;
    EXPECT_EQ(demo.run("questions.txt"), 0);
    for (const char* shot : {"01-centre.png", "02-grid.png", "03-board.png", "04-ask.png", "05-detail.png",
                             "06-answered.png", "07-my-questions.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
