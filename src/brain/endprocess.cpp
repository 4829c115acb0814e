// endprocess.cpp: ending the process at once where the C library's _Exit does just that.
// SPDX-License-Identifier: MIT
#include "endprocess.h"

#include <cstdlib>

void endProcess(int status)
{
    std::_Exit(status);
}
