#pragma once
// The one error type of the program: a file that cannot be read or written, a text
// that cannot be converted. The libraries below the windows say what failed as a code
// with the file (or folder, or conversion) it concerns and the reason (errno); the
// words for the user come from ErrorText (app/ErrorText.h), in the user's language.
// Each user command runs inside a guard that shows them in a message box.
#include <stdexcept>
#include <string>
#include <utility>

enum class TErrorCode
{
    Worded,            // a message already in the user's words (what())
    CannotOpen,        // the file exists but cannot be read
    CannotCreate,      // the file cannot be created or put in place
    WriteError,        // writing or flushing failed (Subject may be empty)
    CannotCreateFolder,
    NotWrittenCorrectly, // read back, the file differs from what was written
    NoRescueFolder,    // no folder took the unsaved memos
    NoConversion,      // the C library has no such conversion; Subject: "from -> to"
    Utf8Conversion,    // the text holds no UTF-8 character at all
};

class RivukaError : public std::runtime_error
{
public:
    // reason: errno of the failed call, 0 when there is none to tell.
    explicit RivukaError(TErrorCode code, std::string subject = {}, int reason = 0)
        : std::runtime_error(TechnicalText(code, subject))
        , ErrorCode(code)
        , ErrorSubject(std::move(subject))
        , ErrorReason(reason)
    {
    }
    // A message already worded for the user.
    explicit RivukaError(const std::string& message)
        : std::runtime_error(message)
        , ErrorCode(TErrorCode::Worded)
    {
    }

    TErrorCode Code() const { return ErrorCode; }
    const std::string& Subject() const { return ErrorSubject; }
    int Reason() const { return ErrorReason; }

private:
    // what() for a code: not for the user, only for a log that has nothing better.
    static std::string TechnicalText(TErrorCode code, const std::string& subject)
    {
        return "error " + std::to_string(static_cast<int>(code)) + (subject.empty() ? "" : ": " + subject);
    }

    TErrorCode ErrorCode;
    std::string ErrorSubject;
    int ErrorReason = 0;
};
