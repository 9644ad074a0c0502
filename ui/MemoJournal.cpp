/*
 * Two single-shot timers lead to WriteNow(), which hands a snapshot to the writer thread in Run().
 * The threads share PendingWrite, PendingRemove and Stop, guarded by Lock and signalled through
 * Wake. Queuing a write cancels a waiting removal and the reverse, so at most one request waits.
 */
#include "MemoJournal.h"

#include "ErrorText.h"
#include "RivukaError.h"

#include <cstdio>

TMemoJournal::TMemoJournal(std::string dataFolder, TSnapshot snapshot, QObject* parent)
    : QObject(parent)
    , Folder(std::move(dataFolder))
    , Snapshot(std::move(snapshot))
{
    Timer.setSingleShot(true);
    Timer.setInterval(DelayMs);
    connect(&Timer, &QTimer::timeout, this, &TMemoJournal::WriteNow);
    LongestTimer.setSingleShot(true);
    LongestTimer.setInterval(LongestDelayMs);
    connect(&LongestTimer, &QTimer::timeout, this, &TMemoJournal::WriteNow);
}

TMemoJournal::~TMemoJournal()
{
    {
        // Stop is set under Lock so that the writer cannot miss the wake-up between testing its
        // condition and going to sleep.
        const std::lock_guard<std::mutex> hold(Lock);
        Stop = true;
    }
    Wake.notify_one();
    if (Writer.joinable())
        Writer.join();
}

void TMemoJournal::TextChanged()
{
    Timer.start();
    // Steady typing never pauses: the first change since the last snapshot bounds the wait.
    if (!LongestTimer.isActive())
        LongestTimer.start();
}

void TMemoJournal::WriteNow()
{
    Timer.stop();
    LongestTimer.stop();
    std::optional<TRecoveryEntry> entry = Snapshot ? Snapshot() : std::nullopt;
    // Without a snapshot, a request already queued and Journaled stay as they are.
    if (!entry) {
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(Lock);
        PendingWrite = std::move(entry);
        PendingRemove = false;
    }
    Journaled = true;
    // The writer starts with the first write: a run that never types needs none.
    if (!Writer.joinable())
        Writer = std::thread([this] { Run(); });
    Wake.notify_one();
}

void TMemoJournal::Discard()
{
    Timer.stop();
    LongestTimer.stop();
    // A journal file is left alone unless this object has requested a write since the last
    // Discard().
    if (!Journaled) {
        return;
    }
    Journaled = false;
    {
        const std::lock_guard<std::mutex> hold(Lock);
        PendingWrite.reset();
        PendingRemove = true;
    }
    Wake.notify_one();
}

void TMemoJournal::Run()
{
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Wake.wait(hold, [this] { return Stop || PendingWrite || PendingRemove; });
        // Pending work is tested before Stop, so a request queued before destruction is still
        // carried out.
        if (PendingWrite) {
            const TRecoveryEntry entry = std::move(*PendingWrite);
            // A moved-from optional still counts as filled; without the reset the loop would write
            // again.
            PendingWrite.reset();
            // Disk work runs unlocked, so WriteNow() and Discard() need not wait for it.
            hold.unlock();
            try {
                RecoveryJournal::Write(Folder, entry);
            } catch (const RivukaError& error) {
                // The memo itself is still in the editor; only the safety net is missing.
                std::fprintf(stderr, "Rivuka: %s\n", ErrorText(error).toUtf8().constData());
            }
            hold.lock();
        } else if (PendingRemove) {
            PendingRemove = false;
            hold.unlock();
            RecoveryJournal::Remove(Folder);
            hold.lock();
        } else if (Stop) {
            return;
        }
    }
}
