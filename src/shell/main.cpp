#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include <curl/curl.h>

#include "app/boot.h"
#include "shell/logging.h"
#include "shell/main_window.h"
#include "shell/palette.h"
#include "shell/task_runner.h"
#include "views/theme.h"

using namespace talvora;

int main(int argc, char** argv) {
    talvora::install_logging();

    // Before any thread exists: the HTTP client's global state is not thread-safe to set up.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fputs("Error: ExecutorCreationFailed (the HTTP client could not be initialised)\n",
                   stderr);
        return 1;
    }

    // The program takes no arguments of its own; Qt still gets its platform options.
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(WINDOW_TITLE.data(), static_cast<int>(WINDOW_TITLE.size())));

    App app = boot();
    apply_client_look(theme(app));

    MainWindow window(std::move(app));
    window.setWindowTitle(QApplication::applicationName());
    window.resize(DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT);
    window.setMinimumSize(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    if (QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    set_startup_phase(false);

    const int code = QApplication::exec();
    // A pressed "Save Config" is never lost: the window is gone, but its save still writes.
    TaskRunner::wait_for_saves();
    std::fflush(stdout);
    if (TaskRunner::running() > 0) {
        // Abandon the network work still running: it is never waited for, and its answers
        // are dropped.
        std::_Exit(code);
    }
    return code;
}
