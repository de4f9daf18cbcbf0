#include <gtest/gtest.h>

#include <QApplication>

// The application object must outlive every test and be gone before static destructors run.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
