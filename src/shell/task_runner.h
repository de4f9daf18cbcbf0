#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>

#include "app/message.h"
#include "app/task.h"

namespace talvora {

// Runs worker tasks off the main thread and posts each one's answering message back to the
// main thread. Tasks are never cancelled. Configuration saves run one after another in the
// order they were started, so the file ends up holding the last one pressed; every other task
// runs at once on a thread of its own. When the window closes, the process waits for the saves
// (see wait_for_saves()) but not for the other tasks (see running()).
class TaskRunner : public QObject {
    Q_OBJECT
  public:
    using Dispatch = std::function<void(Message)>;

    explicit TaskRunner(Dispatch dispatch, QObject* parent = nullptr);

    void start(BackgroundTask::WorkerTask task);

    // Tasks started on worker threads that have not answered yet.
    static int running();

    // Blocks until every save started so far has written its file (or failed).
    static void wait_for_saves();

  private:
    void post(Message message);

    Dispatch dispatch_;
};

}  // namespace talvora
