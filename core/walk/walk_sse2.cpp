// SPDX-License-Identifier: MIT
// The walk with SSE2, which every x86-64 processor has.
#include "kernel.h"
#include "vector_sse2.h"

namespace kivra::walk {

static_assert(WalkVector<sse2::Vector>);

std::size_t walkSse2(const Job& job)
{
    return walkLines<sse2::Vector>(job);
}

} // namespace kivra::walk
