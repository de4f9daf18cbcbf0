/*
 * Picks the per-machine text from Qt's system info: the machine's unique id when there is one,
 * otherwise the host name.
 */
#include "platform/machine.h"

#include <QByteArray>
#include <QString>
#include <QSysInfo>

namespace talvora {

std::string machine_password() {
    const QByteArray id = QSysInfo::machineUniqueId();
    if (!id.isEmpty()) return id.toStdString();
    const QString host = QSysInfo::machineHostName();
    if (!host.isEmpty()) return host.toStdString();
    return {};
}

}  // namespace talvora
