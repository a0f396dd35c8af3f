#include "output/TestRecord.h"

TestRecord MakeTestRecord(const TestState& s, bool fixedSource) {
    TestRecord test;
    test.mirror = ProfileOfState(s);
    test.ZoneRadius = s.ZoneRadius;
    test.Reps = s.Reps;
    test.Metric = s.Metric;
    test.FixedSource = fixedSource;
    test.ZoneResults = s.ZoneResults;
    test.TestStdDev = s.TestStdDev;
    return test;
}

bool MeasuredOnCurrentMirror(const TestRecord& test, const TestState& s) {
    const MirrorProfile& m = test.mirror;
    return m.WorkFile.compare(s.WorkFile, Qt::CaseInsensitive) == 0 && m.MirDiam == s.MirDiam &&
           m.Roc == s.Roc && m.CC == s.CC && m.Obst == s.Obst && m.NZ == s.NZ;
}
