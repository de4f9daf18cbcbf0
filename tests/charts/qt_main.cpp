/*
 * Provides the test binary's entry point and the one shared QApplication, which ensure_qt_app
 * builds on first call and main resets once all tests have run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "qt_app.h"

namespace talvora::test {
namespace {

// Kept at namespace scope because QApplication refers to argc and argv for as long as it lives.
int app_argc = 1;
char app_name[] = "charts_qt_test";
char* app_argv[] = {app_name, nullptr};
std::unique_ptr<QApplication> app;

}  // namespace

void ensure_qt_app() {
    if (!app) app = std::make_unique<QApplication>(app_argc, app_argv);
}

}  // namespace talvora::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    talvora::test::app.reset();
    return result;
}
