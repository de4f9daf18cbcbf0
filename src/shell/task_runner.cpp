#include "shell/task_runner.h"

#include <QMetaObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace talvora {

namespace {

std::atomic<int> running_tasks{0};

// Saves take turns by ticket: each waits until every save started before it has finished.
struct SaveTurns {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t issued = 0;
    std::uint64_t finished = 0;
};

SaveTurns save_turns;

}  // namespace

TaskRunner::TaskRunner(Dispatch dispatch, QObject* parent)
    : QObject(parent), dispatch_(std::move(dispatch)) {}

int TaskRunner::running() {
    return running_tasks.load();
}

void TaskRunner::wait_for_saves() {
    SaveTurns& turns = save_turns;
    std::unique_lock lock(turns.mutex);
    turns.changed.wait(lock, [&] { return turns.finished == turns.issued; });
}

void TaskRunner::post(Message message) {
    // Hop back to the thread that owns this object; if the runner is gone (the window has
    // closed), the answer is dropped.
    QPointer<TaskRunner> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, message = std::move(message)]() mutable {
            if (self) self->dispatch_(std::move(message));
        },
        Qt::QueuedConnection);
}

void TaskRunner::start(BackgroundTask::WorkerTask task) {
    running_tasks.fetch_add(1);
    if (std::holds_alternative<BackgroundTask::SaveConfig>(task)) {
        SaveTurns& turns = save_turns;
        std::uint64_t ticket = 0;
        {
            const std::lock_guard lock(turns.mutex);
            ticket = turns.issued++;
        }
        std::thread([this, &turns, ticket, task = std::move(task)]() mutable {
            {
                std::unique_lock lock(turns.mutex);
                turns.changed.wait(lock, [&] { return turns.finished == ticket; });
            }
            post(run_task_body(std::move(task)));
            {
                const std::lock_guard lock(turns.mutex);
                ++turns.finished;
                turns.changed.notify_all();
            }
            running_tasks.fetch_sub(1);
        }).detach();
        return;
    }
    // One detached thread per task: tasks are few and long (uploads, key derivations), and
    // a closing window must not wait for them.
    std::thread([this, task = std::move(task)]() mutable {
        Message answer = run_task_body(std::move(task));
        post(std::move(answer));
        running_tasks.fetch_sub(1);
    }).detach();
}

}  // namespace talvora
