#include "output/SaveData.h"

#include "mirror/MirrorProfile.h"
#include "output/Figure45File.h"
#include "output/SixTestsFile.h"
#include "output/TextResults.h"
#include "platform/TextFile.h"

QString LastTestNumberText(int32_t number) {
    return QStringLiteral(
               "Test number %1 is the last one a mirror profile can count; "
               "nothing was saved.\r\nStart a new profile for this mirror to go on "
               "testing.")
        .arg(number);
}

bool SaveData(TestState& s, SaveJob& job, SaveDataHost& host) {
    // The profile could not hold the next number: the results would carry a
    // number that the next save writes over.
    if (job.WorkNum >= kMaxTestNumber) {
        host.ShowMessage(LastTestNumberText(job.WorkNum), MsgButtons::OK, MsgIcon::Exclamation,
                         QStringLiteral("Save Data"));
        return false;
    }
    job.SaveFailed = false;
    if (job.Savefigure) SaveFigure45File(job, host, host.Programs());
    if (job.Savetext) SaveTextDataFile(job, host);
    if (job.SaveSixtests) {
        if (job.LaunchFigure && job.LaunchSixtests) {
            // Gives the user time to finish with figure45.exe, which runs on its own.
            if (host.ShowMessage(QStringLiteral("Press OK to load Sixtests"), MsgButtons::OKCancel,
                                 MsgIcon::None,
                                 QStringLiteral("Waiting for Figure to exit")) == MsgResult::OK)
                SaveSixTestsFile(job, host, host.Programs());
            // The box also ends when the program closes (a close, a termination
            // signal): that is no answer, and a save without its SixTests file
            // must not count.
            else if (s.ClosingDown)
                return false;
        } else {
            SaveSixTestsFile(job, host, host.Programs());
        }
    }
    s.SaveFailed = job.SaveFailed;
    if ((!job.Savefigure && !job.Savetext && !job.SaveSixtests) || job.SaveFailed) {
        host.ShowMessage(QStringLiteral("Save Data Details not configured Properly\r\n"
                                        "Goto Test Options/Save Data Options to Setup Files "
                                        "Save Options"),
                         MsgButtons::OK, MsgIcon::Information, QStringLiteral("Not Configured!"));
        return false;
    }
    s.WorkNum = job.WorkNum + 1;
    // The profile keeps the number of the next test. Should it keep the old one,
    // the next test after a restart would be saved under this test's number (its
    // save asks before replacing these files): the user is told, to save the
    // profile before then.
    QString error;
    if (!WriteMirrorProfile(s.WorkFile, MirrorProfileLines(s), &error))
        host.ShowMessage(
            ProfileNotSavedText(s.WorkFile, error) +
                QStringLiteral("\r\nIt still gives %1 as the next test. %2 the mirror again "
                               "with \"Tests Ran to Date\" %1 (Add or Edit Mirror "
                               "Specifications) before the next test, or its save will ask to "
                               "replace these files.")
                    .arg(s.WorkNum - 1)
                    // More room only helps when room is what was missing.
                    .arg(IsOutOfSpaceError(error) ? QStringLiteral("Free some space and save")
                                                  : QStringLiteral("Save")),
            MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Warning!"));
    return true;
}
