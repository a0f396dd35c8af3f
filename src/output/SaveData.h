#pragma once

#include <QStringList>

#include "core/TestState.h"
#include "output/MessageSink.h"
#include "output/OutsidePrograms.h"
#include "output/SaveJob.h"

// What Save Data needs of the main window beyond the test state.
//   ShowMessage  shows a message box (MsgBox) and returns the answer.
//   Programs     starts the outside reduction programs and sends them keys.
class SaveDataHost : public virtual MessageSink {
  public:
    virtual OutsidePrograms& Programs() = 0;
};

// Command5_Click, "Save Data", for one save (SaveJob.h): runs the chosen writers
// in their order (Figure45, plain text, SixTests) on the job alone, shows "Not
// Configured!" when none is chosen or one failed, and otherwise makes the state's
// WorkNum the job's number + 1 and rewrites the mirror profile with it (a profile
// that can't be rewritten is reported, the number stays advanced). Returns true
// when the test number advanced. At the last test number a profile can hold
// (kMaxTestNumber) it says so and saves nothing. A program that closes while
// the save asks whether to go on to SixTests ends the save uncounted: the
// question's Cancel is the user's only.
bool SaveData(TestState& s, SaveJob& job, SaveDataHost& host);

// Why a test numbered `number` can't be saved: the profile can count no further.
QString LastTestNumberText(int32_t number);
