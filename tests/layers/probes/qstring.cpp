// qstring.cpp: a layer probe that includes Qt Core's string and calls into Qt Core.
// SPDX-License-Identifier: MIT
#include <QString>

int main()
{
    return static_cast<int>(QString::number(42).size());
}
