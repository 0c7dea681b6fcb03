#include <gtest/gtest.h>

#include "DemoRun.h"

// The headless walk through the customer service against the demo server runs to its end: the
// centre from a game signed out and dismissed, a FAQ, human service signed out with its pop-ups,
// links and the copied e-mail, then the second demo account's feedback, scoring both ways and the
// VIP upgrade.
TEST(ServiceScriptTest, WalksTheCentreHumanServiceAndTheUpgrade) {
    DemoRun demo;
    EXPECT_EQ(demo.run("service.txt"), 0);
    for (const char* shot : {"01-centre.png", "03-human-signed-out.png", "06-feedback.png", "09-score-panel.png",
                             "10-questionnaire.png", "12-vip-form.png", "13-vip.png"}) {
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
    }
}
