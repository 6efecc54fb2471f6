// SPDX-License-Identifier: MIT
// The walk with AVX-512. This file alone is compiled for AVX-512 and the extensions it
// goes with (KIVRA_AVX512_EXTENSIONS in core/CMakeLists.txt); it is called only where
// the processor has every one of them.
#include "kernel.h"
#include "vector_avx512.h"

namespace kivra::walk {

static_assert(WalkVector<avx512::Vector>);
static_assert(ClassifiesRuns<avx512::Vector>);

std::size_t walkAvx512(const Job& job)
{
    return walkLines<avx512::Vector>(job);
}

} // namespace kivra::walk
