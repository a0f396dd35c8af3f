/*
 * Tests the Figure file writer and its program launch in a temporary folder that holds a fake
 * figure45 program folder. The fixture's state describes a six-inch mirror of two zones. Save
 * turns that state into a completed test's record and a save job, then hands the job to the writer
 * along with a message recorder and FakePrograms. Lines builds the file's lines without writing
 * anything. The tests read back Test3.fig, the shown messages and the programs' log, and they
 * check that the state itself is unchanged after a save.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FakePrograms.h"
#include "output/Figure45File.h"
#include "platform/TextFile.h"

namespace {

// Stands in for the message boxes: each message is kept as "title: text", with " (icon)" in place
// of the colon whenever an icon is shown, and every box answers OK.
struct Messages : MessageSink {
    QStringList shown;
    MsgResult ShowMessage(const QString& text, MsgButtons, MsgIcon icon,
                          const QString& title) override {
        shown << title + (icon == MsgIcon::None ? ": " : " (icon): ") + text;
        return MsgResult::OK;
    }
};

struct Figure45 : ::testing::Test {
    QTemporaryDir dir;
    TestState s;
    Messages messages;
    FakePrograms programs;
    void SetUp() override {
        // WorkNum 3 names the file Test3.fig; ZoneRadius is a fraction of the mirror's radius, so
        // zone 1 is written at 0.35 × 6 / 2 = 1.05 inches.
        s.textpath = dir.path() + "/Results", s.WorkFile = "Six Inch", s.WorkNum = 3;
        s.NZ = 2, s.MirDiam = 6, s.Roc = 48, s.CC = -1;
        s.ZoneRadius[1] = 0.35, s.ZoneRadius[2] = 0.75;
        // ZoneResults is indexed by set, then zone; set 0 fills the third column of each zone
        // line, and zones count from 1.
        s.ZoneResults[0] = {0, 0, 0.0125};
        s.ZoneResults[1] = {0, 0.0001, 0.0126};
        s.FigurePath = dir.path() + "/figure45";
        QDir().mkpath(s.FigurePath);
        // The three files need only exist to be copied; figure45.exe is made executable so the
        // launch test can check that its copy stays executable.
        for (const char* name : {"figure45.exe", "Egavga.bgi", "Bessel.dat"})
            WriteTextLines(s.FigurePath + "/" + name, {"#!/bin/sh"});
        QFile::setPermissions(s.FigurePath + "/figure45.exe",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The writers see the state only as a completed test's record and a save.
    SaveJob job;
    bool Save() {
        // The job is kept as a member so that tests can read SaveFailed after the writer has set
        // it.
        job = SaveJobOf(s, MakeTestRecord(s, false));
        return SaveFigure45File(job, messages, programs);
    }
    QStringList Lines(bool fixedSource) { return Figure45Lines(MakeTestRecord(s, fixedSource)); }
    QString Folder() const { return s.textpath + "/Six Inch/Figure"; }
    QStringList FileLines() const {
        QStringList lines;
        ReadTextLines(Folder() + "/Test3.fig", lines);
        return lines;
    }
};

TEST_F(Figure45, InchesAreWrittenAsTheyStandAndTheFileEndsInAnEmptyLine) {
    EXPECT_TRUE(Save());
    const QStringList lines = FileLines();
    // Two header lines, one line per zone, thirteen fillers up to fifteen zone slots, the
    // set-count line and an empty last line; Reps 0 adds no set block.
    ASSERT_EQ(lines.size(), 2 + 2 + 13 + 1 + 1);
    // Zone count, then 1, then 1 for a moving source (a fixed source gives 0); the next line holds
    // ROC, diameter and conic constant.
    EXPECT_EQ(lines[0], "2 1 1");
    EXPECT_EQ(lines[1], "48 6 -1");
    EXPECT_EQ(lines[2], "1.05 0.000000 0");
    EXPECT_EQ(lines[3], "2.25 0.000000 0.0125");
    EXPECT_EQ(lines[4], "0.000000 0.000000 0.000000");
    EXPECT_EQ(lines[16], "0.000000 0.000000 0.000000");
    EXPECT_EQ(lines[17], "0 1");
    EXPECT_EQ(lines[18], "");
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(programs.log.isEmpty());  // LaunchFigure off
}

TEST_F(Figure45, MillimetresAreWrittenAsInchesOnCopiesOfTheValues) {
    // 254 mm and 2540 mm become 10 and 100 inches, so zone 1 lands at 0.35 × 5 = 1.75 and the
    // 0.254 mm reading becomes 0.01.
    s.Metric = true, s.MirDiam = 254, s.Roc = 2540, s.Reps = 1;
    s.ZoneResults[0][2] = 0.254, s.ZoneResults[3][1] = -2.54;
    const TestState before = s;
    EXPECT_TRUE(Save());
    const QStringList lines = FileLines();
    EXPECT_EQ(lines[1], "100 10 -1");
    EXPECT_EQ(lines[2], "1.75 0.000000 0");
    EXPECT_EQ(lines[3], "3.75 0.000000 0.01");
    EXPECT_EQ(lines[20], "-0.1");  // zone 1, set 3
    EXPECT_EQ(s.MirDiam, before.MirDiam);
    EXPECT_EQ(s.Roc, before.Roc);
    EXPECT_EQ(s.ZoneResults, before.ZoneResults);
    // A failing write leaves the state as it was too.
    QDir(Folder()).removeRecursively();
    // A file standing where the Figure folder should be makes the write fail with the system's
    // reason.
    WriteTextLines(Folder(), {"a file where the folder should be"});
    EXPECT_FALSE(Save());
    EXPECT_EQ(s.MirDiam, 254);
    EXPECT_EQ(s.ZoneResults, before.ZoneResults);
    EXPECT_EQ(messages.shown, QStringList{"Drelmont: Problem saving Figure File as " + s.textpath +
                                          "/Six Inch/Figure/Test3.fig\r\nNot a directory"});
    EXPECT_TRUE(job.SaveFailed);
}

// The whole file, byte for byte, for a millimetre test of six zones and two sets.
TEST_F(Figure45, MillimetreTestOfSixZonesAndTwoSetsWholeFile) {
    s.Metric = true, s.MirDiam = 254, s.Roc = 2540, s.NZ = 6, s.Reps = 1;
    // Each radius times half of 10 inches gives 0.5 to 2.5; 0.123456789 × 5 = 0.617283945 is cut
    // to 0.617283 rather than rounded.
    const double radii[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.123456789};
    for (int zone = 1; zone <= 6; ++zone) {
        s.ZoneRadius[zone] = radii[zone];
        // 2.54 × zone + 0.254 × set millimetres is 0.1 × zone + 0.01 × set inches, so zone 3, set
        // 2 is written as 0.32.
        for (int set = 0; set <= 3; ++set) s.ZoneResults[set][zone] = 2.54 * zone + 0.254 * set;
    }
    ASSERT_TRUE(Save());
    QStringList expected{"6 1 1",
                         "100 10 -1",
                         "0.5 0.000000 0.1",
                         "1 0.000000 0.2",
                         "1.5 0.000000 0.3",
                         "2 0.000000 0.4",
                         "2.5 0.000000 0.5",
                         "0.617283 0.000000 0.6"};
    expected << QStringList(9, "0.000000 0.000000 0.000000") << "0 2";
    for (int zone = 1; zone <= 6; ++zone)
        for (int set = 1; set <= 3; ++set) expected << QString("0.%1%2").arg(zone).arg(set);
    expected << QStringList(27, "0");
    QFile file(Folder() + "/Test3.fig");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines are joined by CR LF, and the empty last line also ends in CR LF.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected.join("\r\n") + "\r\n\r\n");
    EXPECT_EQ(s.MirDiam, 254);
    EXPECT_EQ(s.ZoneResults[2][6], 2.54 * 6 + 0.254 * 2);
}

TEST_F(Figure45, ZoneRadiusIsCutToEightCharactersNotRounded) {
    // MirDiam 2 makes the scale factor 1, so the radius is written as given and cut to eight
    // characters.
    s.MirDiam = 2, s.ZoneRadius[1] = 12.3456789, s.ZoneRadius[2] = 12.5;
    const QStringList lines = Lines(false);
    EXPECT_TRUE(lines[2].startsWith("12.34567 0.000000 "));
    EXPECT_TRUE(lines[3].startsWith("12.5 0.000000 "));
}

TEST_F(Figure45, ZoneCountsSetCountsAndFillers) {
    s.NZ = 6;
    // Zone z, set k holds z + k/10, so each set line shows which slot it came from.
    for (int zone = 1; zone <= 16; ++zone)
        for (int set = 0; set <= 3; ++set) s.ZoneResults[set][zone] = zone + set / 10.0;
    QStringList lines = Lines(true);
    EXPECT_EQ(lines[0], "6 1 0");  // fixed source
    ASSERT_EQ(lines.size(), 2 + 6 + 9 + 1 + 1);
    EXPECT_EQ(lines[17], "0 1");

    // Reps 1 makes the count line "0 2" and adds three set lines per zone plus 27 zeros, filling
    // fifteen slots of three.
    s.Reps = 1;
    lines = Lines(false);
    EXPECT_EQ(lines[0], "6 1 1");
    ASSERT_EQ(lines.size(), 2 + 6 + 9 + 1 + 45 + 1);
    EXPECT_EQ(lines[17], "0 2");
    // Sets 1, 2 and 3 of each zone, zone by zone, whatever Reps says.
    EXPECT_EQ(lines.mid(18, 4), (QStringList{"1.1", "1.2", "1.3", "2.1"}));
    EXPECT_EQ(lines[35], "6.3");
    EXPECT_EQ(lines.mid(36, 27), QStringList(27, "0"));

    // Sixteen zone lines exceed the fifteen slots, so no fillers or zero set lines follow; index
    // 17 is zone 16, whose radius was never set.
    s.NZ = 16;  // more zones than the layout has room for: no fillers at all
    lines = Lines(false);
    ASSERT_EQ(lines.size(), 2 + 16 + 1 + 48 + 1);
    EXPECT_TRUE(lines[17].startsWith("0 0.000000 16"));
    EXPECT_EQ(lines[18], "0 2");
    EXPECT_EQ(lines[66], "16.3");
}

TEST_F(Figure45, ProgramFilesAreCopiedOnceAndTheProgramStartsInItsFolder) {
    s.LaunchFigure = true;
    EXPECT_TRUE(Save());
    for (const char* name : {"figure45.exe", "Egavga.bgi", "Bessel.dat"})
        EXPECT_TRUE(QFile::exists(Folder() + "/" + name)) << name;
    EXPECT_TRUE(QFileInfo(Folder() + "/figure45.exe").isExecutable());
    // The program starts from its copy, with the Figure folder as its working folder.
    EXPECT_EQ(programs.log, QStringList{"start " + Folder() + "/figure45.exe in " + Folder()});
    // A copy that exists is kept.
    WriteTextLines(Folder() + "/Bessel.dat", {"the user's own"});
    EXPECT_TRUE(Save());
    QStringList kept;
    ReadTextLines(Folder() + "/Bessel.dat", kept);
    EXPECT_EQ(kept, QStringList{"the user's own"});
}

TEST_F(Figure45, AProgramMissingAtTheFirstSaveIsCopiedOnceItCanBe) {
    const QString right = s.FigurePath;
    // Nothing can be copied from the wrong folder, so the start fails after the file has been
    // written.
    s.FigurePath = dir.path() + "/wrong", s.LaunchFigure = true;
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.shown, QStringList{"Drelmont: Problem saving Figure File as " + Folder() +
                                          "/Test3.fig\r\nThe file was written, but "
                                          "figure45.exe could not be started."});
    EXPECT_TRUE(QFile::exists(Folder() + "/Test3.fig"));  // written before the failed start
    s.FigurePath = right;
    // With the right folder this save copies the program and starts it without failing.
    EXPECT_TRUE(Save());
    EXPECT_FALSE(job.SaveFailed);
    EXPECT_TRUE(QFile::exists(Folder() + "/figure45.exe"));
}

TEST_F(Figure45, EmptyFigurePathFailsBeforeAnythingIsMade) {
    // With no program folder, the writer stops before it makes the results folder; Metric shows
    // that the state keeps its millimetre diameter.
    s.FigurePath.clear(), s.Metric = true;
    const TestState before = s;
    EXPECT_FALSE(Save());
    EXPECT_EQ(messages.shown, QStringList{"Drelmont: Problem saving Figure File as " + s.textpath +
                                          "/Six Inch/Figure/Test3.fig\r\nno Figure45 program "
                                          "folder is set"});
    EXPECT_TRUE(job.SaveFailed);
    EXPECT_FALSE(QFile::exists(s.textpath));
    EXPECT_EQ(s.MirDiam, before.MirDiam);
}

}  // namespace
