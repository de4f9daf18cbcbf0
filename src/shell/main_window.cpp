#include "shell/main_window.h"

#include <QMetaObject>

#include "app/overloaded.h"
#include "app/update.h"
#include "shell/file_dialog.h"
#include "views/view.h"

namespace talvora {

MainWindow::MainWindow(App app, QWidget* parent)
    : QWidget(parent),
      app_(std::move(app)),
      runner_([this](Message m) { dispatch(std::move(m)); }, this) {
    renderer_ = std::make_unique<Renderer>(this, [this](Message m) { dispatch(std::move(m)); });
    render_now();
}

void MainWindow::dispatch(Message message) {
    if (std::optional<BackgroundTask> task = talvora::update(app_, std::move(message))) {
        std::visit(Overloaded{
                       [this](BackgroundTask::GuiThreadTask& t) { run_here(std::move(t)); },
                       [this](BackgroundTask::WorkerTask& t) { runner_.start(std::move(t)); },
                   },
                   task->value);
    }
    schedule_render();
}

void MainWindow::run_here(BackgroundTask::GuiThreadTask task) {
    std::visit(
        Overloaded{
            [this](BackgroundTask::PickCsvFile&) {
                pick_csv_file([this](Message m) { dispatch(std::move(m)); });
            },
        },
        task);
}

void MainWindow::schedule_render() {
    // Messages that arrive together are handled one by one, then the widgets are rebuilt once;
    // rebuilding later also keeps the widget that sent a message alive while it is sending.
    if (render_pending_) return;
    render_pending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { render_now(); }, Qt::QueuedConnection);
}

void MainWindow::render_now() {
    render_pending_ = false;
    renderer_->render(view(app_));
}

}  // namespace talvora
