// endprocess_windows.cpp: ending the process at once on Windows, where _Exit waits for the thread blocked in a write.
// SPDX-License-Identifier: MIT
// The C runtime's _Exit ends by ExitProcess, which first runs every DLL's detach code, and
// with the main thread blocked in a write to a full pipe that never finished: under Wine the
// program went on until the manager read. TerminateProcess runs none of it.
#include "endprocess.h"

#include <cstdlib>

#include <windows.h>

void endProcess(int status)
{
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
    // Not reached: TerminateProcess does not return to the process it ends.
    std::_Exit(status);
}
