/*
 * Lets one instance run per data folder and brings it forward when another is started. The folder
 * lock decides who is first; the local socket only carries the request to come forward. Both
 * starts derive the same socket name from the folder, so they must pass the same path text.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QLocalSocket>

namespace kavrix {

namespace {

constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivateRequest = QByteArrayLiteral("activate\n");

// Socket names are short on macOS; the folder's hash keeps each data folder apart.
QString serverNameFor(const QString& dataFolder) {
    // Sixteen hex digits after "kavrix-" make a name of 23 characters, however long the path is.
    const QByteArray hash = QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("kavrix-") + QString::fromLatin1(hash);
}

void askFirstInstanceToComeForward(const QString& serverName) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs)) return;
    socket.write(kActivateRequest);
    // The socket is destroyed on return, so the write is waited for here.
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
}

}  // namespace

std::unique_ptr<SingleInstance> SingleInstance::claim(const QString& dataFolder) {
    const QString serverName = serverNameFor(dataFolder);
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::tryTake(dataFolder);
    if (!lock) {
        askFirstInstanceToComeForward(serverName);
        return nullptr;
    }
    return std::make_unique<SingleInstance>(std::move(lock), serverName);
}

SingleInstance::SingleInstance(std::unique_ptr<DataFolderLock> lock, const QString& serverName)
    : _lock(std::move(lock)) {
    // The lock is ours, so a socket left under the name belongs to an instance that died.
    QLocalServer::removeServer(serverName);
    // Access options take effect only when set before listen.
    _server.setSocketOptions(QLocalServer::UserAccessOption);
    _server.listen(serverName);
    connect(&_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = _server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Trimming drops the newline, so the request matches with or without it.
                if (socket->readAll().startsWith(kActivateRequest.trimmed())) emit activationRequested();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

}  // namespace kavrix
