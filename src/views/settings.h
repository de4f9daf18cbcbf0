#pragma once

#include "app/state.h"
#include "gui/element.h"

namespace talvora {

// The heading and description above the editor, by section.
struct ConfigSectionText {
    ConfigSection section;
    const char* heading;
    const char* description;
};

inline constexpr ConfigSectionText CONFIG_SECTION_TEXTS[] = {
    {ConfigSection::Envelopes, "Envelope Configuration",
     "Configure statistical envelopes for regime detection boundaries."},
    {ConfigSection::Domains, "Domain Configuration",
     "Define financial domains and their weight contributions to stress scores."},
    {ConfigSection::Thresholds, "Threshold Configuration",
     "Set threshold levels for violations, crisis events, and alert triggers."},
};

// The kinds of data source named under the editor; fixed cards that do nothing.
struct DataSource {
    const char* title;
    const char* description;
};

inline constexpr DataSource DATA_SOURCES[] = {
    {"CSV File Import", "Load historical data from CSV files"},
    {"API Connection", "Connect to live market data feeds"},
    {"Database", "PostgreSQL / SQLite data source"},
};

// Loading, editing one section at a time and saving the configuration document.
Element view_settings(const App& app);

}  // namespace talvora
