// SPDX-License-Identifier: MIT
// The walk with AVX2. This file alone is compiled for AVX2 and the extensions it goes
// with (KIVRA_AVX2_EXTENSIONS in core/CMakeLists.txt); it is called only where the
// processor has every one of them.
#include "kernel.h"
#include "vector_avx2.h"

namespace kivra::walk {

static_assert(WalkVector<avx2::Vector>);

std::size_t walkAvx2(const Job& job)
{
    return walkLines<avx2::Vector>(job);
}

} // namespace kivra::walk
