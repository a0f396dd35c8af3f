#pragma once

#include <array>
#include <cstdint>

#include "core/TestState.h"
#include "mirror/MirrorProfile.h"

// What a completed test measured: the readings of every zone and set, and
// everything the result files say about them. Made once, when the test
// completes, and never changed: settings changed later (sets, units, step size,
// light source) or a mirror chosen later never reach the files of this test.
// The names are those of the test state the values were taken from.
struct TestRecord {
    // The mirror measured, as its profile stood (WorkNum: this test's number
    // then); lengths in the units it was entered in.
    MirrorProfile mirror;
    // Sampling radius of each zone 1..NZ, a fraction of the mirror's radius.
    std::array<double, kMaxZones + 1> ZoneRadius{};
    int32_t Reps = 0;          // sets of readings minus 1
    bool Metric = false;       // the readings and the mirror's lengths are in millimetres
    bool FixedSource = false;  // the light source stood still
    // ZoneResults[set][zone], in the units above.
    std::array<std::array<double, kMaxZones + 1>, kMaxReps + 1> ZoneResults{};
    double TestStdDev = 0;  // the spread, in millimetres
};

// The record of the test that has just completed in the state.
TestRecord MakeTestRecord(const TestState& s, bool fixedSource);

// The record was measured on the state's current mirror: the same profile name
// (in any letter case, as its files are found) with the same values. The test
// number is no part of it: saves advance it.
bool MeasuredOnCurrentMirror(const TestRecord& test, const TestState& s);
