// toolkit.cpp: a layer probe that includes a toolkit header and reads what only the toolkit's library defines.
// SPDX-License-Identifier: MIT
#include "toolkit/form.h"

int main()
{
    return tk::Form::staticMetaObject.className()[0];
}
