#include <gtest/gtest.h>

#include <QApplication>

// The widgets need one application object for the whole run, made before any test and
// destroyed after the last. The tests run headless, listing them at build time included.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
