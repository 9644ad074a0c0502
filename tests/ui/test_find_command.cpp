// rivuka --find: the real program on a small store, without a display, while
// another Rivuka owns the folder; its output compared line for line.
#include "../edit/FindStoreFixture.h"
#include "HeldMemo.h"
#include "MemoSeals.h"
#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Literals here are UTF-8, so expected Japanese text becomes a QString in one place. The store
// keeps Shift_JIS bytes, so a comparison with such text also covers the program's conversion.
QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct TRun
{
    // Stays -1 for a run that crashed, since QProcess gives a usable exit code only after a normal
    // exit. No expected code is negative, so a crash can't pass for a result.
    int Code = -1;
    QStringList Lines;
    QString Errors;
};

// Runs the program with no display of any kind.
TRun RunProgram(const QString& folder, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit the test run's own display or platform plugin, and a
    // command that wrongly needs a display would still pass.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("RIVUKA_DATA_DIR"), folder);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(RIVUKA_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(30000));
    TRun run;
    run.Code = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    // Output "a\nb\n" splits into "a", "b" and an empty string, which takeLast removes. Empty
    // output splits into one empty string, so Lines ends up empty, as the cases without hits
    // expect.
    run.Lines = out.split(QLatin1Char('\n'));
    EXPECT_EQ(run.Lines.takeLast(), QString()) << "every line ends with a line break";
    run.Errors = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// Name, size and modification time of every entry of the folder.
std::map<QString, QString> Snapshot(const QString& folder)
{
    std::map<QString, QString> entries;
    // QDir leaves out dot files unless Hidden is given, so a hidden lock or temporary file would
    // go unnoticed. The map orders entries by name, so two snapshots compare equal whatever order
    // the listing has.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        entries[info.fileName()] = QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    return entries;
}

class FindCommand : public testing::Test
{
protected:
    // Each test gets its own folder holding the planted pages and the held memo. Both must be on
    // disk before a test starts the program, which is a separate process and sees only files.
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        TTabMemo pages(Path());
        PlantMemos(pages);
        pages.SaveAll();
        THeldMemo held;
        held.Memo = PlantedBytes(PlantedHeldMemo);
        held.Write(Path() + "/Rivuka.ini");
    }

    std::string Path() const { return Folder.path().toStdString(); }

    QTemporaryDir Folder;
};

TEST_F(FindCommand, PrintsEveryHitAndNeverTouchesTheFolder)
{
    // Another Rivuka owns the folder: the command takes no lock and needs none.
    TSingleInstance owner(Folder.path());
    ASSERT_EQ(owner.Acquire(), TSingleInstance::TResult::Owner);
    // Taken once the owner has the folder, so whatever Acquire leaves there belongs to both
    // snapshots.
    const auto before = Snapshot(Folder.path());

    struct TCase
    {
        QStringList Arguments;
        int Code;
        QStringList Lines;
    };
    // An output line is page, slot, line and text, split by tabs and counted from 1; the held memo
    // has 0 for page and slot. A line with two hits is printed twice, as slot 6 shows. Case and
    // width don't matter: half-width ｶﾞ, two characters, finds ガ. In Shift_JIS the second byte of
    // 表 and ソ equals a backslash, so a bytewise search would hit three times where one is
    // expected. The code is 0 for hits, 1 for none, 2 for wrong arguments.
    const TCase cases[] = {
        {{QStringLiteral("--find"), QStringLiteral("rivuka")}, 0,
            {U("1\t1\t2\tＲｉｖｕｋａの打ち合わせ"), U("1\t6\t2\trivuka 1.0 と RIVUKA 2.0"),
                U("1\t6\t2\trivuka 1.0 と RIVUKA 2.0"), U("0\t0\t1\t一時 rivuka")}},
        {{U("--find=ｶﾞｲﾄﾞ")}, 0, {U("4\t17\t1\tガイド"), U("4\t17\t3\tｶﾞｲﾄﾞは半角")}},
        {{QStringLiteral("--find"), U("パスワード")}, 0,
            {U("10\t3\t2\tパスワード: ﾊﾟｽﾜｰﾄﾞ"), U("10\t3\t2\tパスワード: ﾊﾟｽﾜｰﾄﾞ")}},
        {{QStringLiteral("--find"), QStringLiteral("\\")}, 0, {U("10\t3\t1\t表\\記とソ")}},
        {{QStringLiteral("--find"), U("見つからない")}, 1, {}},
        {{QStringLiteral("--find")}, 2, {}},
        {{QStringLiteral("--find"), QString()}, 2, {}},
        {{QStringLiteral("--find"), QStringLiteral("a"), QStringLiteral("b")}, 2, {}},
    };
    for (const TCase& c : cases) {
        const TRun run = RunProgram(Folder.path(), c.Arguments);
        EXPECT_EQ(run.Code, c.Code) << c.Arguments.join(QLatin1Char(' ')).toStdString() << run.Errors.toStdString();
        EXPECT_EQ(run.Lines, c.Lines) << c.Arguments.join(QLatin1Char(' ')).toStdString();
        // Finding nothing is no error, so code 1 must leave the error output as empty as code 0
        // does.
        EXPECT_EQ(run.Errors.isEmpty(), c.Code != 2) << run.Errors.toStdString();
    }
    EXPECT_EQ(Snapshot(Folder.path()), before);
}

TEST_F(FindCommand, AByteThatDoesNotDecodeIsPrintedAsAReplacementCharacter)
{
    TTabMemo pages(Path());
    // 0x81 opens a two-byte Shift_JIS character, but a space can't complete one. Only that byte is
    // replaced; the space and the text behind it survive and can still be found.
    pages.Pages[1]->SetMemo(0, std::string("x\x81 abc\r\n"));
    pages.SaveAll();
    const TRun run = RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("ABC")});
    EXPECT_EQ(run.Code, 0);
    EXPECT_EQ(run.Lines, QStringList {U("2\t1\t1\tx\uFFFD abc")});
}

// The lines of a secret memo other than its first stay off the terminal unless asked for.
TEST_F(FindCommand, SecretLinesAreMaskedWithoutShowSecrets)
{
    TTabMemo pages(Path());
    // The last line starts with 暗証.
    pages.Pages[2]->SetMemo(4, std::string("bank secret\r\npin secret 1234\r\n\x88\xc3\x8f\xd8 secret\r\n"));
    pages.Pages[2]->SetSecret(4, true);
    pages.SaveAll();
    const TRun masked = RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("secret")});
    EXPECT_EQ(masked.Code, 0);
    // Masking keeps the hit's place, the spaces and the length: "pin secret 1234" becomes 3, 6 and
    // 4 stars, and a full-width character becomes ●. The word searched for is masked too.
    EXPECT_EQ(masked.Lines,
        QStringList({U("3\t5\t1\tbank secret"), U("3\t5\t2\t*** ****** ****"), U("3\t5\t3\t●● ******")}));
    const TRun shown
        = RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("secret"), QStringLiteral("--show-secrets")});
    EXPECT_EQ(shown.Lines,
        QStringList({U("3\t5\t1\tbank secret"), U("3\t5\t2\tpin secret 1234"), U("3\t5\t3\t暗証 secret")}));
    // The option only modifies a search, so without --find it counts as wrong usage.
    EXPECT_EQ(RunProgram(Folder.path(), {QStringLiteral("--show-secrets")}).Code, 2);
}

// Sealed memos are not searched (not even their caption), and the command says how
// many it skipped; what is left is found as before.
TEST_F(FindCommand, SealedMemosAreSkippedAndCounted)
{
    TTabMemo pages(Path());
    TSealKeys keys(Path(), nullptr, TArgonLimits{1, 8192});
    keys.CreateFirstKey("kumo");
    const TMemoSeals seals(keys);
    pages.Pages[2]->SetMemo(4, seals.Seal("rivuka bank\r\nrivuka pin\r\n"));
    // This memo lacks the word searched for and still counts: the 2 in the message is the number
    // of sealed memos, not of possible hits.
    pages.Pages[7]->SetMemo(0, seals.Seal("note\r\n"));
    pages.SaveAll();
    const TRun run = RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("rivuka")});
    EXPECT_EQ(run.Code, 0);
    // The same four hits as in the unsealed store: one in slot 1, two in slot 6, one in the held
    // memo. Reading the sealed memo would add two more.
    EXPECT_EQ(run.Lines.size(), 4) << run.Lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(run.Lines.join(QLatin1Char('\n')).contains(QStringLiteral("bank")));
    EXPECT_TRUE(run.Errors.contains(U("鍵のかかったメモ 2 件は探していません"))) << run.Errors.toStdString();
    // Only a sealed memo holds the word: nothing found, as grep says.
    EXPECT_EQ(RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("bank")}).Code, 1);
}

TEST_F(FindCommand, APageThatCannotBeReadIsAnError)
{
    // A folder in place of a page data file cannot be read, also by root.
    QFile::remove(Folder.filePath(QStringLiteral("TabData_04.ini")));
    // mkdir fails if the file is still there, so this also proves that the removal worked.
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("TabData_04.ini")));
    const TRun run = RunProgram(Folder.path(), {QStringLiteral("--find"), QStringLiteral("rivuka")});
    EXPECT_EQ(run.Code, 2);
    // The word does occur on page 1, but one unreadable page holds back every hit, so a partial
    // result can't be taken for a full one.
    EXPECT_TRUE(run.Lines.isEmpty());
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("TabData_04.ini"))) << run.Errors.toStdString();
}

TEST_F(FindCommand, AFailedWriteOfTheOutputIsAnError)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RIVUKA_DATA_DIR"), Folder.path());
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess program;
    program.setProcessEnvironment(environment);
    // /dev/full opens normally and fails each write as if the disk were full. With buffered output
    // the failure may show only at the flush, so the exit code has to wait for that. RunProgram
    // reads the output through a pipe, hence the separate process here.
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(RIVUKA_PROGRAM), {QStringLiteral("--find"), QStringLiteral("rivuka")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
}

TEST_F(FindCommand, AFolderThatIsNoneIsAnError)
{
    // A plain file stands for a folder that cannot be read, also by root.
    const QString file = Folder.filePath(QStringLiteral("TabData_00.ini"));
    struct TCase
    {
        const char* Name;
        QStringList Arguments;
        QString Said;
    };
    // RunProgram still sets RIVUKA_DATA_DIR to the good folder, so these errors also show that
    // --data-dir wins over the variable, in both spellings.
    const TCase cases[] = {
        {"missing folder", {"--data-dir", "/nonexistent", "--find", "abc"}, U("フォルダ /nonexistent がありません")},
        {"missing folder, long name", {"--data-dir=/nonexistent/memos", "--find=abc"},
            U("フォルダ /nonexistent/memos がありません")},
        {"a file", {"--data-dir", file, "--find", "abc"}, U("フォルダ %1 を読めません").arg(file)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunProgram(Folder.path(), c.Arguments);
        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Lines.isEmpty());
        // An exact match, so a stray warning from a library on the error output fails the test
        // too.
        EXPECT_EQ(run.Errors, QStringLiteral("rivuka: ") + c.Said + QLatin1Char('\n'));
    }
    // Naming a missing folder must not create it.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent")));
}

} // namespace
