// The commands for the running program: their request lines, and each one
// reaching the owner of a folder through the socket a second start uses.
#include "OwnerCommand.h"
#include "SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Checks the wording of the commands by itself first, by parsing literal lines and by feeding
// written requests back to the parser. The other two tests go through real socket paths: one sends
// to an owner living in the same process and counts its signals, the other to paths where nobody
// answers. Each of those makes its own temporary folder, so no state passes between tests.
TEST(OwnerCommand, RequestLinesReadBack)
{
    struct TCase
    {
        const char* Request;
        std::optional<TOwnerCommand> Command;
    };
    // The line end may be missing, but the word must match whole: "togglehide" begins with a known
    // command and still gives nullopt.
    const TCase cases[] = {
        {"show\n", TOwnerCommand::Show},
        {"hide\n", TOwnerCommand::Hide},
        {"toggle\n", TOwnerCommand::Toggle},
        {"activate\n", TOwnerCommand::Show}, // a second start
        {"toggle", TOwnerCommand::Toggle},
        {"", std::nullopt},
        {"togglehide\n", std::nullopt},
        {"quit\n", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Request);
        EXPECT_EQ(ParseOwnerCommand(c.Request), c.Command);
    }
    for (TOwnerCommand command : {TOwnerCommand::Show, TOwnerCommand::Hide, TOwnerCommand::Toggle})
        EXPECT_EQ(ParseOwnerCommand(OwnerCommandRequest(command)), command);
}

TEST(OwnerCommand, EachCommandReachesTheOwnerOfTheFolder)
{
    QTemporaryDir folder;
    TSingleInstance owner(folder.path());
    ASSERT_EQ(owner.Acquire(), TSingleInstance::TResult::Owner);
    // The spies must be connected before the first send, since they count only what is emitted
    // afterwards.
    QSignalSpy shows(&owner, &TSingleInstance::ActivationRequested);
    QSignalSpy hides(&owner, &TSingleInstance::HideRequested);
    QSignalSpy toggles(&owner, &TSingleInstance::ToggleRequested);
    const QString socket = TSingleInstance::SocketPath(folder.path());
    for (TOwnerCommand command : {TOwnerCommand::Toggle, TOwnerCommand::Hide, TOwnerCommand::Show})
        EXPECT_EQ(SendOwnerCommand(socket, command, 5000), TOwnerAnswer::Done);
    // The signals come on the owner's own thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows.count() + hides.count() + toggles.count() == 3; }, 5000));
    // The wait ends on the sum, which 3 + 0 + 0 would also reach; the separate counts prove that
    // each command raised its own signal.
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(hides.count(), 1);
    EXPECT_EQ(shows.count(), 1);
}

TEST(OwnerCommand, NoOwnerWithoutASocketOrWithOneLeftByACrash)
{
    QTemporaryDir runtime;
    const QString missing = runtime.filePath(QStringLiteral("Rivuka-none"));
    EXPECT_EQ(SendOwnerCommand(missing, TOwnerCommand::Toggle, 1000), TOwnerAnswer::NoOwner);

    // A socket file that nobody listens on any more.
    const QString stale = runtime.filePath(QStringLiteral("Rivuka-stale"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, because the path is copied in below without its terminating NUL.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray path = stale.toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), path.size());
    // bind creates the socket file and close leaves it there, so the path exists but a connection
    // to it is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_EQ(SendOwnerCommand(stale, TOwnerCommand::Show, 1000), TOwnerAnswer::NoOwner);
}

} // namespace
