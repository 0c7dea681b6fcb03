#pragma once
// Streaming downloads into a file: libcurl on a worker of their own, so a package never holds back
// the request road. GET appending to the file from a given offset with `Range: bytes=L-`, http and
// https only (redirects too), no content encoding asked, no overall time-out but an abort when the
// transfer stalls. Every event is delivered on the main loop; a cancelled transfer's events are dropped.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace http {

struct DownloadResponse {
    int status = 0;
    long long contentLength = -1;   // -1 when the reply gave none
    std::string contentRange;       // the header's value, empty when absent
    long long fileLength = 0;       // the file's length when the reply came, before any byte of it
};

class Downloader {
public:
    using Id = std::uint64_t;
    struct Events {
        // Before any byte of the reply is written.
        std::function<void(const DownloadResponse&)> response;
        // Bytes were written; at most one waits on the loop per transfer, so read the file's length.
        std::function<void()> progress;
        // The end: an empty text when every byte arrived and was written, else what went wrong.
        std::function<void(const std::string& error)> end;
    };

    static Downloader& shared();

    // Appends to `file` from its length `from` on. Only a 200 or a 206 starting at 0 is taken from
    // byte 0, and only a 206 whose Content-Range starts at `from` after that; anything else ends the
    // transfer with an error before a byte is written.
    Id start(const std::string& url, const std::filesystem::path& file, long long from, Events events);
    // Stops the transfer; none of its events are called after this.
    void cancel(Id id);
    // Whether unfinished transfers count as the main loop's work in flight, so that runUntilIdle()
    // waits for them (yes, unless a script looks at a download while it runs).
    void setTransfersHoldTheLoop(bool hold);
    // How far the furthest running transfer of known length has come (0 to 1), or -1 for none.
    double furthestRunningFraction() const;

    // Transfers at once (4 unless set); further ones wait. Stall limit: less than 1 byte/s for this long.
    void setMaxConcurrent(int n);
    void setStallSeconds(long seconds);

    ~Downloader();

private:
    Downloader();
    struct Impl;
    Impl* impl_;
};

// Whether a reply with this status and Content-Range may be appended to a file of length `from`.
bool acceptableDownloadReply(int status, const std::string& contentRange, long long from);
// Whether a transfer's end error says the server's reply was not taken (a status such as 404, or a
// range that does not continue the file), as opposed to a transfer cut or never connected.
bool isRefusedDownloadReply(const std::string& error);

}  // namespace http
