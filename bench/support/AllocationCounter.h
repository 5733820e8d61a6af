#pragma once
// Counts heap allocations made through operator new, so benchmarks can report allocations per call.

#include <cstdint>

/// Allocations made through the global operator new since the program started.
std::uint64_t qv_bench_allocations();
