/*
 * Sends POST requests to the compute service through a reused libcurl handle and turns each
 * outcome into either the body of a 2xx answer or a finished error text. send first checks the URL
 * and the license header, then resets the shared handle. It sets the headers and callbacks,
 * attaches either a JSON body or a multipart file part whose bytes are pulled through read_part
 * and seek_part, and performs the request. on_header and on_body fill a Transfer that describes
 * the last response, and send combines it with libcurl's result to choose the transport, status or
 * parse template of the caller's RequestErrors.
 */
#include "api/api_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "api/status_text.h"
#include "platform/utf8.h"

namespace talvora {

// One libcurl easy handle per task. Both requests of an analysis go through it, so the
// connection can be reused between them.
class HttpSession {
  public:
    // Returns null when curl_easy_init fails, and from_context turns that into an error. The
    // private constructor means each handle is owned by a shared_ptr and cleaned up exactly once.
    static std::shared_ptr<HttpSession> create() {
        CURL* handle = curl_easy_init();
        if (handle == nullptr) return nullptr;
        return std::shared_ptr<HttpSession>(new HttpSession(handle));
    }
    ~HttpSession() { curl_easy_cleanup(handle_); }
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    CURL* handle() const { return handle_; }

  private:
    explicit HttpSession(CURL* handle) : handle_(handle) {}
    CURL* handle_;
};

// A null file means json_text is the body. Either view must outlive the call to send, because
// libcurl reads from it during the transfer.
struct ApiClient::BodySource {
    std::string_view json_text;
    const FilePart* file = nullptr;
};

namespace {

// These words fill the transport template, e.g. "Analysis request failed: builder error".
constexpr std::string_view BUILDER_ERROR = "builder error";
constexpr std::string_view SEND_ERROR = "error sending request";
constexpr std::string_view REDIRECT_ERROR = "error following redirect";
constexpr std::string_view BODY_ERROR = "request or response body error";

// libcurl cannot switch the connect limit off; its largest value, nearly 25 days, is as good
// as none.
constexpr long CONNECT_TIMEOUT_MS = std::numeric_limits<int>::max();

std::string with_url(std::string_view text, std::string_view url) {
    return std::string(text) + " for url (" + std::string(url) + ")";
}

// Header values may hold visible characters, spaces and tabs; a line break would let a
// credential smuggle in further headers.
bool is_valid_header_value(std::string_view value) {
    // Tab is allowed but other bytes below 0x20 and 0x7F are not; bytes from 0x80 up pass.
    return std::ranges::none_of(value, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}

// Three outcomes let send report an unparsable URL with the bare builder error but add the URL for
// a scheme that is not HTTP.
enum class UrlShape { Unparsable, NotHttp, Http };

UrlShape url_shape(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return UrlShape::Unparsable;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return UrlShape::Unparsable;
    std::string scheme;
    for (char c : std::string_view(url).substr(0, colon)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return UrlShape::Unparsable;
        scheme += static_cast<char>(std::tolower(byte));
    }
    if (scheme != "http" && scheme != "https") return UrlShape::NotHttp;

    CURLU* parsed = curl_url();
    if (parsed == nullptr) return UrlShape::Unparsable;
    UrlShape shape = UrlShape::Unparsable;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host != nullptr &&
        host[0] != '\0') {
        shape = UrlShape::Http;
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return shape;
}

// Used to match header names, which arrive in any case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

// What arrived of the last response. Redirects that libcurl follows start a new response, so
// the body and head marks always belong to the final one.
struct Transfer {
    std::string body;
    // Stays 0 until a status line is read.
    long status = 0;
    // Set by the blank line that ends a head whose status is at least 200.
    bool head_complete = false;
    bool has_location = false;
};

// Each call gets one header line with its line end, and returning the full length tells libcurl it
// was taken. A status line resets everything, so the head and body of an interim or redirect
// response are forgotten. Up to three digits after the first space form the status: "HTTP/1.1 404
// Not Found" gives 404. The blank line after a 100 response does not mark the head complete.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        const std::size_t space = line.find(' ');
        transfer.status = 0;
        if (space != std::string_view::npos) {
            for (char c : line.substr(space + 1, 3)) {
                if (!std::isdigit(static_cast<unsigned char>(c))) break;
                transfer.status = transfer.status * 10 + (c - '0');
            }
        }
        transfer.head_complete = false;
        transfer.has_location = false;
        transfer.body.clear();
    } else if (line == "\r\n" || line == "\n") {
        if (transfer.status >= 200) transfer.head_complete = true;
    } else if (starts_with_ignoring_case(line, "location:")) {
        transfer.has_location = true;
    }
    return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    // Cleared by on_header when a new status line starts another response.
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

// Where the part's bytes have got to. The first failure is kept: it stops the request and is
// reported in place of libcurl's own account of the abort.
struct PartReader {
    const FilePart* part = nullptr;
    // The next byte to send; seek_part moves it back when the body is resent.
    std::uint64_t offset = 0;
    std::optional<std::string> failure;
    bool cut_short = false;
};

// wanted is the smaller of libcurl's buffer and what remains: with size 100000, offset 98304 and a
// 65536-byte buffer, it is 1696. Returning 0 ends the part. An abort makes the transfer fail, and
// send checks the reader's flags before libcurl's result.
std::size_t read_part(char* buffer, std::size_t size, std::size_t count, void* user) {
    auto& reader = *static_cast<PartReader*>(user);
    const std::uint64_t left = reader.part->size - reader.offset;
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(size * count, left));
    if (wanted == 0) return 0;
    std::expected<std::size_t, std::string> got =
        reader.part->read(reader.offset, std::span<char>(buffer, wanted));
    if (!got) {
        reader.failure = std::move(got.error());
        return CURL_READFUNC_ABORT;
    }
    // A short piece would end the part early and send a body cut short as if it were whole.
    if (*got != wanted) {
        reader.cut_short = true;
        return CURL_READFUNC_ABORT;
    }
    reader.offset += wanted;
    return wanted;
}

// libcurl rewinds the part when it has to send the body again (a 307 or 308 redirect).
int seek_part(void* user, curl_off_t offset, int origin) {
    // Only absolute positions from 0 to size are accepted; size itself means nothing is left to
    // send.
    auto& reader = *static_cast<PartReader*>(user);
    if (origin != SEEK_SET || offset < 0 ||
        static_cast<std::uint64_t>(offset) > reader.part->size) {
        return CURL_SEEKFUNC_CANTSEEK;
    }
    reader.offset = static_cast<std::uint64_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// libcurl keeps a pointer to the list, so it is freed only when send returns. On a failed append
// the old list is kept, and the destructor still frees it.
struct HeaderList {
    curl_slist* list = nullptr;
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list); }
    bool add(const std::string& line) {
        curl_slist* next = curl_slist_append(list, line.c_str());
        if (next == nullptr) return false;
        list = next;
        return true;
    }
};

// Must outlive the transfer because the handle points at it; it is also freed if attach_file stops
// partway.
struct Mime {
    curl_mime* mime = nullptr;
    Mime() = default;
    Mime(const Mime&) = delete;
    Mime& operator=(const Mime&) = delete;
    ~Mime() { curl_mime_free(mime); }
};

// The views need not end in a null byte, so they are copied into strings first. The reader lives
// on send's stack and is given as the user pointer for both callbacks, so no free callback is
// needed.
bool attach_file(CURL* handle, Mime& mime, const FilePart& file, PartReader& reader) {
    mime.mime = curl_mime_init(handle);
    if (mime.mime == nullptr) return false;
    curl_mimepart* part = curl_mime_addpart(mime.mime);
    if (part == nullptr) return false;
    const std::string name(file.field_name);
    const std::string file_name(file.file_name);
    const std::string type(file.content_type);
    const bool ok = curl_mime_name(part, name.c_str()) == CURLE_OK &&
                    curl_mime_filename(part, file_name.c_str()) == CURLE_OK &&
                    curl_mime_type(part, type.c_str()) == CURLE_OK &&
                    curl_mime_data_cb(part, static_cast<curl_off_t>(file.size), read_part,
                                      seek_part, nullptr, &reader) == CURLE_OK;
    return ok && curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.mime) == CURLE_OK;
}

}  // namespace

// fill_template("Analysis failed ({}): {}", {"Not Found", ""}) gives "Analysis failed (Not Found):
// ". Slots left over after the values run out stay as "{}", and extra values are ignored.
std::string fill_template(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    auto next = values.begin();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t slot = text.find("{}", at);
        if (slot == std::string_view::npos || next == values.end()) break;
        filled.append(text.substr(at, slot - at));
        filled.append(*next++);
        at = slot + 2;
    }
    filled.append(text.substr(std::min(at, text.size())));
    return filled;
}

ApiClient::ApiClient(std::string base_url, std::string license_id, std::string license_key,
                     std::shared_ptr<HttpSession> http)
    : base_url_(std::move(base_url)),
      license_id_(std::move(license_id)),
      license_key_(std::move(license_key)),
      http_(std::move(http)) {}

// The lambda runs under the credential lock, so the id and key are copied as one pair. Each call
// makes a new HttpSession, and copies of the client share it.
std::expected<ApiClient, std::string> ApiClient::from_context(const AppContext& context) {
    return context.with_credentials([&](const std::optional<ApiCredentials>& credentials)
                                        -> std::expected<ApiClient, std::string> {
        if (!credentials) return std::unexpected(std::string(NO_CREDENTIALS_TEXT));
        std::shared_ptr<HttpSession> http = HttpSession::create();
        if (!http) return std::unexpected(std::string("Could not create the HTTP client."));
        return ApiClient(context.api_base_url(), credentials->license_id, credentials->license_key,
                         std::move(http));
    });
}

std::expected<std::string, std::string> ApiClient::post_json(std::string_view path,
                                                             std::string_view json_text,
                                                             const RequestErrors& errors) const {
    return send(path, BodySource{json_text, nullptr}, errors);
}

std::expected<std::string, std::string> ApiClient::post_file(std::string_view path,
                                                             const FilePart& part,
                                                             const RequestErrors& errors) const {
    return send(path, BodySource{{}, &part}, errors);
}

std::expected<std::string, std::string> ApiClient::send(std::string_view path,
                                                        const BodySource& body,
                                                        const RequestErrors& errors) const {
    const std::string url = base_url_ + std::string(path);
    const auto not_sent = [&](std::string_view text) {
        return std::unexpected(fill_template(errors.transport, {text}));
    };

    const UrlShape shape = url_shape(url);
    if (shape == UrlShape::Unparsable) return not_sent(BUILDER_ERROR);
    const std::string authorization = "License " + license_id_ + "." + license_key_;
    // This check comes before the scheme check, so a bad credential on an ftp URL gives the bare
    // builder error without the URL.
    if (!is_valid_header_value(authorization)) return not_sent(BUILDER_ERROR);
    if (shape == UrlShape::NotHttp) return not_sent(with_url(BUILDER_ERROR, url));

    CURL* handle = http_->handle();
    // Clears every option of the previous request on the shared handle, such as a multipart post,
    // while libcurl keeps its open connections.
    curl_easy_reset(handle);

    HeaderList headers;
    // An empty "Expect:" removes libcurl's default Expect header, so the body goes out without
    // waiting for a 100 response.
    bool ok = headers.add("Authorization: " + authorization) && headers.add("Accept: */*") &&
              headers.add("Expect:");
    // A multipart body gets its content type and boundary from libcurl instead.
    if (body.file == nullptr) ok = ok && headers.add("Content-Type: application/json");

    Transfer transfer;
    Mime mime;
    PartReader reader;
    reader.part = body.file;
    // Requests and redirects are limited to http and https, with up to 10 redirects, over
    // HTTP/1.1. NOSIGNAL keeps libcurl from using signals.
    ok = ok && curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_URL, url.c_str()) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.list) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    if (body.file != nullptr) {
        ok = ok && attach_file(handle, mime, *body.file, reader);
    } else {
        // libcurl does not copy POSTFIELDS, so json_text must stay alive until perform returns.
        // The explicit size means the body is not cut at a zero byte.
        ok = ok &&
             curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                              static_cast<curl_off_t>(body.json_text.size())) == CURLE_OK &&
             curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.json_text.data()) == CURLE_OK;
    }
    if (!ok) return not_sent(with_url(BUILDER_ERROR, url));

    const CURLcode result = curl_easy_perform(handle);
    // A reader failure comes first, because libcurl's own result would only say that the callback
    // aborted.
    if (reader.failure) return std::unexpected(std::move(*reader.failure));
    if (reader.cut_short) return not_sent(BODY_ERROR);
    long redirects = 0;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_COUNT, &redirects);
    std::string failed_url = url;
    // After a redirect, errors name the URL that was last tried rather than the one built here.
    if (redirects > 0) {
        char* effective = nullptr;
        if (curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK &&
            effective != nullptr) {
            failed_url = effective;
        }
    }

    if (result != CURLE_OK) {
        // An eleventh redirect gives the redirect error, and so does a Location pointing to ftp
        // after at least one redirect.
        const bool redirect_failed = result == CURLE_TOO_MANY_REDIRECTS ||
                                     (redirects > 0 && (result == CURLE_UNSUPPORTED_PROTOCOL ||
                                                        result == CURLE_URL_MALFORMAT));
        if (redirect_failed) return not_sent(with_url(REDIRECT_ERROR, failed_url));
        if (result == CURLE_URL_MALFORMAT) return not_sent(BUILDER_ERROR);
        const bool was_redirect =
            transfer.status >= 300 && transfer.status < 400 && transfer.has_location;
        // For example, a 503 head followed by a dropped connection yields the status template with
        // an empty body.
        if (transfer.head_complete && !was_redirect) {
            // The head arrived, the body did not: a refusal is reported with an empty body.
            if (transfer.status >= 200 && transfer.status < 300) {
                return std::unexpected(fill_template(errors.parse, {BODY_ERROR}));
            }
            return std::unexpected(
                fill_template(errors.status, {status_text(transfer.status), ""}));
        }
        return not_sent(with_url(SEND_ERROR, failed_url));
    }

    // libcurl takes a head cut off by the end of the connection for a whole one.
    if (!transfer.head_complete) return not_sent(with_url(SEND_ERROR, failed_url));
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status < 300) return std::move(transfer.body);
    // A non-2xx body is put through lossy_utf8 before it goes into the status text.
    return std::unexpected(
        fill_template(errors.status, {status_text(status), lossy_utf8(transfer.body)}));
}

}  // namespace talvora
