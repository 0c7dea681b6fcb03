/*
 * Runs a like from `Like::send` through a server reply and back into the comment record the caller
 * holds. A test prepares the server, sends, lets `idle()` bring the answer in, and then compares
 * the record, the reported outcome and, where it matters, the request that went out. The fixture
 * signs a user in beforehand, since the request carries that user's name and token. The tables
 * cover the shifts a server may answer and counts at the ends of the 64-bit range.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/CommentModel.h"
#include "data/DBKeyStore.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Like.h"
#include "support/AppHarness.h"

using test::AppHarness;

namespace {
// The shift is passed as Json so that a case can answer with the number 1 or the text "1"; both
// count as a new like.
Json answer(Json shift) { return Json{{"state", "ok"}, {"data", {{"like_shift", std::move(shift)}}}, {"msg", ""}}; }
}  // namespace

class LikeTest : public ::testing::Test {
protected:
    // The in-memory keychain goes in before the user is set, and TearDown clears the user before
    // it takes that keychain away, so both steps run with the same backend.
    void SetUp() override {
        DBKeyStore::setUseSecretService(false);
        GIKeychain::setBackend(std::make_shared<MemoryKeychain>());
        h.launchPastSplash();
        auto user = std::make_shared<UserModel>();
        user->username = "alice";
        user->token = "tok-alice";
        TempData::setuserdata(user);
    }
    void TearDown() override {
        TempData::setuserdata(nullptr);
        GIKeychain::setBackend(nullptr);
    }
    // `cid` and `rid` differ so that a request shows which id it carries: 41 for the comment, 77
    // for the reply.
    static std::shared_ptr<CommentModel> record(const std::string& meLike, const std::string& count) {
        auto r = std::make_shared<CommentModel>();
        r->cid = "41";
        r->rid = "77";
        r->me_like = meLike;
        r->like_count = count;
        return r;
    }
    AppHarness h;
};

TEST_F(LikeTest, AnswerChangesTheRecordTheHostKeeps) {
    struct Case {
        const char* meLike;
        Json reply;
        Like::Options options;
        bool sent;
        std::optional<Like::Outcome> outcome;
        const char* count;
        const char* meLikeAfter;
    };
    Like::Options plain, anyway, raising;
    anyway.onlyWhileUnliked = false;
    raising.raiseWhenCountedBefore = true;
    const Json refusal = {{"state", "error"}, {"data", "no_login"}, {"msg", "请先登录"}};
    // From a count of 7, shift 1 gives 8; shift 0 marks the record liked but leaves 7 unless
    // `raiseWhenCountedBefore` makes it 8. Shift 2 and a refusal leave both fields alone. An empty
    // `me_like` is not "0", so with the default options nothing is sent for it.
    const std::vector<Case> cases = {
        {"0", answer(1), plain, true, Like::Outcome::CountedNow, "8", "1"},
        {"0", answer("1"), plain, true, Like::Outcome::CountedNow, "8", "1"},
        {"0", answer(0), plain, true, Like::Outcome::CountedBefore, "7", "1"},
        {"0", answer(0), raising, true, Like::Outcome::CountedBefore, "8", "1"},
        {"0", answer(2), plain, true, Like::Outcome::OtherShift, "7", "0"},
        {"0", refusal, plain, true, Like::Outcome::Refused, "7", "0"},
        {"1", answer(1), plain, false, std::nullopt, "7", "1"},
        {"", answer(1), plain, false, std::nullopt, "7", ""},
        {"1", answer(0), anyway, true, Like::Outcome::CountedBefore, "7", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meLike) + " " + c.reply.dump());
        h.server().clearRequests();
        h.reply("comment_like", c.reply);
        auto r = record(c.meLike, "7");
        // Stays empty when the callback does not run, which is what the unsent cases expect.
        std::optional<Like::Outcome> outcome;
        bool sent = Like::send(r, Like::Target::Comment, [&](Like::Outcome o, const Json&) { outcome = o; }, c.options);
        h.idle();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(r->like_count, c.count);
        EXPECT_EQ(r->me_like, c.meLikeAfter);
        auto requests = h.requests("comment_like");
        ASSERT_EQ(requests.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(requests[0].value("cid"), "41");
            EXPECT_EQ(requests[0].value("username"), "alice");
            EXPECT_EQ(requests[0].value("token"), "tok-alice");
        }
    }
}

// A count past the 64-bit range reads as the largest one; a like holds it there instead of wrapping
// round to the smallest.
TEST_F(LikeTest, ARaisedCountStopsAtTheLargest) {
    struct Case {
        const char* count;
        Like::Options options;
        Json shift;
        const char* after;
    };
    Like::Options plain, raising;
    raising.raiseWhenCountedBefore = true;
    // The last row shows that the low end is not stuck: its text reads as -9223372036854775808,
    // and one like brings it to -9223372036854775807.
    const Case cases[] = {
        {"99999999999999999999", plain, 1, "9223372036854775807"},
        {"9223372036854775807", plain, 1, "9223372036854775807"},
        {"99999999999999999999", raising, 0, "9223372036854775807"},
        {"9223372036854775806", plain, 1, "9223372036854775807"},
        {"-99999999999999999999", plain, 1, "-9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        h.reply("comment_like", answer(c.shift));
        auto r = record("0", c.count);
        EXPECT_TRUE(Like::send(r, Like::Target::Comment, {}, c.options));
        h.idle();
        EXPECT_EQ(r->like_count, c.after);
        EXPECT_EQ(r->me_like, "1");
    }
}

TEST_F(LikeTest, ReplyLikeSendsTheReplyIdAndTheRowMayGoMeanwhile) {
    h.reply("reply_like", answer(1));
    auto r = record("0", "0");
    std::weak_ptr<CommentModel> watch = r;
    // Counted rather than flagged, so that a second run of the callback would show.
    int done = 0;
    Like::send(r, Like::Target::Reply, [&](Like::Outcome o, const Json&) {
        ++done;
        EXPECT_EQ(o, Like::Outcome::CountedNow);
    });
    auto kept = r;  // the host's list keeps the model; the row that asked is gone
    r.reset();
    h.idle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(kept->like_count, "1");
    EXPECT_EQ(Like::imageName(*kept), std::string("zrv_home_zanColor"));
    EXPECT_EQ(Like::countColour(*kept), 0xFF982Cu);
    auto requests = h.requests("reply_like");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("rid"), "77");
}

TEST_F(LikeTest, TransportFailureChangesNothing) {
    // A refusal is still an answer; a stopped server gives none. `Failed` has to be reported all
    // the same, with the record untouched.
    h.server().stop();
    auto r = record("0", "3");
    std::optional<Like::Outcome> outcome;
    Like::send(r, Like::Target::Comment, [&](Like::Outcome o, const Json&) { outcome = o; });
    h.idle();
    h.advance(60);
    EXPECT_EQ(outcome, Like::Outcome::Failed);
    EXPECT_EQ(r->like_count, "3");
    EXPECT_EQ(r->me_like, "0");
}
