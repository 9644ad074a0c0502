// The user's words for an error of the libraries below the windows: they report a
// code with the file and the reason (RivukaError.h), the words come from here in the
// language of the interface (Japanese as written, others from the catalogues).
#pragma once

#include <QString>
#include <exception>

class RivukaError;

QString ErrorText(const RivukaError& error);
// A RivukaError as above; any other exception by its own what().
QString ErrorText(const std::exception& error);
