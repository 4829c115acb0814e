// lines.cpp: a layer probe that includes the shared lines of five and reads them.
// SPDX-License-Identifier: MIT
#include "lines/lines.h"

int main()
{
    return lines::kLines[lines::kLineCount - 1][0] + lines::kCellLines[0].count;
}
