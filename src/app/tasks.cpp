/*
 * Runs a worker task's body on the calling thread. It visits the task variant, calls the matching
 * command through the task's own context handle, and wraps the outcome in that task's answering
 * message.
 */
#include "app/message.h"
#include "app/overloaded.h"
#include "app/task.h"
#include "commands/analysis.h"
#include "commands/config.h"
#include "commands/projection.h"

namespace talvora {

Message run_task_body(BackgroundTask::WorkerTask task) {
    return std::visit(
        Overloaded{
            [](BackgroundTask::RunAnalysis& t) -> Message {
                return Message::AnalysisFinished{run_analysis(t.csv_path, *t.context)};
            },
            [](BackgroundTask::ProjectScenario& t) -> Message {
                // The run and save numbers are copied into the answers so that update() can drop
                // answers to superseded work.
                return Message::ProjectionFinished{t.run, project_scenario(*t.context, t.request)};
            },
            [](BackgroundTask::LoadConfig& t) -> Message {
                return Message::ConfigLoaded{load_config(*t.context)};
            },
            [](BackgroundTask::SaveConfig& t) -> Message {
                return Message::ConfigSaved{t.save, save_config(*t.context, t.config)};
            },
        },
        task);
}

}  // namespace talvora
