#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>

#include "app/message.h"
#include "app/task.h"

namespace talvora {

// Runs background tasks off the main thread and posts each one's answering message back to
// the main thread. Tasks are never cancelled; when the window closes, the process ends without
// waiting for them (see running()).
class TaskRunner : public QObject {
    Q_OBJECT
  public:
    using Dispatch = std::function<void(Message)>;

    // Shows the file picker on the GUI thread; answers with a CsvPicked message.
    using PickFile = std::function<void(Dispatch)>;

    TaskRunner(Dispatch dispatch, PickFile pick_file, QObject* parent = nullptr);

    void start(BackgroundTask task);

    // Tasks started on worker threads that have not answered yet.
    static int running();

  private:
    void post(Message message);

    Dispatch dispatch_;
    PickFile pick_file_;
};

}  // namespace talvora
