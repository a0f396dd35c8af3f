/*
 * Writes the input file of sixtests.exe for a test and drives the outside programs that reduce and
 * view it. SaveSixTestsFile checks the tree, copies the program in when the SixTests folder lacks
 * it, writes the SixTestsLines and hands on to Launch. Launch starts sixtests.exe, plays
 * SixTestsScript through RunScript and may start the viewer on the 3-D file. A failure leaves its
 * reason in one string, why, which ends in a single message and sets SaveFailed.
 */
#include "output/SixTestsFile.h"

#include <QFileInfo>
#include <algorithm>

#include "core/NumberText.h"
#include "mirror/ResultPaths.h"
#include "output/ResultFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

constexpr double kMmPerInch = 25.4;
const QString kSixTestsFolder = QStringLiteral("SixTests");
const QString kSixTestsProgram = QStringLiteral("sixtests.exe");
const QString kViewerProgram = QStringLiteral("3vivuvuz.exe");
constexpr std::chrono::seconds k3dFileWait{5};

QString Rounded(double value, int places) {
    return NumText(RoundHalfEven(value, places));
}

// A path as the outside program must be given it: absolute, since the program
// runs in another working folder.
QString Absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

bool RunScript(const std::vector<ScriptStep>& script, OutsidePrograms& programs) {
    for (const ScriptStep& step : script) {
        // A step with a positive pauseMs only pauses; any other step sends its keys, and the first
        // send that fails ends the script with false, leaving the rest unsent.
        if (step.pauseMs > 0)
            programs.Pause(step.pauseMs);
        else if (!programs.SendKeys(step.keys, step.wait))
            return false;
    }
    return true;
}

// Everything after the input file is written; false at the first failure, with
// why (the program that failed and its reason).
bool Launch(const SaveJob& s, const QString& folder, MessageSink& messages,
            OutsidePrograms& programs, QString& why) {
    // A program that can't be given one of the typed files (a DOS program and a
    // name DOS can't hold) is not started; the reason names the file.
    auto start = [&](const QString& program, const QString& in, const QStringList& typedFiles) {
        if (programs.Shell(program, in, typedFiles)) return true;
        why = ProgramFailure(program, false, programs);
        return false;
    };
    auto keysFailed = [&](const QString& program) {
        why = ProgramFailure(program, true, programs);
        return false;
    };
    if (s.LaunchSixtests) {
        const QString input =
            Absolute(SixTestsInputFilePath(s.textpath, s.test.mirror.WorkFile, s.WorkNum));
        const QString file3d = Absolute(Test3dFilePath(s));
        if (!start(ResolvePath(folder, kSixTestsProgram), folder, {input, file3d})) return false;
        // TypedPath is asked only after Shell, because it names paths as the program started last
        // sees them.
        const auto script = SixTestsScript(programs.TypedPath(input), programs.TypedPath(file3d));
        if (!RunScript(script, programs)) return keysFailed(kSixTestsProgram);
        // Whether the program wrote the 3-D file is not the save's to judge; the
        // wait lets the user be told when it did not.
        programs.AwaitFile(file3d, k3dFileWait);
    }
    if (s.Launch3d &&
        messages.ShowMessage(QStringLiteral("Press OK to Launch 3d Mirror!"), MsgButtons::OKCancel,
                             MsgIcon::None, QStringLiteral("Launch 3D Mirror?")) == MsgResult::OK) {
        // Looked up again: a DOS program writes the file under a name in capitals.
        const QString file3d = Absolute(Test3dFilePath(s));
        if (!start(ResolvePath(AppPath(), kViewerProgram), AppPath(), {file3d})) return false;
        if (!programs.SendKeys({Keys::Text(programs.TypedPath(file3d)), Keys::Enter()}, true))
            return keysFailed(kViewerProgram);
    }
    return true;
}

}  // namespace

QStringList SixTestsLines(const TestRecord& test, int32_t number) {
    // With Metric on, values are already millimetres; otherwise each is multiplied by 25.4, so a
    // 6-inch diameter becomes 152.4.
    auto mm = [&](double value) { return test.Metric ? value : value * kMmPerInch; };
    const double diameter = mm(test.mirror.MirDiam);
    const double roc = mm(test.mirror.Roc);
    // Clamping keeps both loops within kMaxZones and kMaxReps; a negative zone count writes no
    // zone lines, and a negative repetition count leaves one set.
    const int zones = std::clamp<int32_t>(test.mirror.NZ, 0, kMaxZones);
    const int reps = std::clamp<int32_t>(test.Reps, 0, kMaxReps);

    QStringList lines;
    lines << test.mirror.WorkFile + QStringLiteral(" Test Number ") + QString::number(number);
    lines << NumText(diameter) + QStringLiteral("   ") + NumText(mm(test.mirror.Obst)) +
                 QStringLiteral("   Mirror, obstruction diameters (mm)");
    lines << QStringLiteral("Foucault");
    // A fixed source writes the radius of curvature as the source distance; otherwise 0.0 marks a
    // moving source.
    lines << (test.FixedSource ? NumText(roc) : QStringLiteral("0.0")) +
                 QStringLiteral("     Source distance (0=moving source)");
    lines << QStringLiteral("y, MM   X, mm");
    for (int zone = 1; zone <= zones; ++zone) {
        double sum = 0;
        // Sets 0 through reps are summed, reps + 1 in all, matching the divisor below; with reps
        // 2, three readings per zone are averaged.
        for (int set = 0; set <= reps; ++set) sum += mm(test.ZoneResults[set][zone]);
        // The zone's height is its fractional radius times half the diameter: 150 mm and 0.5 give
        // 37.5.
        lines << Rounded(diameter / 2 * test.ZoneRadius[zone], 1) + QLatin1Char(' ') +
                     Rounded(sum / (reps + 1), 3);
    }
    lines << QStringLiteral("*");
    lines << Rounded(test.mirror.CC, 3) + QLatin1Char(' ') + Rounded(roc, 3) +
                 QStringLiteral("    Conic targets:  b, R (mm)");
    lines << NumText(test.TestStdDev) + QStringLiteral(" Measurement std deviation, mm");
    lines << Rounded(roc, 1) + QStringLiteral(" Longitudinal reading bias, mm");
    lines << QString();
    return lines;
}

std::vector<ScriptStep> SixTestsScript(const QString& inputFile, const QString& file3d) {
    return {
        {200, {}, false},
        {0, {Keys::Alt('f'), Keys::Text(QStringLiteral("o"))}, true},
        {0, {Keys::Text(inputFile), Keys::Enter()}, true},
        {0, {Keys::Enter()}, false},
        {100, {}, false},
        {0, {Keys::Alt('f'), Keys::Text(QStringLiteral("f"))}, true},
        {100, {}, false},
        {0, {Keys::Text(file3d), Keys::Enter()}, true},
    };
}

QString Test3dFilePath(const SaveJob& s) {
    const QString folder = ResultFormatFolder(s.textpath, s.test.mirror.WorkFile, kSixTestsFolder);
    if (folder.isEmpty()) return QString();
    return ResolvePath(folder, QStringLiteral("test%1.3d").arg(s.WorkNum));
}

bool SaveSixTestsFile(SaveJob& s, MessageSink& messages, OutsidePrograms& programs) {
    bool done = false;
    QString why = ResultTreeProblem(s);
    QString file;
    if (why.isEmpty()) {
        QString folder = ResultFormatFolder(s.textpath, s.test.mirror.WorkFile, kSixTestsFolder);
        // The copy is made only when sixtests.exe is absent; then the folders are made and folder
        // takes the path MakeResultFolders returns.
        if (!QFileInfo::exists(ResolvePath(folder, kSixTestsProgram))) {
            folder = MakeResultFolders(s.textpath, s.test.mirror.WorkFile, {kSixTestsFolder});
            const QString source = ResolvePath(SettingsFolder(s.Sixtestspath), kSixTestsProgram);
            if (!s.Sixtestspath.isEmpty() && QFileInfo(source).isFile())
                CopyFileWhole(source, ResolvePath(folder, kSixTestsProgram));
        }
        file = SixTestsInputFilePath(s.textpath, s.test.mirror.WorkFile, s.WorkNum);
        // The && keeps Launch from running after a failed write, so why keeps the write's own
        // reason.
        done = WriteTextLines(file, SixTestsLines(s.test, s.WorkNum), &why) &&
               Launch(s, folder, messages, programs, why);
    }
    if (!done) {
        messages.ShowMessage(
            WithCause(QStringLiteral("Problem Saving Sixtests File as:\r\n") +
                          ShownResultPath(s,
                                          QStringLiteral("SixTests/Test") +
                                              QString::number(s.WorkNum) + QStringLiteral(".set"),
                                          file),
                      why),
            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("SHIT SHIT SHIT"));
        // SaveFailed makes SaveData show "Not Configured!" and leave the test number unchanged.
        s.SaveFailed = true;
    }
    return done;
}
