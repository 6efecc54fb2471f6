// SPDX-License-Identifier: MIT
// A random source that plays back given values, for exact draws in tests.
#pragma once

#include "random.h"
#include "ticket.h"

#include <QtTest/QTest>

#include <deque>
#include <string>

class ScriptedRandom final : public kivra::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::initializer_list<double> values)
        : values_(values)
    { }

    // The value that draws lottery number n (1 to the highest).
    static double drawing(int n) { return (n - 1 + 0.5) / kivra::kHighestNumber; }

    void push(double value) { values_.push_back(value); }
    void pushDrawing(std::initializer_list<int> numbers)
    {
        for (const int n : numbers)
            push(drawing(n));
    }

    double next() override
    {
        ++taken;
        order += 'n';
        if (values_.empty()) {
            // A test that runs out of script has a wrong expectation of how much is drawn.
            QTest::qFail("the scripted random source ran out of values", __FILE__, __LINE__);
            return 0;
        }
        const double value = values_.front();
        values_.pop_front();
        return value;
    }
    void seedFromClock() override
    {
        ++seedings;
        order += 's';
    }

    [[nodiscard]] std::size_t left() const { return values_.size(); }

    int taken = 0;
    int seedings = 0;
    std::string order; // "n" for each value taken, "s" for each seeding, as they came

private:
    std::deque<double> values_;
};
