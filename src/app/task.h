#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "api/context.h"
#include "json/json.h"

namespace talvora {

// Work that update() hands back to the loop. Each task owns copies of its inputs. The type
// says where a task runs: the shell does GUI-thread tasks itself, the task runner the rest.
struct BackgroundTask {
    // GUI thread: a native dialog may be opened only there. Holds no context.
    struct PickCsvFile {};

    // Worker thread: each holds its own handle on the shared context.
    struct RunAnalysis {
        std::string csv_path;
        ContextHandle context;
    };
    struct ProjectScenario {
        Json request;
        ContextHandle context;
        std::uint64_t run = 0;  // carried back in the answer
    };
    struct LoadConfig {
        ContextHandle context;
    };
    struct SaveConfig {
        Json config;
        ContextHandle context;
        std::uint64_t save = 0;  // carried back in the answer
    };

    using GuiThreadTask = std::variant<PickCsvFile>;
    using WorkerTask = std::variant<RunAnalysis, ProjectScenario, LoadConfig, SaveConfig>;
    using Variant = std::variant<GuiThreadTask, WorkerTask>;

    template <typename T>
    requires std::is_constructible_v<GuiThreadTask, T&&> BackgroundTask(T&& task)
        : value(GuiThreadTask(std::forward<T>(task))) {}  // NOLINT: implicit on purpose
    template <typename T>
    requires std::is_constructible_v<WorkerTask, T&&> BackgroundTask(T&& task)
        : value(WorkerTask(std::forward<T>(task))) {}  // NOLINT: implicit on purpose

    Variant value;
};

struct Message;

// Runs a worker task's body on the calling thread and returns its one answering message.
Message run_task_body(BackgroundTask::WorkerTask task);

}  // namespace talvora
