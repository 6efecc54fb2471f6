// SPDX-License-Identifier: MIT
// The walk for every processor, eight bytes at a time in a 64-bit integer.
#include "kernel.h"
#include "vector_portable.h"

namespace kivra::walk {

static_assert(WalkVector<portable::Vector>);

std::size_t walkPortable(const Job& job)
{
    return walkLines<portable::Vector>(job);
}

} // namespace kivra::walk
