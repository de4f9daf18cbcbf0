#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.h"

namespace talvora {

// One entry of the scenario table: a text and a list of texts, forwarded as they are.
struct ScenarioPair {
    std::string text;
    std::vector<std::string> items;
    bool operator==(const ScenarioPair&) const = default;
};

using ScenarioTable = std::map<std::string, ScenarioPair>;

// Reads the table from JSON text: one object whose every member is [text, [texts...]]. Any
// other shape refuses the whole table.
std::expected<ScenarioTable, std::string> parse_scenario_table(std::string_view text);

// The table as sent to the service: an object of two-element arrays, keys in byte order.
Json scenario_table_json(const ScenarioTable& table);

}  // namespace talvora
