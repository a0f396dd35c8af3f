/*
 * Stands before SaveData. It checks that the last completed record belongs to the current mirror,
 * asks before saving a record again or one a stopped test followed, and asks before replacing
 * existing result files. Afterwards it records in LastTest the number the record was saved as.
 * LastTest.tried carries the files of a failed attempt into the next one, so a retry does not
 * question its own leftovers.
 */
#include "output/SaveReadings.h"

#include <QFileInfo>
#include <algorithm>

#include "mirror/ResultPaths.h"

namespace {

const QString kTitle = QStringLiteral("Save Data");

// The result files of the save's test number in its chosen formats.
QStringList ChosenResultFiles(const SaveJob& job) {
    const QString& mirror = job.test.mirror.WorkFile;
    QStringList files;
    if (job.Savefigure) files << FigureInputFilePath(job.textpath, mirror, job.WorkNum);
    if (job.Savetext) files << TextResultFilePath(job.textpath, mirror, job.WorkNum);
    if (job.SaveSixtests) files << SixTestsInputFilePath(job.textpath, mirror, job.WorkNum);
    return files;
}

bool Asked(SaveDataHost& host, const QString& text) {
    return host.ShowMessage(text, MsgButtons::OKCancel, MsgIcon::Exclamation, kTitle) ==
           MsgResult::OK;
}

// Why the last completed test can't be saved for the current mirror; empty when
// it can.
QString NotCurrentMirror(const LastTestResult& last, const TestState& s) {
    // Checked first: without a record there is nothing to dereference below.
    if (!last.record)
        return QStringLiteral(
                   "no test of \"%1\" has been completed since it was chosen (a stopped test "
                   "keeps no readings).")
            .arg(s.WorkFile);
    const TestRecord& test = *last.record;
    if (MeasuredOnCurrentMirror(test, s)) return QString();
    // Names are compared without letter case; equal names mean the same mirror whose profile
    // values changed since the test.
    if (test.mirror.WorkFile.compare(s.WorkFile, Qt::CaseInsensitive) != 0)
        return QStringLiteral(
                   "the last test's readings were measured on \"%1\" before \"%2\" "
                   "was chosen.")
            .arg(test.mirror.WorkFile, s.WorkFile);
    return QStringLiteral(
               "the last test's readings were measured on \"%1\" before its diameter, radius "
               "of curvature, conic constant, obstruction or zones were changed.")
        .arg(test.mirror.WorkFile);
}

// The question before saving a record again, or one a stopped test followed;
// empty when there is nothing to ask.
QString SaveAgainQuestion(const LastTestResult& last, int32_t number) {
    const QString stopped = QStringLiteral("The last test was stopped and kept no readings.");
    // Example: savedAs 4 and number 5 asks whether to save the readings already saved as test 4
    // again as test 5.
    if (last.savedAs > 0)
        return (last.stoppedSince
                    ? stopped + QStringLiteral(" Those of the test completed before it")
                    : QStringLiteral("These readings")) +
               QStringLiteral(
                   " were saved already as test %1.\r\nPress OK to save them again "
                   "as test %2.")
                   .arg(last.savedAs)
                   .arg(number);
    if (last.stoppedSince)
        return stopped + QStringLiteral(
                             "\r\nPress OK to save those of the test completed before it as "
                             "test %1.")
                             .arg(number);
    return QString();
}

}  // namespace

bool SaveTestReadings(TestState& s, SaveDataHost& host) {
    LastTestResult& last = s.LastTest;
    if (const QString why = NotCurrentMirror(last, s); !why.isEmpty()) {
        host.ShowMessage(QStringLiteral("Nothing was saved: ") + why, MsgButtons::OK,
                         MsgIcon::Information, kTitle);
        return false;
    }
    // The job is built before any question, so whatever changes while a question is open does not
    // reach the files.
    SaveJob job = SaveJobOf(s, *last.record);
    if (const QString question = SaveAgainQuestion(last, job.WorkNum);
        !question.isEmpty() && !Asked(host, question))
        return false;
    // Files the last, failed, save of this record was to write are its own, or
    // were replaced after the question.
    const QStringList files = ChosenResultFiles(job);
    // Picks the first chosen file that exists on disk and was not among the files of the last
    // failed attempt.
    const auto earlier = std::find_if(files.begin(), files.end(), [&last](const QString& file) {
        return !file.isEmpty() && !last.tried.contains(file) && QFileInfo::exists(file);
    });
    if (earlier != files.end() &&
        !Asked(host, QStringLiteral("Test %1 has results already:\r\n%2\r\nPress OK to "
                                    "replace them.")
                         .arg(job.WorkNum)
                         .arg(*earlier)))
        return false;
    // Set before SaveData, so that when it fails the next attempt treats these files as its own;
    // cleared once the save counts.
    last.tried = files;
    if (!SaveData(s, job, host)) return false;
    last.savedAs = job.WorkNum;
    last.tried.clear();
    last.stoppedSince = false;
    return true;
}
