#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>

#include "app/message.h"
#include "app/task.h"

namespace talvora {

// Runs worker tasks off the main thread and posts each one's answering message back to the
// main thread. Tasks are never cancelled; when the window closes, the process ends without
// waiting for them (see running()).
class TaskRunner : public QObject {
    Q_OBJECT
  public:
    using Dispatch = std::function<void(Message)>;

    explicit TaskRunner(Dispatch dispatch, QObject* parent = nullptr);

    void start(BackgroundTask::WorkerTask task);

    // Tasks started on worker threads that have not answered yet.
    static int running();

  private:
    void post(Message message);

    Dispatch dispatch_;
};

}  // namespace talvora
