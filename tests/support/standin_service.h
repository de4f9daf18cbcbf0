#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace talvora::testing {

// One part of a multipart form as the service received it. Its bytes stream through: the
// content is kept only while the service records requests, the size and hash always.
struct RecordedPart {
    std::string name;
    std::string file_name;
    std::string content_type;
    std::string content;
    std::uint64_t size = 0;
    std::uint64_t fnv1a = 0xcbf29ce484222325ULL;  // 64-bit FNV-1a of the bytes
};

// One request as the service received it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // empty for a multipart form: see parts
    std::vector<RecordedPart> parts;

    // The first header of that name, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

struct Reply {
    Reply(int status_code = 200, std::string text = {}, std::string type = "application/json",
          std::vector<std::pair<std::string, std::string>> extra_headers = {})
        : status(status_code),
          body(std::move(text)),
          content_type(std::move(type)),
          headers(std::move(extra_headers)) {}

    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
};

using Responder = std::function<Reply(const RecordedRequest&)>;

// A stand-in compute service on a free loopback port. It records every request and answers
// what the test scripted for the path, whatever the method; HTTPS uses a self-signed
// certificate made when the service starts.
class StandinService {
  public:
    enum class Mode { Http, Https };

    explicit StandinService(Mode mode = Mode::Http);
    ~StandinService();
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    // Binds 127.0.0.1 on the port (0: a free one) and serves on a thread of its own.
    bool start(int port = 0);
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT", without a trailing slash.
    std::string base_url() const;

    void answer(const std::string& path, Reply reply);
    // Answers every path without a scripted reply; without one such a path gets a 404.
    void set_responder(Responder responder);
    // Off: requests are not kept, nor are the bytes of uploaded files, so a service that runs
    // for long holds no more memory after many uploads than after one.
    void set_recording(bool on);

    std::vector<RecordedRequest> requests() const;

  private:
    Reply handle(const RecordedRequest& request);
    bool recording() const;

    Mode mode_;
    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    Responder responder_;
    bool recording_ = true;
    std::vector<RecordedRequest> requests_;
};

// A loopback port on which nothing listens (found free, then released).
int unused_port();

}  // namespace talvora::testing
