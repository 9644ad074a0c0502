// The program's millisecond tick count: a steady clock taken as unsigned 32
// bits, so it wraps like a system tick counter. Tests put in a clock of their own.
#pragma once

#include <cstdint>
#include <functional>

std::uint32_t TickCount();

// An empty source puts the steady clock back.
void SetTickSource(std::function<std::uint32_t()> source);
