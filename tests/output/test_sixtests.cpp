/*
 * Tests writing the sixtests input file and starting the programs after it. Each test fills a
 * TestState in a temporary program folder, turns it into a test record and a SaveJob, and calls
 * SaveSixTestsFile with a recording message sink and FakePrograms. The checks cover the text
 * written under textpath/WorkFile/SixTests, every message shown, and the fake's log of starts,
 * pauses, keystrokes and awaited files. SetUp points SetAppPath at the temporary folder, so that
 * is where the 3-D viewer is looked for.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "FakePrograms.h"
#include "output/SixTestsFile.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

// Records each message as "title: text" and returns the chosen answer, so a test can answer a
// question with OK or Cancel.
struct Messages : MessageSink {
    QStringList shown;
    MsgResult answer = MsgResult::OK;
    MsgResult ShowMessage(const QString& text, MsgButtons, MsgIcon, const QString& title) override {
        shown << title + ": " + text;
        return answer;
    }
};

struct SixTests : ::testing::Test {
    QTemporaryDir dir;
    TestState s;
    Messages messages;
    FakePrograms programs;
    void SetUp() override {
        SetAppPath(dir.path());
        // With Metric true these are millimetres, written as they stand: diameter 254, obstruction
        // 50.8, radius of curvature 2540.
        s.textpath = dir.path() + "/Results", s.WorkFile = "Ten Inch", s.WorkNum = 4;
        s.NZ = 2, s.MirDiam = 254, s.Obst = 50.8, s.Roc = 2540, s.CC = -1, s.Metric = true;
        s.TestStdDev = 0.0123;
        // Zone radii are fractions of the mirror radius: 0.3 × 127 = 38.1 and 0.7 × 127 = 88.9,
        // the y column of the written file.
        s.ZoneRadius[1] = 0.3, s.ZoneRadius[2] = 0.7;
        // ZoneResults is indexed [set][zone], so zone 1 reads 0 and zone 2 reads 1.27 in set 0.
        s.ZoneResults[0] = {0, 0, 1.27};
        s.Sixtestspath = dir.path() + "/sixtests";
        QDir().mkpath(s.Sixtestspath);
        // Gives the program folder a sixtests.exe that a launching save can copy into the result
        // folder.
        WriteTextLines(s.Sixtestspath + "/sixtests.exe", {"#!/bin/sh"});
    }
    // The writer sees the state only as a completed test's record and a save.
    SaveJob job;
    // The job is rebuilt from s on every call, so changes made between saves are seen, and it is
    // kept so tests can read SaveFailed.
    bool Save(bool fixedSource = false) {
        job = SaveJobOf(s, MakeTestRecord(s, fixedSource));
        return SaveSixTestsFile(job, messages, programs);
    }
    // Builds the file's lines straight from a record, without writing anything or starting any
    // program.
    QStringList Lines(bool fixedSource) {
        return SixTestsLines(MakeTestRecord(s, fixedSource), s.WorkNum);
    }
    QString Folder() const { return s.textpath + "/Ten Inch/SixTests"; }
    // Expected failure text: a fixed heading, the .set path, then the reason, joined with CRLF.
    QString Error(const QString& why) const {
        return "SHIT SHIT SHIT: Problem Saving Sixtests File as:\r\n" + s.textpath +
               "/Ten Inch/SixTests/Test4.set\r\n" + why;
    }
};

TEST_F(SixTests, MillimetresLineByLine) {
    EXPECT_TRUE(Save());
    QStringList lines;
    ASSERT_TRUE(ReadTextLines(Folder() + "/Test4.set", lines));
    // Source distance 0.0 marks a moving source; the trailing empty string is a final empty line.
    EXPECT_EQ(
        lines,
        (QStringList{"Ten Inch Test Number 4", "254   50.8   Mirror, obstruction diameters (mm)",
                     "Foucault", "0.0     Source distance (0=moving source)", "y, MM   X, mm",
                     "38.1 0", "88.9 1.27", "*", "-1 2540    Conic targets:  b, R (mm)",
                     "0.0123 Measurement std deviation, mm", "2540 Longitudinal reading bias, mm",
                     ""}));
    // Neither launch flag is set, so nothing is asked and nothing is started.
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(programs.log.isEmpty());
}

TEST_F(SixTests, InchesAreWrittenAsMillimetresOnCopiesOfTheValues) {
    // Inches × 25.4: 10 → 254, 2 → 50.8, 100 → 2540, and the zone reading 0.01 → 0.254; TestStdDev
    // is not scaled.
    s.Metric = false, s.MirDiam = 10, s.Obst = 2, s.Roc = 100, s.TestStdDev = 0.05;
    s.ZoneResults[0][2] = 0.01;
    const TestState before = s;
    const QStringList lines = Lines(true);
    EXPECT_EQ(lines[1], "254   50.8   Mirror, obstruction diameters (mm)");
    // With a fixed source the source distance is the radius of curvature, 2540 mm.
    EXPECT_EQ(lines[3], "2540     Source distance (0=moving source)");
    EXPECT_EQ(lines[6], "88.9 0.254");
    EXPECT_EQ(lines[9], "0.05 Measurement std deviation, mm");  // held in mm already
    EXPECT_TRUE(Save(true));
    // The conversion works on copies, so s keeps its inch values after the save.
    EXPECT_EQ(s.MirDiam, 10);
    EXPECT_EQ(s.Obst, 2);
    EXPECT_EQ(s.Roc, 100);
    EXPECT_EQ(s.ZoneResults, before.ZoneResults);
}

// The whole file, byte for byte, for an inch test of three sets with a fixed source.
TEST_F(SixTests, InchTestOfThreeSetsWithAFixedSourceWholeFile) {
    s.Metric = false, s.MirDiam = 10, s.Obst = 2, s.Roc = 100, s.Reps = 2;
    // Zone 1 averages (0.01 + 0.02 + 0.04) / 3 × 25.4 ≈ 0.593 and zone 2 averages 0.2 × 25.4 =
    // 5.08; Reps = 2 counts sets 0 to 2 only.
    s.ZoneResults[0] = {0, 0.01, 0.1}, s.ZoneResults[1] = {0, 0.02, 0.2};
    s.ZoneResults[2] = {0, 0.04, 0.3}, s.ZoneResults[3] = {0, 9, 9};  // set 3 beyond Reps
    ASSERT_TRUE(Save(true));
    QFile file(Folder() + "/Test4.set");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "Ten Inch Test Number 4\r\n"
              "254   50.8   Mirror, obstruction diameters (mm)\r\n"
              "Foucault\r\n"
              "2540     Source distance (0=moving source)\r\n"
              "y, MM   X, mm\r\n"
              "38.1 0.593\r\n"
              "88.9 5.08\r\n"
              "*\r\n"
              "-1 2540    Conic targets:  b, R (mm)\r\n"
              "0.0123 Measurement std deviation, mm\r\n"
              "2540 Longitudinal reading bias, mm\r\n"
              "\r\n");
    EXPECT_EQ(s.MirDiam, 10);
    EXPECT_EQ(s.ZoneResults[2][1], 0.04);
}

TEST_F(SixTests, MeanOfTheSetsRoundedToThreePlaces) {
    // (1 + 2 + 4) / 3 = 2.333 to three places; set 3 falls outside Reps.
    s.Reps = 2, s.ZoneResults[0][1] = 1, s.ZoneResults[1][1] = 2, s.ZoneResults[2][1] = 4;
    s.ZoneResults[3][1] = 100;                 // beyond Reps: not counted
    // y = 100.5 / 2 × 0.5 = 25.125, written to one place.
    s.MirDiam = 100.5, s.ZoneRadius[1] = 0.5;  // 25.125 to one place, halves to even
    s.CC = -1.0005, s.Roc = 2540.0625;
    const QStringList lines = Lines(false);
    EXPECT_EQ(lines[5], "25.1 2.333");
    // The radius keeps three places and the longitudinal bias line keeps one.
    EXPECT_EQ(lines[8], "-1 2540.062    Conic targets:  b, R (mm)");
    EXPECT_EQ(lines[10], "2540.1 Longitudinal reading bias, mm");
}

TEST_F(SixTests, TheProgramIsCopiedOnceStartedInItsFolderAndDrivenByTheScript) {
    s.LaunchSixtests = true;
    EXPECT_TRUE(Save());
    EXPECT_TRUE(QFile::exists(Folder() + "/sixtests.exe"));
    const QString p = s.textpath + "/Ten Inch";
    // The copy is started in the SixTests folder, opened with Alt+F O and the .set path, then told
    // the 3-D path with Alt+F F; the save then waits for the 3-D file.
    EXPECT_EQ(
        programs.log,
        (QStringList{"start " + Folder() + "/sixtests.exe in " + Folder() + " for " + Folder() +
                         "/Test4.set, " + Folder() + "/test4.3d",
                     "pause 200", "keys %fo wait", "keys " + p + "/SixTests/Test4.set{enter} wait",
                     "keys {enter}", "pause 100", "keys %ff wait", "pause 100",
                     "keys " + p + "/SixTests/test4.3d{enter} wait",
                     "await " + Folder() + "/test4.3d"}));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The copy is kept: a later save copies nothing.
    WriteTextLines(Folder() + "/sixtests.exe", {"#!/bin/sh", "# the user's own"});
    EXPECT_TRUE(Save());
    QStringList kept;
    ReadTextLines(Folder() + "/sixtests.exe", kept);
    EXPECT_EQ(kept.size(), 2);
}

TEST_F(SixTests, EmptySixtestspath) {
    s.Sixtestspath.clear();
    // With no launch flags an empty Sixtestspath does no harm and the .set file is still written.
    EXPECT_TRUE(Save());  // launch off: no message
    EXPECT_TRUE(QFile::exists(Folder() + "/Test4.set"));
    EXPECT_FALSE(QFile::exists(Folder() + "/sixtests.exe"));
    EXPECT_TRUE(messages.shown.isEmpty());

    s.LaunchSixtests = s.Launch3d = true;
    s.Metric = false;
    // Starting fails, the save reports failure, and the viewer question never comes; MirDiam is
    // still in millimetres because the inch values were only copied.
    EXPECT_FALSE(Save());
    // No viewer question after it.
    EXPECT_EQ(messages.shown,
              QStringList{Error("The file was written, but sixtests.exe could not be started.")});
    EXPECT_TRUE(job.SaveFailed);
    EXPECT_EQ(s.MirDiam, 254);
}

// The message says why the keys failed when the programs said it.
TEST_F(SixTests, KeysThatCannotBeDeliveredStopTheScript) {
    s.LaunchSixtests = s.Launch3d = true;
    const QString failed = "The file was written, but the keys for sixtests.exe were not delivered";
    const std::pair<QString, QString> cases[] = {
        {"the focus moved to another program", ": the focus moved to another program"}, {"", "."}};
    for (const auto& [error, why] : cases) {
        programs = FakePrograms(), messages.shown.clear();
        // The second keystroke fails; it is still logged, and no step follows it.
        programs.keysFailAt = 1, programs.error = error;
        EXPECT_FALSE(Save());
        EXPECT_EQ(programs.log.size(), 4);  // start, pause, "%fo", the input path: nothing after
        EXPECT_EQ(messages.shown, QStringList{Error(failed + why)});
        EXPECT_TRUE(job.SaveFailed);
    }
}

TEST_F(SixTests, TheViewerQuestionComesWithoutSixTests) {
    s.Launch3d = true;
    WriteTextLines(dir.path() + "/3vivuvuz.exe", {"#!/bin/sh"});
    EXPECT_TRUE(Save());
    // With Launch3d on and LaunchSixtests off, only the viewer question is asked, and OK starts
    // the viewer from the program folder with the 3-D path typed.
    EXPECT_EQ(messages.shown, QStringList{"Launch 3D Mirror?: Press OK to Launch 3d Mirror!"});
    EXPECT_EQ(programs.log, (QStringList{"start " + dir.path() + "/3vivuvuz.exe in " + dir.path() +
                                             " for " + Folder() + "/test4.3d",
                                         "keys " + Folder() + "/test4.3d{enter} wait"}));
    // Cancel starts nothing and still counts as a successful save.
    messages.answer = MsgResult::Cancel;
    programs.log.clear();
    EXPECT_TRUE(Save());
    EXPECT_TRUE(programs.log.isEmpty());
    // No viewer in the program folder: the writer's failure.
    messages.answer = MsgResult::OK;
    QFile::remove(dir.path() + "/3vivuvuz.exe");
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.shown.last(),
              Error("The file was written, but 3vivuvuz.exe could not be started."));
}

// Each program is typed the paths as it names them: a DOS program under dosbox
// sees the folders holding the files as drives, a Windows program under wine
// the root as Z:.
TEST_F(SixTests, PathsAreTypedAsTheStartedProgramNamesThem) {
    s.LaunchSixtests = s.Launch3d = true;
    WriteTextLines(dir.path() + "/3vivuvuz.exe", {"#!/bin/sh"});
    // Under dosbox the SixTests folder is typed as C:, and the viewer's copy of the 3-D file is
    // typed as D:.
    programs.kind = ProgramKind::Dos;
    EXPECT_TRUE(Save());
    EXPECT_EQ(programs.log.filter("keys "),
              (QStringList{"keys %fo wait", "keys C:\\Test4.set{enter} wait", "keys {enter}",
                           "keys %ff wait", "keys C:\\test4.3d{enter} wait",
                           "keys D:\\test4.3d{enter} wait"}));

    programs.kind = ProgramKind::Windows;
    programs.log.clear();
    EXPECT_TRUE(Save());
    // Under wine the whole path is typed with backslashes after Z:, for example /a/b becomes
    // Z:\a\b.
    const QString z = "Z:" + QString(Folder()).replace('/', '\\');
    EXPECT_EQ(programs.log.filter("keys "),
              (QStringList{"keys %fo wait", "keys " + z + "\\Test4.set{enter} wait", "keys {enter}",
                           "keys %ff wait", "keys " + z + "\\test4.3d{enter} wait",
                           "keys " + z + "\\test4.3d{enter} wait"}));
}

// A DOS program writes the names it is typed in capitals: the viewer is given
// the file that is there.
TEST_F(SixTests, TheViewerIsGivenThe3dFileUnderTheNameItWasWritten) {
    s.Launch3d = true;
    WriteTextLines(dir.path() + "/3vivuvuz.exe", {"#!/bin/sh"});
    QDir().mkpath(Folder());
    // An existing TEST4.3D stands for the capitalised name DOS writes, and the viewer is typed
    // that name.
    WriteTextLines(Folder() + "/TEST4.3D", {"3-D"});
    EXPECT_TRUE(Save());
    EXPECT_EQ(programs.log.last(), "keys " + Folder() + "/TEST4.3D{enter} wait");
}

// Test number 123456 makes names longer than DOS takes: the user is told which,
// nothing is started or typed, and the save fails.
TEST_F(SixTests, ADosProgramThatCannotOpenTheFilesIsNotStarted) {
    s.LaunchSixtests = s.Launch3d = true;
    // "Test123456" has ten characters before the dot, over the eight DOS allows.
    s.WorkNum = 123456;
    programs.kind = ProgramKind::Dos;
    EXPECT_FALSE(Save());
    EXPECT_EQ(programs.log,
              QStringList{"start " + Folder() + "/sixtests.exe in " + Folder() + " for " +
                          Folder() + "/Test123456.set, " + Folder() + "/test123456.3d"});
    EXPECT_EQ(messages.shown,
              QStringList{"SHIT SHIT SHIT: Problem Saving Sixtests File as:\r\n" + Folder() +
                          "/Test123456.set\r\nThe file was written, but sixtests.exe could not be "
                          "started: The DOS program can't open " +
                          Folder() +
                          "/Test123456.set: \"Test123456.set\" is longer than a DOS name (8 "
                          "characters, a dot and 3) or holds characters DOS can't take."});
    EXPECT_TRUE(job.SaveFailed);
    // The refusal comes after the .set file is written, so that file remains.
    EXPECT_TRUE(QFile::exists(Folder() + "/Test123456.set"));  // the file itself is written
    // Any other failed start says why, as the programs said it (a DOS start
    // whose private folder is full).
    programs.kind = ProgramKind::Native;
    // A Native start that fails reports the programs' error after the fixed text.
    programs.startFails = true;
    programs.error = "its pid file could not be written: No space left on device";
    messages.shown.clear();
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.shown,
              QStringList{"SHIT SHIT SHIT: Problem Saving Sixtests File as:\r\n" + Folder() +
                          "/Test123456.set\r\nThe file was written, but sixtests.exe could not be "
                          "started: " +
                          programs.error});
}

TEST_F(SixTests, AFileThatCannotBeWrittenIsTheWritersFailure) {
    QDir().mkpath(s.textpath + "/Ten Inch");
    // A plain file where the SixTests folder should be makes the write fail with the system's
    // reason, and no program is started.
    WriteTextLines(Folder(), {"a file where the folder should be"});
    s.LaunchSixtests = true;
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.shown, QStringList{Error("Not a directory")});
    EXPECT_TRUE(programs.log.isEmpty());
    // A WorkFile that climbs out of textpath is refused, and nothing is written beside the result
    // tree.
    s.WorkFile = "../escape";  // never outside the result tree
    EXPECT_FALSE(Save());
    EXPECT_FALSE(QFile::exists(dir.path() + "/escape"));
}

}  // namespace
