// binarystdio_windows.cpp: the console program's standard input and output as bytes on Windows, so CR LF passes as it is.
// SPDX-License-Identifier: MIT
// The C runtime opens both in text mode, which writes every "\r\n" as "\r\r\n" and takes a
// Ctrl+Z byte for the end of input. Switched before main runs, so no read or write comes first.
#include <cstdio>

#include <fcntl.h>
#include <io.h>

namespace {

[[maybe_unused]] const bool kBinaryStreams = [] {
    return _setmode(_fileno(stdin), _O_BINARY) != -1 && _setmode(_fileno(stdout), _O_BINARY) != -1;
}();

} // namespace
