#include "standin_service.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>

#include "test_certificate.h"

namespace talvora::testing {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

RecordedRequest record_of(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    recorded.body = request.body;
    for (const auto& [name, file] : request.files) {
        recorded.parts.push_back({file.name, file.filename, file.content_type, file.content});
    }
    return recorded;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (same_ignoring_case(key, name)) return value;
    }
    return std::nullopt;
}

StandinService::StandinService(Mode mode) : mode_(mode) {}

StandinService::~StandinService() {
    stop();
}

bool StandinService::start(int port) {
    if (mode_ == Mode::Https) {
        TestCertificate made = make_test_certificate();
        if (!made.key) return false;
        server_ = std::make_unique<httplib::SSLServer>(made.certificate.get(), made.key.get());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) return false;

    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = handle(record_of(request));
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, reply.content_type);
    };
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    server_->Put(".*", serve);

    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void StandinService::stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string StandinService::base_url() const {
    return std::string(mode_ == Mode::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_);
}

void StandinService::answer(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

void StandinService::set_responder(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void StandinService::set_recording(bool on) {
    std::lock_guard lock(mutex_);
    recording_ = on;
}

std::vector<RecordedRequest> StandinService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

Reply StandinService::handle(const RecordedRequest& request) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        if (recording_) requests_.push_back(request);
        if (auto it = replies_.find(request.path); it != replies_.end()) return it->second;
        responder = responder_;
    }
    if (responder) return responder(request);
    return Reply{404, "no reply scripted for " + request.path, "text/plain", {}};
}

int unused_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    if (probe < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(probe);
    return port;
}

}  // namespace talvora::testing
