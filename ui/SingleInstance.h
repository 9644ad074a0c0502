// One running Rivuka per data folder.
//
// The owner holds a lock file in the data folder (a stale lock left by a crashed
// run is taken over) and listens on a local socket named after the folder. A
// second start on the same folder finds the lock taken, asks the owner through
// that socket to bring its window forward, and ends without touching any file.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class TResult {
        Owner, // this process owns the folder
        OtherRunning, // another Rivuka owns it and was asked to come forward
        NoContact, // another Rivuka owns it but did not answer
        Failed, // the lock file cannot be made (the folder is missing or not writable)
    };

    // The folder must exist before Acquire.
    explicit TSingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~TSingleInstance() override;

    TResult Acquire();

    // The name of the local socket for a folder (same folder, same name).
    static QString ServerName(const QString& dataFolder);

    static QString LockFileName() { return QStringLiteral("Rivuka.lock"); }

signals:
    // A second start asked the owner to bring its window forward.
    void ActivationRequested();

private:
    bool AskOwnerToActivate();
    void StartServer();

    QString Folder;
    std::unique_ptr<QLockFile> Lock;
    std::unique_ptr<QLocalServer> Server;
};
