#pragma once

#include <mutex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "standin_service.h"

namespace talvora::testing {

inline constexpr const char* DEMO_LICENSE_ID = "demo";
inline constexpr const char* DEMO_LICENSE_KEY = "talvora-demo";

// A plausible analysis answer holding every key the pages read.
nlohmann::json demo_analysis_result();

// A plausible projection answer for a projection request; the figures grow with the
// scenario's severity times probability.
nlohmann::json demo_projection(const nlohmann::json& request);

// Answers upload, run and projection like the real service would, for one license.
class DemoResponder {
  public:
    DemoResponder(std::string license_id, std::string license_key);
    Reply operator()(const RecordedRequest& request);

  private:
    std::string expected_authorization_;
    std::mutex mutex_;
    std::set<std::string> uploads_;
    int next_upload_ = 1;
};

}  // namespace talvora::testing
