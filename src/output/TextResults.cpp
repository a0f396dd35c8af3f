#include "output/TextResults.h"

#include <algorithm>

#include "core/NumberText.h"
#include "mirror/ResultPaths.h"
#include "output/ResultFolder.h"
#include "platform/TextFile.h"

namespace {

QString HeaderLine(const TestRecord& s) {
    return QStringLiteral("Mirror Diameter = ") + NumText(s.mirror.MirDiam) +
           QStringLiteral(" ROC = ") + NumText(s.mirror.Roc) +
           QStringLiteral(" Conic Constant = ") + NumText(s.mirror.CC) +
           (s.Metric ? QStringLiteral(" Units are in Millimeters")
                     : QStringLiteral(" Units are in Inches")) +
           QLatin1Char(' ') +
           (s.FixedSource ? QStringLiteral("Fixed Source Tester")
                          : QStringLiteral("Moving Source Tester"));
}

QString ZoneLine(const TestRecord& s, int zone, int reps) {
    const double radius = RoundHalfEven(s.mirror.MirDiam / 2 * s.ZoneRadius[zone], 4);
    QString line = QStringLiteral(" Zone ") + QString::number(zone) + QStringLiteral(" radius = ") +
                   NumText(radius) + QLatin1Char('\t');
    if (reps == 0) return line + QStringLiteral(" Reading = ") + NumText(s.ZoneResults[0][zone]);
    line += QStringLiteral(" Readings = ") + NumText(s.ZoneResults[0][zone]);
    for (int run = 1; run <= reps; ++run)
        line += QStringLiteral(" \t") + NumText(s.ZoneResults[run][zone]);
    return line;
}

}  // namespace

QStringList TextResultLines(const TestRecord& s) {
    QStringList lines{HeaderLine(s)};
    if (s.Reps >= 0 && s.Reps <= kMaxReps) {
        const int zones = std::min<int32_t>(s.mirror.NZ, kMaxZones);
        for (int zone = 1; zone <= zones; ++zone) lines << ZoneLine(s, zone, s.Reps);
    }
    lines << QString();
    return lines;
}

bool SaveTextDataFile(SaveJob& s, MessageSink& messages) {
    QString why = ResultTreeProblem(s);
    QString file;
    bool written = false;
    if (why.isEmpty()) {
        MakeResultFolders(s.textpath, s.test.mirror.WorkFile, {QStringLiteral("TextData")});
        file = TextResultFilePath(s.textpath, s.test.mirror.WorkFile, s.WorkNum);
        written = WriteTextLines(file, TextResultLines(s.test), &why);
    }
    if (!written) {
        const QString shown = ShownResultPath(
            s,
            QStringLiteral("TextData/test") + QString::number(s.WorkNum) + QStringLiteral(".txt"),
            file);
        messages.ShowMessage(WithCause(QStringLiteral("Problem saving Text File to ") + shown, why),
                             MsgButtons::OK, MsgIcon::Critical,
                             QStringLiteral("Save Text Problem"));
        s.SaveFailed = true;
    }
    return written;
}
