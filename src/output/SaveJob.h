#pragma once

#include <QString>
#include <cstdint>

#include "core/TestState.h"
#include "output/TestRecord.h"

// One save of a test's result: the test's record and the save's own choices,
// read once when the save starts. The result writers take this and nothing
// else, so nothing changed while the save waits (for the user, for an outside
// program) reaches its files. The files lie under textpath/<the record's
// mirror>, and every file of the save carries the number WorkNum.
struct SaveJob {
    TestRecord test;
    QString textpath;
    QString FigurePath;
    QString Sixtestspath;
    bool Savefigure = false;
    bool Savetext = false;
    bool SaveSixtests = false;
    bool LaunchFigure = false;
    bool LaunchSixtests = false;
    bool Launch3d = false;
    int32_t WorkNum = 0;
    // Set by a writer that failed.
    bool SaveFailed = false;
};

// A save of the record with the state's choices and its next test number.
SaveJob SaveJobOf(const TestState& s, const TestRecord& test);
