#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace talvora::testing {

// Answers every connection on a free loopback port with fixed raw bytes, then closes it: for
// answers no well-behaved server would send, such as a body cut short.
class RawReplyServer {
  public:
    explicit RawReplyServer(std::string reply) : reply_(std::move(reply)) {}
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    bool start();
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    void serve();

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace talvora::testing
