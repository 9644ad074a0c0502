// The session without a window: what a close does when the files cannot be
// written (ask, keep open, try again, rescue), the end of a run, read-only mode,
// and the commits and saves the safety net follows.
#include "ButtonsMemo.h"
#include "MemoSession.h"
#include "PresenterFakes.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs a real session on temporary folders with the fake editor and view. A test calls Open,
// types, and may block the page file; it then looks at the files and signals that result.
class TMemoSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid() && Home.isValid());
        // A rescue goes to the test's own folders.
        PreviousHome = qgetenv("HOME");
        // The environment belongs to the whole process, so the old values are kept for TearDown;
        // later tests would otherwise inherit folders that are gone.
        PreviousStateHome = qgetenv("XDG_STATE_HOME");
        qputenv("HOME", QFile::encodeName(Home.path()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(Home.filePath("state")));
    }

    // A session on a new data folder (a subfolder of the test's), its memos shown.
    void Open(const QString& name, bool readOnly = false)
    {
        // The old session ends before a new one takes over the same editor and view.
        Session.reset();
        Data = Folder.filePath(name);
        ASSERT_TRUE(QDir().mkpath(Data));
        Session = std::make_unique<TMemoSession>(QFile::encodeName(Data).toStdString(), Editor, View);
        // Read-only mode is set before the first show and the start, so the session never runs as
        // a writable one. Until Start, EndRun writes nothing.
        if (readOnly)
            Session->OpenReadOnly();
        Session->Memos().ShowFirst();
        Session->Start();
    }

    void TearDown() override
    {
        Session.reset();
        qputenv("HOME", PreviousHome);
        // qgetenv returns a null array for a variable that was not set; putting that back would
        // leave it set but empty, so it is removed instead.
        if (PreviousStateHome.isNull())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", PreviousStateHome);
    }

    // Puts the text into the editor without committing it: it reaches the memo only when write
    // mode is left or the session saves.
    void Type(const std::string& text)
    {
        Session->Memos().SetWriteMode(true);
        Editor.Text = text;
    }

    // The temporary file's name is taken by a folder: the page's write fails, also for root.
    void BlockPage0(bool blocked)
    {
        // mkdir fails if the folder is there and rmdir if it is not, so calls with true and false
        // must alternate.
        if (blocked)
            ASSERT_TRUE(QDir(Data).mkdir("TabData_00.ini.tmp"));
        else
            ASSERT_TRUE(QDir(Data).rmdir("TabData_00.ini.tmp"));
    }

    // A page file that does not exist yet counts as not holding the text.
    bool Page0Holds(const std::string& text) const
    {
        QFile file(Data + QStringLiteral("/TabData_00.ini"));
        return file.open(QIODevice::ReadOnly) && file.readAll().toStdString().find(text) != std::string::npos;
    }

    // A rescue folder that was never made gives an empty list, so its size can be compared with 0
    // directly.
    QStringList RescueFolders() const
    {
        return QDir(Home.filePath("state/Rivuka/rescue")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir Folder;
    QString Data; // the session's data folder
    QTemporaryDir Home;
    TFakeEditor Editor;
    TRecordingView View;
    // Declared after Editor and View, so it is destroyed before the two objects it was given.
    std::unique_ptr<TMemoSession> Session;

private:
    QByteArray PreviousHome;
    QByteArray PreviousStateHome;
};

TEST_F(TMemoSessionTest, ACloseWhoseWriteFailsDoesWhatTheAnswerSays)
{
    struct TCase
    {
        const char* Name;
        std::deque<TSaveFailureChoice> Answers;
        bool Closes;
        bool Saved; // the memo reached its page file
        bool Rescued;
        bool EndSucceeds;
    };
    using enum TSaveFailureChoice;
    const TCase cases[] = {
        {"keep open", {KeepOpen}, false, false, false, true},
        {"try again after the cause is gone", {Retry, Retry}, true, true, false, true},
        {"rescue and end", {RescueAndEnd}, true, false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the home folder, so that a rescue made by an earlier row is not counted in this
        // one.
        QDir(Home.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Home.path()));
        Open(QString::fromLatin1(c.Name));
        Type("typed\r\n");
        BlockPage0(true);
        std::deque<TSaveFailureChoice> answers = c.Answers;
        QStringList questions;
        QSignalSpy failures(Session.get(), &TMemoSession::EndFailed);
        const bool closes = Session->SaveBeforeClose([&](const QString& question) {
            questions << question;
            const TSaveFailureChoice answer = answers.front();
            answers.pop_front();
            // The cause goes away only with the last Retry. For {Retry, Retry} the first answer
            // leaves one in the queue and the next write fails again; the second empties it, the
            // folder is removed and the third write succeeds, after two questions.
            if (answers.empty() && answer == Retry)
                BlockPage0(false);
            return answer;
        }, [](const QString&) -> TSaveFailureChoice {
            // The second callback must stay unused here, as the home folder can take the rescue.
            ADD_FAILURE() << "the rescue found a place";
            return TSaveFailureChoice::KeepOpen;
        });
        EXPECT_EQ(closes, c.Closes);
        ASSERT_EQ(questions.size(), static_cast<qsizetype>(c.Answers.size()));
        EXPECT_TRUE(questions[0].contains(QStringLiteral("入力したメモはまだ保存されていません。")));
        EXPECT_EQ(Page0Holds("Memo=typed"), c.Saved);
        EXPECT_EQ(RescueFolders().size(), c.Rescued ? 1 : 0);
        // An ASSERT, because the message of the first signal is read next; it has to name the
        // rescue folder so the user can find the memo.
        ASSERT_EQ(failures.size(), c.Rescued ? 1 : 0);
        if (c.Rescued && !RescueFolders().isEmpty()) {
            EXPECT_TRUE(failures[0][0].toString().contains(RescueFolders()[0]));
        }
        // After "keep open" the block is still there; removing it lets EndRun save the memo,
        // though the close did not. The retry row has already removed it, and the rescue row stays
        // blocked, so its EndRun returns false.
        if (!c.Closes)
            BlockPage0(false);
        EXPECT_EQ(Session->EndRun(), c.EndSucceeds);
        EXPECT_EQ(Page0Holds("Memo=typed"), !c.Rescued);
    }
}

TEST_F(TMemoSessionTest, AFailedEndNobodyIsAskedAboutGoesToTheRescueFolderAndIsSaidOnce)
{
    Open("unattended");
    Type("typed\r\n");
    BlockPage0(true);
    // From here on a close asks neither question and goes ahead, leaving the failure to EndRun.
    Session->EndUnattended();
    auto nobody = [](const QString&) -> TSaveFailureChoice {
        ADD_FAILURE() << "nobody to ask";
        return TSaveFailureChoice::KeepOpen;
    };
    EXPECT_TRUE(Session->SaveBeforeClose(nobody, nobody));
    // The spy starts after the close, so the one signal counted below comes from the end of the
    // run. The second EndRun returns true and adds neither a signal nor a rescue folder.
    QSignalSpy failures(Session.get(), &TMemoSession::EndFailed);
    EXPECT_FALSE(Session->EndRun());
    EXPECT_TRUE(Session->EndRun()) << "the end runs once";
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(RescueFolders().size(), 1);
}

TEST_F(TMemoSessionTest, NothingIsWrittenBeforeTheStartNorInReadOnlyMode)
{
    {
        SCOPED_TRACE("not started");
        Session.reset();
        Data = Folder.filePath("not started");
        ASSERT_TRUE(QDir().mkpath(Data));
        Session = std::make_unique<TMemoSession>(QFile::encodeName(Data).toStdString(), Editor, View);
        // Neither ShowFirst nor Start has run, so this text belongs to no memo; an end that
        // committed it would leave a file in the folder.
        Editor.Text = "text never shown\r\n";
        EXPECT_TRUE(Session->EndRun());
        EXPECT_TRUE(QDir(Data).isEmpty());
    }
    {
        SCOPED_TRACE("read-only");
        Open("read-only", true);
        Type("typed\r\n");
        // Type asked for write mode and was refused, yet the editor holds the typed text; the end
        // must not write it.
        EXPECT_FALSE(Session->Memos().WriteMode());
        EXPECT_TRUE(Session->EndRun());
        EXPECT_TRUE(QDir(Data).isEmpty());
    }
}

TEST_F(TMemoSessionTest, LeavingWriteModeIsACommitAndTheWritesAreSaves)
{
    Open("saves");
    // Both spies start after Open, so signals from the opening are not counted.
    QSignalSpy committed(Session.get(), &TMemoSession::Committed);
    QSignalSpy saved(Session.get(), &TMemoSession::Saved);
    Type("typed\r\n");
    EXPECT_EQ(committed.size(), 0);
    Session->Memos().SetWriteMode(false);
    EXPECT_EQ(committed.size(), 1);
    Session->Save();
    EXPECT_EQ(saved.size(), 1);
    EXPECT_TRUE(Page0Holds("Memo=typed"));
    EXPECT_TRUE(Session->EndRun());
    // The end of the run counts as a save of its own, even with nothing typed since the last one.
    EXPECT_EQ(saved.size(), 2);
}

} // namespace
