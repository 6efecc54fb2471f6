// SPDX-License-Identifier: MIT
// The walk with SSE2, which every x86-64 processor has.
#include "kernel.h"
#include "vector_sse2.h"

namespace kivra::walk {

void walkSse2(const Job& job)
{
    walkLines<sse2::Vector>(job);
}

} // namespace kivra::walk
