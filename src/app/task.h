#pragma once

#include <string>
#include <variant>

#include "api/context.h"
#include "json/json.h"

namespace talvora {

// Work that update() hands back to the loop. Each task owns copies of its inputs and, except
// the file picker, its own handle on the shared context.
struct BackgroundTask {
    struct PickCsvFile {};
    struct RunAnalysis {
        std::string csv_path;
        ContextHandle context;
    };
    struct ProjectScenario {
        Json request;
        ContextHandle context;
    };
    struct LoadConfig {
        ContextHandle context;
    };
    struct SaveConfig {
        Json config;
        ContextHandle context;
    };

    using Variant = std::variant<PickCsvFile, RunAnalysis, ProjectScenario, LoadConfig, SaveConfig>;

    template <typename T>
    requires std::is_constructible_v<Variant, T&&> BackgroundTask(T&& task)
        : value(std::forward<T>(task)) {}  // NOLINT: implicit on purpose

    Variant value;
};

struct Message;

// Runs a task body on the calling thread and returns its one answering message. The file
// picker is not run here: it needs the GUI thread.
Message run_task_body(BackgroundTask task);

}  // namespace talvora
