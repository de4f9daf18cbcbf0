// The smallest Qt Widgets program that shows one window of the client's size: the yardstick
// for the client's start-up time.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(1440, 900);
    window.show();
    return QApplication::exec();
}
