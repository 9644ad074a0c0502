#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <unistd.h>

namespace {
constexpr int ContactTimeoutMs = 2000;
const QByteArray ActivateMessage = "activate\n";
} // namespace

TSingleInstance::TSingleInstance(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , Folder(dataFolder)
{
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::ServerName(const QString& dataFolder)
{
    QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir::cleanPath(QDir(dataFolder).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("Rivuka-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash.left(16)));
}

TSingleInstance::TResult TSingleInstance::Acquire()
{
    Lock = std::make_unique<QLockFile>(QDir(Folder).filePath(LockFileName()));
    // Only a lock whose process is gone is stale; age alone never is, however long Rivuka runs.
    Lock->setStaleLockTime(0);
    if (Lock->tryLock(0)) {
        StartServer();
        return TResult::Owner;
    }
    const QLockFile::LockError error = Lock->error();
    Lock.reset();
    if (error != QLockFile::LockFailedError)
        return TResult::Failed;
    return AskOwnerToActivate() ? TResult::OtherRunning : TResult::NoContact;
}

bool TSingleInstance::AskOwnerToActivate()
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(Folder));
    if (!socket.waitForConnected(ContactTimeoutMs))
        return false;
    socket.write(ActivateMessage);
    if (!socket.waitForBytesWritten(ContactTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void TSingleInstance::StartServer()
{
    const QString name = ServerName(Folder);
    // We hold the lock, so a socket of that name is left over from a crashed run.
    QLocalServer::removeServer(name);
    Server = std::make_unique<QLocalServer>();
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(name))
        return; // the window cannot be brought forward, but the folder is still ours
    connect(Server.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains("activate"))
                    emit ActivationRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}
