// endprocess.h: ends the console program at once from any thread, whatever its other thread is doing.
// SPDX-License-Identifier: MIT
#pragma once

// Nothing more runs: no destructors, no flushing, no handlers at exit. For END while the
// main thread waits in a write no one will read.
[[noreturn]] void endProcess(int status);
