/*
 * Defines the closed set of messages as one struct per kind, gathered in a std::variant so that
 * update() handles each kind in exactly one visitor branch. Widgets build the plain request
 * messages. Worker tasks answer with the finished, loaded and saved messages, which carry a
 * std::expected holding either the result or an error text. The constrained template constructor
 * lets any alternative convert implicitly to a Message, so a handler can return
 * Message::AnalysisFinished{...} where a Message is expected. Each alternative defaults ==, which
 * lets Message default its own equality.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "app/selectors.h"
#include "json/json.h"

namespace talvora {

// The closed set of messages that widgets and finished tasks send to update().
struct Message {
    struct Navigate {
        Page page;
        bool operator==(const Navigate&) const = default;
    };
    struct CsvPathChanged {
        std::string text;
        bool operator==(const CsvPathChanged&) const = default;
    };
    struct BrowseCsv {
        bool operator==(const BrowseCsv&) const = default;
    };
    // An empty path leaves the current CSV path unchanged in update().
    struct CsvPicked {
        std::optional<std::string> path;
        bool operator==(const CsvPicked&) const = default;
    };
    struct RunAnalysis {
        bool operator==(const RunAnalysis&) const = default;
    };
    struct AnalysisFinished {
        std::expected<Json, std::string> result;
        bool operator==(const AnalysisFinished&) const = default;
    };
    struct SelectResultTab {
        ResultTab tab;
        bool operator==(const SelectResultTab&) const = default;
    };
    struct EventSearchChanged {
        std::string text;
        bool operator==(const EventSearchChanged&) const = default;
    };
    struct AddScenarioEvent {
        std::string id;
        bool operator==(const AddScenarioEvent&) const = default;
    };
    // An index into scenario_events; update() ignores an index at or past the end.
    struct RemoveScenarioEvent {
        std::size_t index;
        bool operator==(const RemoveScenarioEvent&) const = default;
    };
    // update() stores value as given, with no clamping, and only when index is in range.
    struct SetEventSeverity {
        std::size_t index;
        double value;
        bool operator==(const SetEventSeverity&) const = default;
    };
    struct SetEventProbability {
        std::size_t index;
        double value;
        bool operator==(const SetEventProbability&) const = default;
    };
    struct ScenarioNameChanged {
        std::string text;
        bool operator==(const ScenarioNameChanged&) const = default;
    };
    struct ClearScenario {
        bool operator==(const ClearScenario&) const = default;
    };
    struct RunProjection {
        bool operator==(const RunProjection&) const = default;
    };
    // update() drops the answer unless run equals the latest projection_run.
    struct ProjectionFinished {
        std::uint64_t run;  // the number of the projection run this answers
        std::expected<Json, std::string> result;
        bool operator==(const ProjectionFinished&) const = default;
    };
    struct LoadConfig {
        bool operator==(const LoadConfig&) const = default;
    };
    struct ConfigLoaded {
        std::expected<Json, std::string> result;
        bool operator==(const ConfigLoaded&) const = default;
    };
    struct SaveConfig {
        bool operator==(const SaveConfig&) const = default;
    };
    // update() drops the answer unless save equals the latest config_save.
    struct ConfigSaved {
        std::uint64_t save;  // the number of the save this answers
        std::expected<void, std::string> result;
        bool operator==(const ConfigSaved&) const = default;
    };
    struct SelectConfigSection {
        ConfigSection section;
        bool operator==(const SelectConfigSection&) const = default;
    };
    struct ConfigTextChanged {
        std::string text;
        bool operator==(const ConfigTextChanged&) const = default;
    };

    using Variant =
        std::variant<Navigate, CsvPathChanged, BrowseCsv, CsvPicked, RunAnalysis, AnalysisFinished,
                     SelectResultTab, EventSearchChanged, AddScenarioEvent, RemoveScenarioEvent,
                     SetEventSeverity, SetEventProbability, ScenarioNameChanged, ClearScenario,
                     RunProjection, ProjectionFinished, LoadConfig, ConfigLoaded, SaveConfig,
                     ConfigSaved, SelectConfigSection, ConfigTextChanged>;

    // No Message can be turned into a Variant, so this template never competes with the copy and
    // move constructors.
    template <typename T>
    requires std::is_constructible_v<Variant, T&&> Message(T&& payload)
        : value(std::forward<T>(payload)) {}  // NOLINT: implicit on purpose

    Variant value;
    bool operator==(const Message&) const = default;
};

}  // namespace talvora
