#pragma once
// HTTP on libcurl: one multi handle driven by a worker thread, and a reader thread for the requests
// whose replies are prepared before delivery (so neither the transfers nor the main loop wait on a
// long parse); every callback is delivered on the main loop. Nothing here goes through a shell.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace http {

// Most bytes of a reply body kept, counted after decoding (so a compressed reply is cut off while it
// inflates): the server's replies to posts, and anything fetched with get() (pictures, which have
// their own smaller limit on top).
inline constexpr std::size_t MaxPostReplyBytes = 16u << 20;
inline constexpr std::size_t MaxGetBytes = 256u << 20;

struct Response {
    int status = 0;            // HTTP status; 0 when no reply came
    std::string contentType;   // without parameters, lower case ("application/json")
    std::string body;
    std::string error;         // non-empty when the transfer itself failed (refused, time-out, too large, ...)
    bool timedOut = false;
    bool tooLarge = false;     // the body passed its limit; nothing of it is kept
    bool cancelled = false;
    double seconds = 0;        // from the call to the result, a wait for a free place included
    std::shared_ptr<void> prepared;  // what the request's Prepare step made of it, off the main loop
    bool ok() const { return error.empty() && status >= 200 && status <= 299; }
};

struct FilePart {
    std::string name;          // form field name
    std::string filename;
    std::string contentType;   // e.g. "multipart/form-data" or "image/jpeg"
    std::string data;
};

using Fields = std::vector<std::pair<std::string, std::string>>;
using Headers = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    using Callback = std::function<void(const Response&)>;
    using Progress = std::function<void(double fraction)>;
    // Work on a finished reply that should not hold up the main loop (reading a large body): runs on
    // the client's reader thread, before the reply is delivered, and leaves its result in `prepared`
    // (the body may be let go there). It must hold nothing of the app's: it is destroyed off the loop.
    using Prepare = std::function<void(Response&)>;
    using RequestId = std::uint64_t;

    static HttpClient& shared();

    // application/x-www-form-urlencoded; values are form-escaped here.
    RequestId postForm(const std::string& url, const Fields& fields, double timeoutSeconds, Callback done,
                       Prepare prepare = {});
    // multipart/form-data: the text fields first, then the files, in order.
    RequestId postMultipart(const std::string& url, const Fields& fields, const std::vector<FilePart>& files,
                            double timeoutSeconds, Callback done, Progress uploadProgress = {},
                            Prepare prepare = {});
    // A reply longer than maxBytes (declared or as it arrives) ends the transfer there and fails with
    // tooLarge; at most min(maxBytes, MaxGetBytes) bytes of it are ever held.
    RequestId get(const std::string& url, const Headers& headers, double timeoutSeconds, Callback done,
                  std::size_t maxBytes = MaxGetBytes);
    // Blocks the calling thread until the reply or the time-out.
    Response postSync(const std::string& url, const std::string& body, const std::string& contentType,
                      double timeoutSeconds);
    // The callback is not called for a cancelled request.
    void cancel(RequestId id);

    // Most transfers at once (6 unless set); further ones wait their turn, and their time-out
    // starts when they do.
    void setMaxConcurrent(int n);

    // Virtual clock only (tests): the server at `urlPrefix` takes requests and never answers.
    // Requests to it are sent all the same, but the loop does not wait for them, they take no place
    // among the transfers at once, and their time-out runs on the loop's clock from the call, so a
    // test moves past it with advance(). `silent` false forgets the prefix and drops what is still
    // waiting there, without callbacks.
    void setSilentServer(const std::string& urlPrefix, bool silent = true);

    ~HttpClient();

private:
    HttpClient();
    struct Impl;
    Impl* impl_;
};

// Form escaping of one value (application/x-www-form-urlencoded).
std::string formEscape(const std::string& value);

}  // namespace http
