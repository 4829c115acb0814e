// maker.cpp: a layer probe that includes the windows' generated maker texts and reads one.
// SPDX-License-Identifier: MIT
#include "maker.h"

int main()
{
    return maker::kWebAddress[0];
}
