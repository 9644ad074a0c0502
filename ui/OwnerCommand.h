// Commands for the Rivuka that owns a data folder: show, hide or toggle its
// window. They travel through the socket a second start uses (SingleInstance.h)
// and need no display, so `rivuka --toggle` returns as soon as the owner has read
// the request; the window changes when the owner's event loop next runs.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

enum class TOwnerCommand
{
    None, // no command: the program starts
    Show, // bring the window forward (what a second start asks too)
    Hide,
    Toggle, // hide the window in front, show it otherwise
};

// The request line of a command, "show\n", "hide\n" or "toggle\n".
QByteArray OwnerCommandRequest(TOwnerCommand command);

// The command of a request; "activate" (a second start) is Show. Nothing for
// anything else.
std::optional<TOwnerCommand> ParseOwnerCommand(QByteArrayView request);

enum class TOwnerAnswer
{
    Done, // the owner read the command
    NoOwner, // nothing answers on the socket: no Rivuka owns the folder
    NoContact, // something is there but gave no answer within timeoutMs
};

// Sends command to the owner listening on socketPath and waits for its answer.
TOwnerAnswer SendOwnerCommand(const QString& socketPath, TOwnerCommand command, int timeoutMs);

// The command of the command line for the owner of the data folder (optionDir:
// --data-dir). Needs a QCoreApplication, no display. The exit code, or nothing
// when no owner runs and the program is to start itself (--show and --toggle).
std::optional<int> RunOwnerCommand(TOwnerCommand command, const QString& optionDir);
