#include "kit/Like.h"

#include <limits>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/ReplyCheck.h"
#include "net/ServerController.h"

bool Like::send(const std::shared_ptr<CommentModel>& record, Target target, Done done, const Options& options) {
    if (!record) return false;
    if (options.onlyWhileUnliked && record->me_like != "0") return false;
    std::optional<std::string> username, token;
    if (auto user = TempData::getuserdata()) {
        username = user->username;
        token = user->token;
    }
    // The record is held until the answer: the host may drop the row meanwhile, and the model it
    // keeps must still learn the like.
    auto onReply = [record, done, options](const Json& reply) {
        Outcome outcome = ReplyCheck::isOk(reply) ? apply(*record, reply, options) : Outcome::Refused;
        if (done) done(outcome, reply);
    };
    auto onFailure = [done](const NetError&) {
        if (done) done(Outcome::Failed, Json());
    };
    if (target == Target::Comment) ServerController::giveZan(username, token, record->cid, onReply, onFailure);
    else ServerController::giveReplyZan(username, token, record->rid, onReply, onFailure);
    return true;
}

Like::Outcome Like::apply(CommentModel& record, const Json& reply, const Options& options) {
    const Json& shift = foundation::member(foundation::member(reply, "data"), "like_shift");
    const std::int64_t n = foundation::toInt(shift);
    if (n != 0 && n != 1) return Outcome::OtherShift;
    if (n == 1 || options.raiseWhenCountedBefore) {
        // A count the server sends past the 64-bit range reads as the maximum and stays there.
        const std::int64_t count = foundation::toInt(Json(record.like_count));
        record.like_count = std::to_string(count < std::numeric_limits<std::int64_t>::max() ? count + 1 : count);
    }
    record.me_like = "1";
    return n == 1 ? Outcome::CountedNow : Outcome::CountedBefore;
}
