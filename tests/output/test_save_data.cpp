/*
 * Tests SaveData, which runs the chosen writers for a completed test, advances the test number and
 * rewrites the mirror profile; it also tests the lines of the text results file. Each test saves
 * the fixture's ten-inch mirror as test 5 into a temporary folder, which also serves as the
 * application path, so profiles land under its mirrors folder. Recorder gives every message box
 * one set answer and records each message as "title: text", while its FakePrograms logs what is
 * started. The tests check which files exist, what they hold, the messages in their order,
 * SaveFailed and WorkNum.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakePrograms.h"
#include "common/FullDisk.h"
#include "common/TestData.h"
#include "mirror/MirrorProfile.h"
#include "output/SaveData.h"
#include "output/TextResults.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

// The host handed to SaveData: it records the messages, gives every box the same answer (OK unless
// a test changes it) and supplies the fake programs.
struct Recorder : SaveDataHost {
    QStringList messages;
    MsgResult answer = MsgResult::OK;
    FakePrograms programs;
    MsgResult ShowMessage(const QString& text, MsgButtons, MsgIcon, const QString& title) override {
        messages << title + ": " + text;
        return answer;
    }
    OutsidePrograms& Programs() override { return programs; }
};

struct SaveDataTest : ::testing::Test {
    QTemporaryDir dir;
    TestState s;
    Recorder host;
    void SetUp() override {
        // Profiles are then read from and written to the temporary folder's mirrors subfolder.
        SetAppPath(dir.path());
        s.textpath = dir.path() + "/TestResults", s.WorkFile = "Ten Inch", s.WorkNum = 5;
        s.MirDiam = 10, s.Roc = 100, s.CC = -1, s.Obst = 2, s.NZ = 2, s.Savetext = true;
        // As fractions of the radius, 0.30619 × 5 ≈ 1.531 and 0.60798 × 5 = 3.0399 inches appear
        // in the text file.
        s.ZoneRadius[1] = 0.30619, s.ZoneRadius[2] = 0.60798;
        // Set 0 gives zone 2 the reading 0.0123; set 3 of zone 2 is -0.5, which shows only when
        // more sets are written.
        s.ZoneResults[0] = {0, 0, 0.0123}, s.ZoneResults[3][2] = -0.5;
    }
    // Saves the state's readings as a completed test's.
    bool Save() {
        // SaveData takes both the state and the job built from it, and it advances the state's
        // WorkNum when the save counts.
        SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
        return SaveData(s, job, host);
    }
    QString Read(const QString& path) {
        QFile file(path);
        // "none" stands for a file that can't be opened.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : "none";
    }
    QString TextFile(int n) {
        return Read(s.textpath + QString("/Ten Inch/TextData/test%1.txt").arg(n));
    }
};

TEST_F(SaveDataTest, TextFileLinesForOneAndFourSetsOfReadings) {
    // With Reps 0, each zone gets one "Reading =" with set 0's value and its radius in inches, and
    // an empty line ends the list.
    EXPECT_EQ(TextResultLines(MakeTestRecord(s, false)),
              (QStringList{"Mirror Diameter = 10 ROC = 100 Conic Constant = -1 Units are in "
                           "Inches Moving Source Tester",
                           " Zone 1 radius = 1.531\t Reading = 0",
                           " Zone 2 radius = 3.0399\t Reading = 0.0123", ""}));
    // Reps 3 lists sets 0 to 3 after "Readings ="; Metric changes only the units named, since the
    // radius stays 3.0399.
    s.Reps = 3, s.Metric = true;
    const QStringList lines = TextResultLines(MakeTestRecord(s, true));
    EXPECT_TRUE(lines[0].endsWith("= -1 Units are in Millimeters Fixed Source Tester"));
    EXPECT_EQ(lines[2], " Zone 2 radius = 3.0399\t Readings = 0.0123 \t0 \t0 \t-0.5");
    // A Reps value outside 0 to 3 gives only the header and the empty line, with no zone lines.
    for (int reps : {-1, 4}) {
        s.Reps = reps;
        EXPECT_EQ(TextResultLines(MakeTestRecord(s, false)).size(), 2);
    }
    s.Reps = 0, s.NZ = 40;  // never beyond the 16 zone slots
    EXPECT_EQ(TextResultLines(MakeTestRecord(s, false)).size(), 1 + 16 + 1);
}

TEST_F(SaveDataTest, TwoSavesInARowAdvanceTheNumberAndRewriteTheProfile) {
    // Each save advances the number, so the second writes test6 with the same readings and leaves
    // 7 as the next number.
    EXPECT_TRUE(Save());
    EXPECT_TRUE(Save());
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(s.WorkNum, 7);
    EXPECT_EQ(TextFile(5), TextFile(6));
    EXPECT_TRUE(TextFile(6).endsWith(" Reading = 0.0123\r\n\r\n"));
    // Written as "test6.txt", found again as "Test6.txt" by the zone table's reader.
    EXPECT_TRUE(QFile::exists(ResolvePath(s.textpath, "Ten Inch/TextData/Test6.txt")));
    // Profile lines are the name, diameter, ROC, conic constant, Obst, zone count and next test
    // number, each ending in CR LF.
    EXPECT_EQ(Read(dir.path() + "/mirrors/Ten Inch.ini"),
              "Ten Inch\r\n10\r\n100\r\n-1\r\n2\r\n2\r\n7\r\n");
}

// The results are saved and the number advances, but a profile that keeps the
// old number would let the next test write over them: the user is told which
// file failed and why.
TEST_F(SaveDataTest, AProfileThatCantBeRewrittenIsReported) {
    // A file standing where the mirrors folder belongs makes only the profile's write fail.
    ASSERT_TRUE(WriteFileWhole(dir.path() + "/mirrors", "a file where the folder should be"));
    EXPECT_TRUE(Save());
    EXPECT_EQ(s.WorkNum, 6);
    EXPECT_TRUE(TextFile(5).endsWith(" Reading = 0.0123\r\n\r\n"));
    EXPECT_EQ(
        host.messages,
        QStringList{"File Warning!: The mirror profile could not be saved as:\r\n" + dir.path() +
                    "/mirrors/Ten Inch.ini\r\nNot a directory\r\nIt still gives 5 as the "
                    "next test. Save the mirror again with \"Tests Ran "
                    "to Date\" 5 (Add or Edit Mirror Specifications) before the next test, "
                    "or its save will ask to replace these files."});
}

TEST_F(SaveDataTest, NothingChosenOrAFailingWriterKeepsTheNumber) {
    // With no writer chosen, the save fails and shows only the Not Configured box.
    s.Savetext = false;
    EXPECT_FALSE(Save());
    EXPECT_EQ(host.messages, QStringList{"Not Configured!: Save Data Details not configured "
                                         "Properly\r\nGoto Test Options/Save Data Options to "
                                         "Setup Files Save Options"});
    s.Savetext = true;
    // TestResults' parent is missing, so the text writer fails and reports it, and Not Configured
    // follows.
    s.textpath = dir.path() + "/missing/TestResults";  // only the last level is ever made
    host.messages.clear();
    EXPECT_FALSE(Save());
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0], "Save Text Problem: Problem saving Text File to " + s.textpath +
                                    "/Ten Inch/TextData/test5.txt\r\nNo such file or directory");
    EXPECT_TRUE(host.messages[1].startsWith("Not Configured!"));
    EXPECT_TRUE(s.SaveFailed);
    EXPECT_EQ(s.WorkNum, 5);
    // A failed save leaves the profile unwritten.
    EXPECT_FALSE(QFile::exists(dir.path() + "/mirrors"));
}

TEST_F(SaveDataTest, EmptyTextpathOrUnsafeNameWritesNothing) {
    // With no textpath, the reported path starts at the mirror's folder and the writer refuses
    // before writing anything.
    s.textpath.clear();
    SaveJob job = SaveJobOf(s, MakeTestRecord(s, false));
    EXPECT_FALSE(SaveTextDataFile(job, host));
    EXPECT_EQ(host.messages.last(),
              "Save Text Problem: Problem saving Text File to /Ten Inch/TextData/test5.txt\r\n"
              "no result folder is set");
    // A mirror name containing a slash is refused as a folder name, so nothing is made either
    // outside or inside textpath.
    s.textpath = dir.path() + "/TestResults", s.WorkFile = "../escape";
    job = SaveJobOf(s, MakeTestRecord(s, false));
    EXPECT_FALSE(SaveTextDataFile(job, host));
    EXPECT_TRUE(host.messages.last().endsWith(
        "\r\nthe mirror name \"../escape\" can't be a folder name: Name may not contain "
        "/\\:*?<>|!"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/escape"));
    EXPECT_FALSE(QFile::exists(s.textpath));
}

TEST_F(SaveDataTest, WritersRunInOrderAndSixTestsWaitsForFigure) {
    s.Savefigure = s.SaveSixtests = s.LaunchFigure = s.LaunchSixtests = true;
    s.FigurePath = dir.path();
    ASSERT_TRUE(WriteTextLines(dir.path() + "/figure45.exe", {"#!/bin/sh"}));
    ASSERT_TRUE(WriteTextLines(dir.path() + "/sixtests.exe", {"#!/bin/sh"}));
    s.Sixtestspath = dir.path();
    // Cancel is the answer to the question asked because Figure was launched; it skips SixTests,
    // yet the save still counts.
    host.answer = MsgResult::Cancel;
    EXPECT_TRUE(Save());  // Cancel skips SixTests, yet the number advances
    EXPECT_EQ(host.messages, QStringList{"Waiting for Figure to exit: Press OK to load Sixtests"});
    const QString figure = s.textpath + "/Ten Inch/Figure";
    EXPECT_EQ(host.programs.log, QStringList{"start " + figure + "/figure45.exe in " + figure});
    EXPECT_TRUE(QFile::exists(figure + "/Test5.fig"));
    EXPECT_TRUE(QFile::exists(s.textpath + "/Ten Inch/TextData/test5.txt"));
    EXPECT_FALSE(QFile::exists(s.textpath + "/Ten Inch/SixTests"));
    // Without Figure's launch, no question is asked, and SixTests writes Test6.set and starts the
    // copy of sixtests.exe in its own folder.
    s.LaunchFigure = false;
    host.programs.log.clear();
    EXPECT_TRUE(Save());
    EXPECT_TRUE(QFile::exists(s.textpath + "/Ten Inch/SixTests/Test6.set"));
    EXPECT_TRUE(host.programs.log.value(0).startsWith("start " + s.textpath +
                                                      "/Ten Inch/SixTests/sixtests.exe"));
    EXPECT_EQ(s.WorkNum, 7);
}

}  // namespace

// A save at 2147483646 is refused before any folder is made, the number stays, and the profile
// still reads back.
TEST_F(SaveDataTest, TheLastTestNumberAProfileHoldsIsNeverPassed) {
    QDir().mkpath(dir.path() + "/mirrors");
    QFile file(dir.path() + "/mirrors/&1 Dir Mirror.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TestDataFile("findings/bignum.mirror.ini"));
    file.close();
    ProfileLoad load = ReadMirrorProfile("&1 Dir Mirror");
    ASSERT_TRUE(load.ok) << load.reason.toStdString();
    EXPECT_EQ(load.profile.WorkNum, 2147483646);
    StoreProfile(s, load.profile);

    EXPECT_FALSE(Save());
    EXPECT_EQ(s.WorkNum, 2147483646);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].startsWith("Save Data: Test number 2147483646 is the last"));
    EXPECT_FALSE(QDir(s.textpath).exists());
    EXPECT_TRUE(ReadMirrorProfile("&1 Dir Mirror").ok);

    // One below the last: saved, and the profile with the last number reads back.
    s.WorkNum = 2147483645;
    host.messages.clear();
    EXPECT_TRUE(Save());
    EXPECT_TRUE(host.messages.isEmpty());
    load = ReadMirrorProfile("&1 Dir Mirror");
    ASSERT_TRUE(load.ok) << load.reason.toStdString();
    EXPECT_EQ(load.profile.WorkNum, 2147483646);
}

TEST_F(SaveDataTest, AFullDiskFailsTheWritersAndKeepsEveryOldFile) {
    s.Savefigure = s.SaveSixtests = true, s.FigurePath = dir.path();
    ASSERT_TRUE(WriteFileWhole(dir.path() + "/figure45.exe", QByteArray(200, 'x')));
    // A first save writes test 5's three files and the profile, which the failing save is later
    // compared against.
    ASSERT_TRUE(Save());
    // Setting WorkNum back to 5 makes the failing save target the same files.
    s.WorkNum = 5, s.ZoneResults[0][2] = 0.0456;  // the same test number again, new readings
    const QString text = s.textpath + "/Ten Inch/TextData/test5.txt";
    const QString fig = s.textpath + "/Ten Inch/Figure/Test5.fig";
    const QString set = s.textpath + "/Ten Inch/SixTests/Test5.set";
    const QString profile = dir.path() + "/mirrors/Ten Inch.ini";
    const QByteArray oldText = Read(text).toUtf8(), oldFig = Read(fig).toUtf8(),
                     oldSet = Read(set).toUtf8();
    const QString oldProfile = Read(profile);
    // With the copy removed, this save must copy figure45.exe again while the disk is full.
    QFile::remove(s.textpath + "/Ten Inch/Figure/figure45.exe");  // copied again at this save
    bool saved;
    {
        // Writes fail while FullDisk is in scope; the block ends before the checks so that reading
        // back works.
        FullDisk full(16);
        saved = Save();
    }
    EXPECT_FALSE(saved);
    // Each names the file as written and the system's reason.
    EXPECT_EQ(
        host.messages,
        (QStringList{
            "Drelmont: Problem saving Figure File as " + fig + "\r\nFile too large",
            "Save Text Problem: Problem saving Text File to " + text + "\r\nFile too large",
            "SHIT SHIT SHIT: Problem Saving Sixtests File as:\r\n" + set + "\r\nFile too large",
            host.messages.value(3)}));
    EXPECT_TRUE(host.messages.value(3).startsWith("Not Configured!: "));
    EXPECT_TRUE(s.SaveFailed);
    EXPECT_EQ(s.WorkNum, 5);
    // Each old file keeps its bytes, so a failed write leaves the earlier save's content whole.
    EXPECT_EQ(Read(text).toUtf8(), oldText);
    EXPECT_EQ(Read(fig).toUtf8(), oldFig);
    EXPECT_EQ(Read(set).toUtf8(), oldSet);
    EXPECT_EQ(Read(profile), oldProfile);
    // No partial copy of the program is left behind.
    EXPECT_FALSE(QFile::exists(s.textpath + "/Ten Inch/Figure/figure45.exe"));  // no cut copy
}
