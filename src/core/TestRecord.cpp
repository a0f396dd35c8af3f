/*
 * Builds a test record from the shared state and tells whether a record belongs to the mirror now
 * loaded.
 */
#include "core/TestRecord.h"

TestRecord MakeTestRecord(const TestState& s, bool fixedSource) {
    TestRecord test;
    test.WorkFile = s.WorkFile;
    test.MirDiam = s.MirDiam;
    test.Roc = s.Roc;
    test.CC = s.CC;
    test.Obst = s.Obst;
    test.NZ = s.NZ;
    test.ZoneRadius = s.ZoneRadius;
    test.Reps = s.Reps;
    test.Metric = s.Metric;
    test.FixedSource = fixedSource;
    test.ZoneResults = s.ZoneResults;
    test.TestStdDev = s.TestStdDev;
    return test;
}

bool MeasuredOnCurrentMirror(const TestRecord& test, const TestState& s) {
    // File names match regardless of case; the five mirror figures must be exactly equal.
    return test.WorkFile.compare(s.WorkFile, Qt::CaseInsensitive) == 0 &&
           test.MirDiam == s.MirDiam && test.Roc == s.Roc && test.CC == s.CC &&
           test.Obst == s.Obst && test.NZ == s.NZ;
}
