#pragma once

#include <array>
#include <string_view>

namespace talvora {

enum class Page { Dashboard, Analysis, Settings };

enum class ResultTab { Overview, Violations, Entropy, ChangePoints, Hurst, Comparison };

inline constexpr std::array<ResultTab, 6> ALL_RESULT_TABS = {
    ResultTab::Overview,     ResultTab::Violations, ResultTab::Entropy,
    ResultTab::ChangePoints, ResultTab::Hurst,      ResultTab::Comparison};

constexpr std::string_view result_tab_label(ResultTab tab) {
    switch (tab) {
        case ResultTab::Overview:
            return "Overview";
        case ResultTab::Violations:
            return "Violations";
        case ResultTab::Entropy:
            return "Entropy";
        case ResultTab::ChangePoints:
            return "Change Points";
        case ResultTab::Hurst:
            return "Hurst";
        case ResultTab::Comparison:
            return "Comparison";
    }
    return "";
}

enum class ConfigSection { Envelopes, Domains, Thresholds };

inline constexpr std::array<ConfigSection, 3> ALL_CONFIG_SECTIONS = {
    ConfigSection::Envelopes, ConfigSection::Domains, ConfigSection::Thresholds};

constexpr std::string_view config_section_label(ConfigSection section) {
    switch (section) {
        case ConfigSection::Envelopes:
            return "Envelopes";
        case ConfigSection::Domains:
            return "Domains";
        case ConfigSection::Thresholds:
            return "Thresholds";
    }
    return "";
}

// The top-level members of the configuration document a section shows. The document may
// name a section either way; the built-in default uses the second name, so a section the
// document lacks is added under it.
struct ConfigSectionKeys {
    std::string_view preferred;  // shown when the document holds it
    std::string_view fallback;   // shown otherwise; a new section is saved under it
};

constexpr ConfigSectionKeys config_section_keys(ConfigSection section) {
    switch (section) {
        case ConfigSection::Envelopes:
            return {"envelopes", "envelope"};
        case ConfigSection::Domains:
            return {"domains", "domains"};
        case ConfigSection::Thresholds:
            return {"thresholds", "stress_thresholds"};
    }
    return {"", ""};
}

}  // namespace talvora
