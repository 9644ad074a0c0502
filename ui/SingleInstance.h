// One running Rivuka per data folder.
//
// The owner holds a lock on a file named after the data folder in the user's runtime
// folder and listens on a local socket named the same way: the name is a hash of
// the folder's path with symbolic links resolved, so one folder reached by two paths
// has one owner. A second start on the same folder finds the lock taken, asks the
// owner through that socket to bring its window forward, and ends without touching
// any other file. Nothing of it is in the data folder, which a sync engine may share
// with another machine (older versions kept Rivuka.lock there: the owner removes
// it, and an older Rivuka still holding it counts as the owner).
// The same socket takes the commands of `rivuka --show`, `--hide` and `--toggle`
// (OwnerCommand.h).
//
// The lock is the kernel's (flock), not QLockFile: the kernel lets it go when its
// process ends in any way, so a crashed run never leaves a stale lock, and taking
// it needs no write forced to disk, which QLockFile does at every start. The owner
// removes the lock file at its end. The socket is a plain Unix-domain socket rather
// than QLocalServer: QtNetwork would bring Kerberos and the proxy libraries into
// every start of the program. A folder that cannot be written is told by trying to
// make a file in it.
//
// The owner answers on a thread of its own, so a second start gets its answer at
// once even while the window is busy (a download, a modal box, a slow start); the
// window is brought forward when its event loop next runs. A second start waits up
// to ContactTimeoutMs for the answer, also for an owner that has taken the lock but
// does not listen yet (it is still starting): only an owner that took the call and
// gave no answer in that time is busy. An owner that ends meanwhile leaves the
// folder to the second start.
#pragma once

#include <QObject>
#include <QString>
#include <thread>

class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class TResult {
        Owner, // this process owns the folder
        OtherRunning, // another Rivuka owns it and was asked to come forward
        NoContact, // another Rivuka owns it but did not answer in time (it is busy)
        ReadOnly, // the folder cannot be written: to be opened for reading, without a lock
        Failed, // the folder is missing or not a folder, or the lock file cannot be opened
    };

    // The folder must exist before Acquire.
    explicit TSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    TResult Acquire();

    // The path of the local socket for a folder (same folder, same path), in the
    // user's runtime folder, or the temporary folder when there is none.
    static QString SocketPath(const QString& dataFolder);

    // The lock file for a folder: the socket's path with ".lock" added.
    static QString LockPath(const QString& dataFolder);
    // The lock file that older versions kept in the data folder.
    static QString OldLockFileName() { return QStringLiteral("Rivuka.lock"); }

    // How long a second start waits for the owner's answer.
    static constexpr int ContactTimeoutMs = 10000;
    // How often it looks again for an owner that does not listen yet.
    static constexpr int ContactRetryMs = 50;

signals:
    // A second start or `rivuka --show` asked the owner to bring its window forward.
    void ActivationRequested();
    // `rivuka --hide` and `rivuka --toggle` (OwnerCommand.h).
    void HideRequested();
    void ToggleRequested();

private:
    enum class TContact {
        Answered,
        NoAnswer, // the owner took the call and did not answer in time
        OwnerEnded, // the owner let go of the lock before it listened
    };
    TContact AskOwnerToActivate();
    // Whether some process holds the lock on the lock file.
    bool LockIsHeld() const;
    bool OlderOwnerHoldsTheFolder();
    void ReleaseLock();
    void StartServer();
    void Serve(); // the answering thread
    void Answer(int connection);

    QString Folder;
    int LockFd = -1; // the locked file, while this process owns the folder
    QByteArray LockFile; // LockPath of the folder
    int ServerFd = -1;
    QByteArray ServerPath; // the socket file this owner made, removed at the end
    int StopPipe[2] = {-1, -1}; // a byte in it ends the answering thread
    std::thread Answerer;
};
