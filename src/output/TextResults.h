#pragma once

#include <QStringList>

#include "output/MessageSink.h"
#include "output/SaveJob.h"
#include "output/TestRecord.h"

// The plain-text results file TextData/test<N>.txt of a mirror's result tree:
// a header line and one line per zone with its readings. Zone_Calc reads the file
// of the previous test back, so its layout is also an input format.

// The file's lines: the header, the zone lines by Reps (none when Reps lies
// outside 0 to 3), and a final empty line, so that written with WriteTextLines
// the file ends in an empty line.
QStringList TextResultLines(const TestRecord& test);

// SaveTextDataFile: makes the missing folders of the tree and writes the file
// whole. An empty textpath, an unusable mirror name or a failed write shows
// "Problem saving Text File to ..." (the file's name as written) with a line
// saying why, and sets SaveFailed; a failed write leaves any
// earlier file as it was. Returns true when the file was written.
bool SaveTextDataFile(SaveJob& s, MessageSink& messages);
