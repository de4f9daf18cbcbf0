#pragma once

#include <QWidget>
#include <memory>

#include "app/state.h"
#include "gui/qt/renderer.h"
#include "shell/task_runner.h"

namespace talvora {

// The one window: owns the state, runs every message through update() and rebuilds the
// widgets from view() once per batch of messages.
class MainWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MainWindow(App app, QWidget* parent = nullptr);

    void dispatch(Message message);
    const App& app() const { return app_; }

  private:
    // Tasks the GUI thread must do itself, such as opening the native file dialog.
    void run_here(BackgroundTask::GuiThreadTask task);
    void schedule_render();
    void render_now();

    App app_;
    std::unique_ptr<Renderer> renderer_;
    TaskRunner runner_;
    bool render_pending_ = false;
};

}  // namespace talvora
