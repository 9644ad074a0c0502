// Journals the memo being typed about 2 seconds after the last change, and while
// typing goes on without such a pause at most about 5 seconds after the first
// change not yet journaled, so that a crash loses at most those seconds
// (RecoveryJournal.h keeps the file's format).
//
// Typing only restarts a timer (and starts the longer one when it is not running).
// When either runs out, the snapshot (taken on the
// user-interface thread: the editor's text with its page and slot) goes to a
// writer thread of this object, which writes the file and flushes it to disk away
// from the typing; the thread starts with the first write. Discard, after a commit
// or a save, removes the file once the writes queued before it are done; the
// latest request wins.
#pragma once

#include "RecoveryJournal.h"

#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class TMemoJournal : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 2000;
    static constexpr int LongestDelayMs = 5000;
    // Called when the timer runs out; nullopt writes nothing.
    using TSnapshot = std::function<std::optional<TRecoveryEntry>()>;

    TMemoJournal(std::string dataFolder, TSnapshot snapshot, QObject* parent = nullptr);
    // Finishes the queued request, then ends the writer.
    ~TMemoJournal() override;

    // The editor's text changed in write mode.
    void TextChanged();
    // The memo was committed or saved: no journal is needed any more.
    void Discard();
    // Takes the snapshot now instead of when the timer runs out.
    void WriteNow();

private:
    void Run();

    std::string Folder;
    TSnapshot Snapshot;
    QTimer Timer; // the pause
    QTimer LongestTimer; // from the first change not yet journaled
    bool Journaled = false; // a write was requested since the last Discard

    std::mutex Lock;
    std::condition_variable Wake;
    std::optional<TRecoveryEntry> PendingWrite;
    bool PendingRemove = false;
    bool Stop = false;
    std::thread Writer;
};
