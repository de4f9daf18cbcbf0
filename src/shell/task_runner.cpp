#include "shell/task_runner.h"

#include <QMetaObject>
#include <thread>

namespace talvora {

namespace {

std::atomic<int> running_tasks{0};

}  // namespace

TaskRunner::TaskRunner(Dispatch dispatch, QObject* parent)
    : QObject(parent), dispatch_(std::move(dispatch)) {}

int TaskRunner::running() {
    return running_tasks.load();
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
    // One detached thread per task: tasks are few and long (uploads, key derivations), and
    // a closing window must not wait for them.
    std::thread([this, task = std::move(task)]() mutable {
        Message answer = run_task_body(std::move(task));
        post(std::move(answer));
        running_tasks.fetch_sub(1);
    }).detach();
}

}  // namespace talvora
