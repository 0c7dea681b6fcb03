#pragma once
// A 1 s ticker for the rows of one list that count server time down (`rest_time`, `count_down`).
// The host makes one per list, starts it with its screen and stops it when the screen goes; each
// list reply resets it. Elapsed time is read from the loop's clock, so time spent in the background
// counts.
//
// Each reset opens an epoch: rows bound before it stay silent until bound again. Expiry fires once
// per record and epoch, on the first tick after its time ran out (also when its row went out of
// view meanwhile); a record that came with no time left only shows so (no reload a second).
//
//     ticker_ = CountdownTicker::create();  ticker_->start();
//     // on each list reply:  ticker_->reset(); table->reloadData();
//     // binding a cell:
//     ticker_->bind(cell, record.gid, record.count_down,
//                   [weakCell](int left) { ... left > 0 ? CountdownTicker::secondsOrMinutes(left) : hide ... },
//                   [weakScreen] { ... reload ... });
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/MainLoop.h"

class CountdownTicker : public std::enable_shared_from_this<CountdownTicker> {
public:
    using Show = std::function<void(int secondsLeft)>;  // at binding and on each tick; 0 or less: run out
    using Expired = std::function<void()>;

    static std::shared_ptr<CountdownTicker> create();
    ~CountdownTicker();

    void start();  // nothing when running
    void stop();
    void reset();         // elapsed back to 0, a new epoch; the ticks follow the reset
    int elapsed() const;  // whole seconds since the last reset
    int epoch() const { return epoch_; }
    bool isRunning() const { return timer_ != 0; }

    // Binds a row (held weakly; a reused row's earlier binding goes) to a record `key` with
    // `seconds` left as of the last reset.
    void bind(const std::shared_ptr<void>& row, const std::string& key, int seconds, Show show, Expired expired = {});
    void unbind(const std::shared_ptr<void>& row);

    // "还剩%d天" from two days on, else "%02d:%02d:%02d".
    static std::string daysOrClock(int seconds);
    // "（还剩%d秒）" under a minute, else "（还剩%d:%d）" unpadded.
    static std::string secondsOrMinutes(int seconds);

private:
    CountdownTicker() = default;
    void tick();
    struct Binding {
        std::weak_ptr<void> row;
        const void* rowId = nullptr;
        int seconds = 0;
        int epoch = 0;
        Show show;
    };
    struct Record {
        int seconds = 0;
        Expired expired;
    };
    std::vector<Binding> rows_;
    std::map<std::string, Record> records_;  // records bound in this epoch
    std::set<std::string> ranOut_;           // records that ran out (or came so) in this epoch
    double resetAt_ = 0;
    int epoch_ = 0;
    foundation::MainLoop::TimerId timer_ = 0;
};
