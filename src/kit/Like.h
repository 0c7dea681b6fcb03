#pragma once
// Liking a comment (comment_like with its cid) or a reply (reply_like with its rid). A like is
// never withdrawn: it is sent only while the record's me_like is "0" (unless a screen sends anyway).
// The answer's like_shift changes the record, which the host keeps so a reused row shows it:
// 1 (counted now) raises like_count by one and sets me_like "1"; 0 (counted before) sets me_like
// "1" and keeps the count (some screens raise it all the same); any other value changes nothing.
// Refusals and failures change nothing; the screen reads the reply with ReplyCheck its own way.
#include <functional>
#include <memory>

#include "data/CommentModel.h"
#include "platform/foundation/Json.h"

class Like {
public:
    enum class Target { Comment, Reply };
    enum class Outcome { CountedNow, CountedBefore, OtherShift, Refused, Failed };
    struct Options {
        bool onlyWhileUnliked = true;  // false: sent whatever me_like holds
        bool raiseWhenCountedBefore = false;
    };
    using Done = std::function<void(Outcome outcome, const Json& reply)>;

    // Sends with the signed-in user's name and token; false (and nothing sent) for a liked record.
    // `done` runs after the record has changed; it is not run when nothing was sent.
    static bool send(const std::shared_ptr<CommentModel>& record, Target target, Done done, const Options& options);
    static bool send(const std::shared_ptr<CommentModel>& record, Target target, Done done) {
        return send(record, target, std::move(done), Options{});
    }

    // What an "ok" answer's like_shift does to the record.
    static Outcome apply(CommentModel& record, const Json& reply, const Options& options);
    static bool isLiked(const CommentModel& record) { return record.me_like == "1"; }
    // The like picture and count colour of a record.
    static const char* imageName(const CommentModel& record) {
        return isLiked(record) ? "zrv_home_zanColor" : "zrv_home_zan";
    }
    static std::uint32_t countColour(const CommentModel& record) { return isLiked(record) ? 0xFF982C : 0x999999; }
};
