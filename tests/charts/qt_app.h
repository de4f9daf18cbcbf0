#pragma once

#include <QApplication>

namespace talvora::test {

// Widgets need one application object for the whole test run.
inline void ensure_qt_app() {
    static int argc = 1;
    static char name[] = "charts_qt_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace talvora::test
