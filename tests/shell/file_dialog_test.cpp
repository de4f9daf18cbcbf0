#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "shell/file_dialog.h"

namespace talvora {
namespace {

QFileDialog* open_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The dialog has no parent window, yet closing the main window still ends the program.
TEST(FileDialog, OpenDialogDoesNotKeepTheProgramRunning) {
    std::vector<Message> sent;
    QWidget window;
    window.show();
    pick_csv_file([&](Message m) { sent.push_back(std::move(m)); });
    ASSERT_NE(open_dialog(), nullptr);

    QTimer::singleShot(0, &window, [&] { window.close(); });
    // Should the loop go on, end it with a code the test can tell apart.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(2); });
    EXPECT_EQ(QApplication::exec(), 0);

    // Whether the dialog was closed with the program or is closed now, it answers once.
    if (QFileDialog* dialog = open_dialog()) dialog->reject();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Message(Message::CsvPicked{std::nullopt}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace talvora
