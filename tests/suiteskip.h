// SPDX-License-Identifier: MIT
// A suite that cannot run here at all says why and ends with status 77, which CTest
// counts as skipped: Qt Test ends a suite whose initTestCase() skipped with status 0,
// which CTest would count as passed.
#pragma once

#include <QtTest/QTest>

namespace kivra::testing {

inline bool& suiteSkipped()
{
    static bool skipped = false;
    return skipped;
}

// The status CTest reads as "skipped" (SKIP_RETURN_CODE of every suite).
inline constexpr int kSkippedStatus = 77;

// The status of a suite that ran with Qt Test's own status `status`.
[[nodiscard]] inline int suiteStatus(int status)
{
    return status == 0 && suiteSkipped() ? kSkippedStatus : status;
}

} // namespace kivra::testing

// In initTestCase(): the whole suite is skipped, for the reason given. In a test that
// no other entry runs either: the test is skipped, and CTest counts the suite as
// skipped, not passed, though its other tests ran.
#define KIVRA_SKIP_SUITE(reason)                                                                                       \
    do {                                                                                                               \
        kivra::testing::suiteSkipped() = true;                                                                         \
        QSKIP(reason);                                                                                                 \
    } while (false)
