// brain.cpp: a layer probe that includes the console program's session and calls into its library.
// SPDX-License-Identifier: MIT
#include "brain/session.h"

int main()
{
    return brain::parseStrength("1").has_value() ? 0 : 1;
}
