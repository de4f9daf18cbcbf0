#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "app/message.h"
#include "gui/element.h"
#include "gui/qt/renderer.h"

namespace talvora {

// Messages the tests' widgets send.
inline Message navigate(Page page) {
    return Message{Message::Navigate{page}};
}
inline Message path_changed(std::string text) {
    return Message{Message::CsvPathChanged{std::move(text)}};
}
inline Message config_changed(std::string text) {
    return Message{Message::ConfigTextChanged{std::move(text)}};
}

// A host window with a renderer whose messages are collected in `sent`.
class GuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_NE(QApplication::instance(), nullptr); }

    GuiTest() { host.resize(400, 300); }

    // Shows the host and gives it the keyboard focus, as a user's window would have.
    void show_active() {
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // Runs the deletions the renderer deferred to the event loop.
    static void flush_deletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Lays the host out now rather than on the next event loop turn.
    void lay_out() {
        QCoreApplication::sendPostedEvents();
        host.layout()->activate();
        QCoreApplication::sendPostedEvents();
    }

    QWidget host;
    std::vector<Message> sent;
    Renderer renderer{&host, [this](Message m) { sent.push_back(std::move(m)); }};
};

}  // namespace talvora
