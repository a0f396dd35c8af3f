/*
 * Writes a test record as a figure45 input file in the Figure folder of the result tree, then
 * optionally launches figure45.exe there. Figure45Lines lays the record out. The save checks
 * FigurePath and the result tree, makes the folder if it is absent, copies missing program files,
 * writes the lines and starts the program. Any failure shows one message with its cause and sets
 * SaveFailed.
 */
#include "output/Figure45File.h"

#include <QFileInfo>
#include <algorithm>

#include "core/NumberText.h"
#include "mirror/ResultPaths.h"
#include "output/ResultFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr int kRoomForZones = 15;     // the layout's zone lines
constexpr int kRoomForReadings = 45;  // and further readings
const QString kFigureFolder = QStringLiteral("Figure");
const QString kFigureProgram = QStringLiteral("figure45.exe");

// The program files figure45.exe needs beside it.
const QStringList& ProgramFiles() {
    static const QStringList files{kFigureProgram, QStringLiteral("Egavga.bgi"),
                                   QStringLiteral("Bessel.dat")};
    return files;
}

// Copies each program file the Figure folder lacks. A file that can't be copied
// is left missing: the start reports it. Checked file by file rather than only
// when the folder is new, so that a folder made while FigurePath was wrong gets
// the programs at the first save after it is put right; copies that exist are
// never replaced.
void CopyProgramFiles(const QString& figurePath, const QString& folder) {
    for (const QString& name : ProgramFiles()) {
        if (QFileInfo::exists(ResolvePath(folder, name))) continue;
        const QString source = ResolvePath(figurePath, name);
        if (QFileInfo(source).isFile()) CopyFileWhole(source, ResolvePath(folder, name));
    }
}

}  // namespace

QStringList Figure45Lines(const TestRecord& test) {
    // Metric lengths are turned into inches: 200 mm becomes 7.874.
    auto inches = [&](double value) { return test.Metric ? value / kMmPerInch : value; };
    const double diameter = inches(test.mirror.MirDiam);
    // Zone loops stay within the arrays' 0..16, while the first line still writes NZ as given.
    const int zones = std::clamp<int32_t>(test.mirror.NZ, 0, kMaxZones);
    auto reading = [&](int zone, int set) { return NumText(inches(test.ZoneResults[set][zone])); };

    QStringList lines;
    lines << NumText(test.mirror.NZ) + QStringLiteral(" 1 ") +
                 (test.FixedSource ? QStringLiteral("0") : QStringLiteral("1"));
    lines << NumText(inches(test.mirror.Roc)) + QLatin1Char(' ') + NumText(diameter) +
                 QLatin1Char(' ') + NumText(test.mirror.CC);
    for (int zone = 1; zone <= zones; ++zone)
        lines << NumText(diameter / 2 * test.ZoneRadius[zone]).left(8) +
                     QStringLiteral(" 0.000000 ") + reading(zone, 0);
    // Zone lines are padded with zeros up to 15.
    for (int zone = zones + 1; zone <= kRoomForZones; ++zone)
        lines << QStringLiteral("0.000000 0.000000 0.000000");
    // Sets of readings are numbered 0..Reps, so Reps 2 writes 3.
    lines << QStringLiteral("0 ") + NumText(static_cast<double>(test.Reps) + 1);
    if (test.Reps > 0) {
        for (int zone = 1; zone <= zones; ++zone)
            for (int set = 1; set <= kMaxReps; ++set) lines << reading(zone, set);
        // With 6 zones, 18 readings fill positions 1..18 and 27 zeros pad them to 45.
        for (int position = 3 * zones + 1; position <= kRoomForReadings; ++position)
            lines << QStringLiteral("0");
    }
    lines << QString();
    return lines;
}

bool SaveFigure45File(SaveJob& s, MessageSink& messages, OutsidePrograms& programs) {
    QString file = FigureInputFilePath(s.textpath, s.test.mirror.WorkFile, s.WorkNum);
    // The write and launch run only while why is empty; a missing FigurePath or a result-tree
    // problem becomes the message's cause.
    QString why = s.FigurePath.isEmpty() ? QStringLiteral("no Figure45 program folder is set")
                                         : ResultTreeProblem(s);
    bool done = false;
    if (why.isEmpty()) {
        const QString folder =
            ResultFormatFolder(s.textpath, s.test.mirror.WorkFile, kFigureFolder);
        if (!QFileInfo(folder).isDir())
            MakeResultFolders(s.textpath, s.test.mirror.WorkFile, {kFigureFolder});
        CopyProgramFiles(SettingsFolder(s.FigurePath), folder);
        done = WriteTextLines(file, Figure45Lines(s.test), &why);
        if (done && s.LaunchFigure) {
            // The program starts only after a successful write; a failed start makes the save
            // fail, with the program's failure as the cause.
            done = programs.Shell(ResolvePath(folder, kFigureProgram), folder, {});
            if (!done) why = ProgramFailure(kFigureProgram, false, programs);
        }
    }
    // The message shows the Figure/TestN.fig path and its cause.
    if (!done) {
        messages.ShowMessage(
            WithCause(QStringLiteral("Problem saving Figure File as ") +
                          ShownResultPath(s,
                                          QStringLiteral("Figure/Test") +
                                              QString::number(s.WorkNum) + QStringLiteral(".fig"),
                                          file),
                      why),
            MsgButtons::OK, MsgIcon::None, QStringLiteral("Drelmont"));
        s.SaveFailed = true;
    }
    return done;
}
