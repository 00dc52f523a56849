// Shared state of the formula engine and indicator library.
#pragma once

class tdictionary;
class tmycompiler;

// Operator priorities of the formula compilers, filled once at start.
extern tdictionary* gs_priority;
// The one formula compiler, created at start right after gs_priority.
extern tmycompiler* gs_compiler;
