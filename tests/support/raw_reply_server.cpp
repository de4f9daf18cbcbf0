/*
 * A loopback server on one thread. start binds a port the system picks and launches serve, which
 * takes connections one at a time: it reads each request, stores it under the mutex, writes the
 * fixed reply and closes the connection. stop raises the flag and shuts the listener down, which
 * makes the blocked accept fail and serve return. The serving thread reads the trigger without the
 * lock, so when_received belongs before start.
 */
#include "raw_reply_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace talvora::testing {

// Reads the head and a body of Content-Length bytes, so closing does not reset the
// connection before the client has read the reply.
std::string RawReplyServer::read_request(int connection) {
    std::string received;
    char buffer[64 * 1024];
    // Unknown until the head has arrived; until then the loop reads until the peer closes or recv
    // fails.
    std::size_t needed = std::string::npos;
    while (received.size() < needed) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
        const std::size_t head_end =
            needed == std::string::npos ? received.find("\r\n\r\n") : std::string::npos;
        if (head_end != std::string::npos) {
            std::size_t length = 0;
            const std::size_t field = received.find("Content-Length: ");
            if (field != std::string::npos && field < head_end) {
                // The offset 16 skips the field name as matched, so the name must be spelled and
                // spaced exactly so. A head ending at 100 with a length of 50 gives needed = 100 +
                // 4 + 50 = 154.
                length = std::strtoul(received.c_str() + field + 16, nullptr, 10);
            }
            needed = head_end + 4 + length;
        }
        // exchange empties the trigger, so it runs once, and no recv happens while it runs.
        if (trigger_ && received.size() >= trigger_bytes_) std::exchange(trigger_, nullptr)();
    }
    return received;
}

RawReplyServer::~RawReplyServer() {
    stop();
    if (listener_ >= 0) ::close(listener_);
}

void RawReplyServer::stop() {
    stopping_ = true;
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
}

void RawReplyServer::when_received(std::size_t bytes, std::function<void()> action) {
    trigger_bytes_ = bytes;
    trigger_ = std::move(action);
}

std::vector<std::string> RawReplyServer::received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

bool RawReplyServer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
    // A fixed, small receive window (connections inherit it) keeps the client's lead over what
    // has arrived short, so an action taken mid-request meets the client mid-body.
    const int window = 64 * 1024;
    ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return false;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void RawReplyServer::serve() {
    while (!stopping_) {
        const int connection = ::accept(listener_, nullptr, nullptr);
        // Also how stop ends the loop, once shutdown makes accept fail.
        if (connection < 0) return;
        std::string request = read_request(connection);
        {
            const std::lock_guard lock(mutex_);
            received_.push_back(std::move(request));
        }
        std::size_t sent = 0;
        while (sent < reply_.size()) {
            const ssize_t n =
                ::send(connection, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(connection);
    }
}

}  // namespace talvora::testing
