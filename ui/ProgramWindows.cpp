/*
 * Defines the three window pointers, which stay null until something assigns them.
 */
#include "ProgramWindows.h"

TF_Main* F_Main = nullptr;
TF_About* F_About = nullptr;
TF_View* F_View = nullptr;
