#pragma once
// The one error type of the program: a file that cannot be read or written, a text
// that cannot be converted. what() is the message for the user, in UTF-8; each user
// command runs inside a guard that shows it in a message box.
#include <stdexcept>

class RivukaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
