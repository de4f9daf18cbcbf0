#include "gui/qt/main_window.h"

#include <QMetaObject>

#include "app/update.h"
#include "gui/qt/file_dialog.h"
#include "views/view.h"

namespace talvora {

MainWindow::MainWindow(App app, QWidget* parent)
    : QWidget(parent),
      app_(std::move(app)),
      runner_([this](Message m) { dispatch(std::move(m)); }, pick_csv_file, this) {
    renderer_ = std::make_unique<Renderer>(this, [this](Message m) { dispatch(std::move(m)); });
    render_now();
}

void MainWindow::dispatch(Message message) {
    if (std::optional<BackgroundTask> task = talvora::update(app_, std::move(message))) {
        runner_.start(std::move(*task));
    }
    schedule_render();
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
