#include "raw_reply_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace talvora::testing {

namespace {

// Reads the head and a body of Content-Length bytes, so closing does not reset the
// connection before the client has read the reply.
void read_request(int connection) {
    std::string received;
    char buffer[4096];
    std::size_t needed = std::string::npos;
    while (received.size() < needed) {
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        received.append(buffer, static_cast<std::size_t>(n));
        const std::size_t head_end = received.find("\r\n\r\n");
        if (needed == std::string::npos && head_end != std::string::npos) {
            std::size_t length = 0;
            const std::size_t field = received.find("Content-Length: ");
            if (field != std::string::npos && field < head_end) {
                length = std::strtoul(received.c_str() + field + 16, nullptr, 10);
            }
            needed = head_end + 4 + length;
        }
    }
}

}  // namespace

RawReplyServer::~RawReplyServer() {
    stopping_ = true;
    if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

bool RawReplyServer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) return false;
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
        if (connection < 0) return;
        read_request(connection);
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
