#pragma once

#include "core/TestState.h"
#include "output/SaveData.h"

// "Save Data" as the button and the end of a test run it: the record of the last
// completed test (TestRecord.h), saved only while the current mirror is the one
// it was measured on, and never over another test's files without a question.
//
// Writes nothing, keeps the number and says why when no test has completed or
// the record's mirror (name and profile values) is not the current one. A
// record saved already, or one that a stopped test followed, is saved only after
// a question saying so; existing result files of the chosen formats for this
// test number are replaced only after a question naming one of them (not for the
// files that the last, failed, save of the record was to write). Cancel writes
// nothing. Otherwise SaveData, with the choices read once here; a save that
// fails leaves the record unsaved. Returns true when the test number advanced.
bool SaveTestReadings(TestState& s, SaveDataHost& host);
