#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace talvora::testing {

// Answers every connection on a free loopback port with fixed raw bytes, then closes it: for
// answers no well-behaved server would send, such as a body cut short. It keeps every request
// as the bytes that arrived, so a test can see exactly what went over the wire.
class RawReplyServer {
  public:
    explicit RawReplyServer(std::string reply) : reply_(std::move(reply)) {}
    ~RawReplyServer();
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    // Runs action once, on the serving thread, when a request has brought in at least that
    // many bytes (head included). Nothing more is read meanwhile, so the client waits. Set it
    // before start.
    void when_received(std::size_t bytes, std::function<void()> action);

    bool start();
    // Stops taking connections, after the one in hand has ended.
    void stop();
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // What each connection sent before it ended or its Content-Length was reached, in order. A
    // connection the client gave up on may still be read after the client returns: stop first.
    std::vector<std::string> received() const;

  private:
    void serve();
    std::string read_request(int connection);

    std::string reply_;
    std::size_t trigger_bytes_ = 0;
    std::function<void()> trigger_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace talvora::testing
