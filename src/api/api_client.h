#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "api/context.h"

namespace talvora {

inline constexpr std::string_view NO_CREDENTIALS_TEXT =
    "No service credentials: set TALVORA_LICENSE_ID and TALVORA_LICENSE_KEY.";

// The HTTP client's words for an answer that is not the document we expected.
inline constexpr std::string_view DECODE_ERROR_TEXT = "error decoding response body";

// The three error texts of one kind of request; each "{}" is filled in turn.
struct RequestErrors {
    std::string_view transport;  // not sent: the HTTP client's error text
    std::string_view status;     // refused: status text, then the body text
    std::string_view parse;      // answer unreadable: the HTTP client's error text
};

inline constexpr RequestErrors UPLOAD_ERRORS{"Upload failed: {}", "Upload failed ({}): {}",
                                             "Parse upload response: {}"};
inline constexpr RequestErrors RUN_ERRORS{"Analysis request failed: {}", "Analysis failed ({}): {}",
                                          "Parse analysis response: {}"};
inline constexpr RequestErrors PROJECTION_ERRORS{
    "Projection request failed: {}", "Projection failed ({}): {}", "Parse projection response: {}"};

// Replaces each "{}" of text, left to right, with the next value.
std::string fill_template(std::string_view text, std::initializer_list<std::string_view> values);

// One file sent as the single part of a multipart form, its bytes pulled in pieces while the
// request goes out. read fills the whole buffer from the offset (the buffer never reaches past
// size) or fails with the finished error text, which stops the request and becomes its result.
struct FilePart {
    using Reader =
        std::function<std::expected<std::size_t, std::string>(std::uint64_t, std::span<char>)>;

    std::string_view field_name;
    std::string_view file_name;
    std::string_view content_type;
    std::uint64_t size = 0;
    Reader read;
};

class HttpSession;

// The compute service client of one task. Requests go to base_url followed directly by the
// path, as POST with the license header; the HTTP client keeps its defaults otherwise.
class ApiClient {
  public:
    // Copies the base URL and the credentials under the credential lock.
    static std::expected<ApiClient, std::string> from_context(const AppContext& context);

    // Each returns the answer's body bytes for a status from 200 to 299, otherwise the finished
    // error text built from errors.
    std::expected<std::string, std::string> post_json(std::string_view path,
                                                      std::string_view json_text,
                                                      const RequestErrors& errors) const;
    std::expected<std::string, std::string> post_file(std::string_view path, const FilePart& part,
                                                      const RequestErrors& errors) const;

    const std::string& base_url() const { return base_url_; }

  private:
    ApiClient(std::string base_url, std::string license_id, std::string license_key,
              std::shared_ptr<HttpSession> http);

    struct BodySource;
    std::expected<std::string, std::string> send(std::string_view path, const BodySource& body,
                                                 const RequestErrors& errors) const;

    std::string base_url_;
    std::string license_id_;
    std::string license_key_;
    std::shared_ptr<HttpSession> http_;
};

}  // namespace talvora
