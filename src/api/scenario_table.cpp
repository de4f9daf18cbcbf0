/*
 * Converts the scenario table between JSON text and a map from key to ScenarioPair. Reading
 * requires an object whose members are each a two-element array: a string, then an array of
 * strings. The first bad member refuses the whole table with a fixed message. Writing produces the
 * same shape again, in the map's key order.
 */
#include "api/scenario_table.h"

namespace talvora {

namespace {

std::expected<ScenarioPair, std::string> read_pair(const Json& value) {
    // ["a", ["b", "c"]] is accepted. ["a"], ["a", "b"] and ["a", ["b"], 1] are all refused.
    if (!value.is_array() || value.size() != 2) {
        return std::unexpected(std::string("a scenario must be [text, [texts]]"));
    }
    const Json& text = value[0];
    const Json& items = value[1];
    if (!text.is_string() || !items.is_array()) {
        return std::unexpected(std::string("a scenario must be [text, [texts]]"));
    }
    ScenarioPair pair{text.get<std::string>(), {}};
    for (const Json& item : items) {
        if (!item.is_string()) {
            // One item that is not a string refuses the whole table, not just this entry.
            return std::unexpected(std::string("a scenario list must hold only texts"));
        }
        pair.items.push_back(item.get<std::string>());
    }
    return pair;
}

}  // namespace

std::expected<ScenarioTable, std::string> parse_scenario_table(std::string_view text) {
    std::expected<Json, std::string> document = parse_json_text(text);
    if (!document) return std::unexpected(document.error());
    if (!document->is_object()) {
        return std::unexpected(std::string("the scenario table must be an object"));
    }
    ScenarioTable table;
    for (const auto& [key, value] : document->items()) {
        std::expected<ScenarioPair, std::string> pair = read_pair(value);
        if (!pair) return std::unexpected(pair.error());
        table.emplace(key, std::move(*pair));
    }
    return table;
}

Json scenario_table_json(const ScenarioTable& table) {
    Json object = Json::object();
    for (const auto& [key, pair] : table) {
        // Each pair becomes [text, [items...]], the shape read_pair accepts, so the output reads
        // back to an equal table.
        object[key] = Json::array({Json(pair.text), Json(pair.items)});
    }
    return object;
}

}  // namespace talvora
