#pragma once
// The platform's server as a local stand-in: six loopback ports (endpoint lines 1-5 and the second
// endpoint), the request road undone (form decode, "%2B", Base64, DES, sign check), answers from
// handlers a test registers, else the demo data, else a refusal envelope.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"

namespace devserver {

struct UploadPart {
    std::string name;
    std::string filename;
    std::string contentType;
    // Handlers see the whole file; remembered requests keep only its first bytes (kPartHead), enough
    // to tell the kind of file.
    std::string data;
    std::size_t size = 0;  // the whole file's size
};
inline constexpr std::size_t kPartHead = 16;

struct RecordedRequest {
    int line = 0;                 // 1..5 the main lines, 6 the second endpoint
    int port = 0;
    std::string path;
    std::string transport;        // "form" or "multipart"
    std::string paramString;      // the decrypted parameter string without "&sign=..."
    std::vector<std::pair<std::string, std::string>> params;  // keys in the order sent
    std::string sign;
    bool signOk = false;
    std::string error;            // why the request was refused, when it was
    std::vector<UploadPart> parts;  // multipart picture parts, in order
    // The value of a key, or nullopt when it was not sent.
    std::optional<std::string> value(const std::string& key) const;
    std::string api() const { return value("api").value_or(""); }
    std::vector<std::string> keys() const;
};

// What a port does instead of answering normally.
struct Fault {
    enum class Kind { None, Refuse, Status500, NotJson, WrongContentType, Delay } kind = Kind::None;
    double delaySeconds = 0;  // for Delay: answer normally after this many real seconds
};

struct Options {
    std::string wrapKey;          // empty: Settings::shared().wrapKey()
    std::string signSalt;         // empty: Settings::shared().signSalt()
    std::string demoDir;          // empty: no demo data
    std::string host = "127.0.0.1";
    bool verbose = false;         // a console line per request: line, transport, api, refusal (never values)
    // How many of the latest requests requests() remembers (oldest dropped first); 0 remembers none.
    std::size_t keepRequests = 64;
    // Connections served at once per port, each on its own thread made when it arrives: clients
    // sending a byte at a time hold only their own.
    int maxConnectionsPerPort = 128;
    // Each connection's deadlines: its request (head and body) arrives within requestSeconds of the
    // connect, and its answer goes within answerSeconds, however steadily a client trickles.
    double requestSeconds = 30;
    double answerSeconds = 30;
    // The largest request body taken (larger ones get 413): a little over the largest post the app
    // makes, nine pictures of the sell form at up to 4 MiB each with the form.
    std::size_t maxBodyBytes = 40u << 20;
    // Seconds since 1970 for the demo's "{{now}}" (any thread); empty: the system's clock. The app
    // passes its own, so "today" in the demo is the app's today.
    std::function<double()> clock;
    // The demo games' packages on a package host of their own (a loopback port), named in the demo
    // texts as "{{packages}}": a few MB each, throttled so a download can be watched; the discount
    // game's first transfer is cut part-way, as a dropped connection would, so it stands paused.
    bool demoPackages = false;
};

class DevServer {
public:
    using Handler = std::function<Json(const RecordedRequest&)>;

    explicit DevServer(Options options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds six free loopback ports (or the given ones) and serves on its own threads.
    bool start(const std::vector<int>& ports = {});
    void stop();

    // URLs with the paths the client uses: five lines ".../index.php/Zrvapp" and the second ".../index.php/App".
    std::vector<std::string> lineUrls() const;
    std::string secondUrl() const;
    // {"lines": [...], "second_endpoint": "..."} to merge into the client's settings.
    Json settingsOverrides() const;
    // The six ports, line 1 first (empty before start()).
    std::vector<int> ports() const;
    // "http://127.0.0.1:port/pkg" of the demo packages, empty when none are served.
    std::string packagesBase() const;

    // Answers for one operation (`api` value); replaces an earlier handler. Handlers run on the
    // server's threads, one request at a time per connection.
    void on(const std::string& api, Handler handler);
    void clearHandlers();
    // line 1..6; Kind::None clears it. Refuse closes the port's listening socket (connections are
    // refused) until the fault is cleared, when the same port listens again.
    void setFault(int line, Fault fault);
    void clearFaults();

    // The remembered requests, oldest first (at most Options::keepRequests).
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsFor(const std::string& api) const;
    void clearRequests();
    // Appends each request as a JSON line to this file (created 0600: the lines hold tokens and passwords).
    void recordTo(const std::string& path);

    // The decoding, exposed for tests: undoes the road for one `data` form value.
    static RecordedRequest decode(const std::string& dataField, const std::string& wrapKey, const std::string& salt);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
