#include "shell/file_dialog.h"

#include <QFileDialog>
#include <memory>

namespace talvora {

void pick_csv_file(std::function<void(Message)> dispatch) {
    auto* dialog = new QFileDialog(nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Without a parent it is a window of its own; it must not keep the program running once
    // the main window is closed.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("CSV files (*.csv)"));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, dispatch](int result) {
        std::optional<std::string> path;
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) {
            path = files.front().toStdString();
        }
        dispatch(Message::CsvPicked{std::move(path)});
    });
    dialog->show();
}

}  // namespace talvora
