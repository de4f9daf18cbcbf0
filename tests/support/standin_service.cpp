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

// Folds case byte by byte with tolower, so letters spread over several bytes are not folded.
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

RecordedRequest head_of(const httplib::Request& request) {
    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    return recorded;
}

// Size and hash always advance, the bytes only when keep is set; each byte is xored in before the
// multiply, as FNV-1a requires.
void add_to_part(RecordedPart& part, std::string_view bytes, bool keep) {
    part.size += bytes.size();
    for (const unsigned char byte : bytes) {
        part.fnv1a ^= byte;
        part.fnv1a *= 0x100000001b3ULL;
    }
    if (keep) part.content.append(bytes);
}

// Takes the body in the pieces it arrives in, rather than as one string the size of the
// upload. False when the body is cut short or is not a well-formed form.
bool read_body(const httplib::Request& request, const httplib::ContentReader& content,
               RecordedRequest& recorded, bool keep_files) {
    if (!request.is_multipart_form_data()) {
        // A plain body is kept whole whatever the recording flag.
        return content([&](const char* data, std::size_t length) {
            recorded.body.append(data, length);
            return true;
        });
    }
    return content(
        [&](const httplib::MultipartFormData& part) {
            // A part's head opens a new entry, and the data that follows belongs to the last one
            // opened.
            recorded.parts.push_back({part.name, part.filename, part.content_type, {}});
            return true;
        },
        [&](const char* data, std::size_t length) {
            // Data before any part head cannot be placed: false stops the read and the request
            // gets a 400.
            if (recorded.parts.empty()) return false;
            add_to_part(recorded.parts.back(), std::string_view(data, length), keep_files);
            return true;
        });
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
        // make_test_certificate returns both pointers empty on any failure, so the key alone
        // tells.
        if (!made.key) return false;
        server_ = std::make_unique<httplib::SSLServer>(made.certificate.get(), made.key.get());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    if (!server_->is_valid()) return false;

    const auto respond = [this](const RecordedRequest& request, httplib::Response& response) {
        const Reply reply = handle(request);
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, reply.content_type);
    };
    const auto serve_with_body = [this, respond](const httplib::Request& request,
                                                 httplib::Response& response,
                                                 const httplib::ContentReader& content) {
        RecordedRequest recorded = head_of(request);
        // A body that did not arrive whole is neither recorded nor answered as a success.
        if (!read_body(request, content, recorded, recording())) {
            response.status = 400;
            return;
        }
        respond(recorded, response);
    };
    // GET carries no body, so only the head is recorded.
    server_->Get(".*", [respond](const httplib::Request& request, httplib::Response& response) {
        respond(head_of(request), response);
    });
    server_->Post(".*", serve_with_body);
    server_->Put(".*", serve_with_body);

    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    if (port_ <= 0) return false;
    // start returns only after the listening thread reports running, so a request sent right away
    // finds the server.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void StandinService::stop() {
    // server_->stop ends listen_after_bind, so the join returns. server_ is empty if start never
    // got that far.
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string StandinService::base_url() const {
    return std::string(mode_ == Mode::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_);
}

// Keyed by path alone, so any method gets this reply; a second call for the same path replaces the
// first.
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

bool StandinService::recording() const {
    std::lock_guard lock(mutex_);
    return recording_;
}

std::vector<RecordedRequest> StandinService::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

Reply StandinService::handle(const RecordedRequest& request) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        // Recording happens before the reply is chosen, so scripted, responder and 404 requests
        // are all kept.
        if (recording_) requests_.push_back(request);
        if (auto it = replies_.find(request.path); it != replies_.end()) return it->second;
        // The responder is copied and then called after the lock is released, so a slow one does
        // not hold up answer, requests or other handlers.
        responder = responder_;
    }
    if (responder) return responder(request);
    return Reply{404, "no reply scripted for " + request.path, "text/plain", {}};
}

int unused_port() {
    // Binds port 0 so the system picks one, reads it back and closes the socket. A result of 0
    // means no port was found, and after the close another socket may take the port.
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
