/*
 * Runs one zone's null search frame by frame and records the reading when the null is found. Each
 * frame is grabbed and measured. The knife is stepped in or out to keep the reference side's value
 * between Min and Max. The platform is moved forward while the zone reads as closer to the mirror,
 * then away in rough and final moves. The null is taken when the final frame count is reached with
 * the reference side no brighter than the opposite side. The AutoTestRun carries the knife flags,
 * FoundOblate and the first-null text between frames and between calls. Log lines are prepended to
 * Text1, and the results table is rewritten into Text2.
 */
#include "autotest/ZoneNullSearch.h"

#include <algorithm>

#include "autotest/HalfStep.h"
#include "core/NumberText.h"
#include "output/ResultFolder.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kCrLfText = QStringLiteral("\r\n");

QString ZoneValues(const TestState& s, int zone) {
    return QStringLiteral(" LZV =") + QString::number(s.LZV[zone]) + QStringLiteral(" RZV = ") +
           QString::number(s.RZV[zone]);
}

// The knife-in and knife-out directions for the side of the knife.
int KnifeIn(const AutoTestRun& test) {
    // With the knife on the right, in is the negative direction and out the positive one; on the
    // left they swap.
    return test.knifeRight ? -1 : 1;
}
int KnifeOut(const AutoTestRun& test) {
    return test.knifeRight ? 1 : -1;
}

// A platform move clears both flags, so the next knife correction may again be a large one.
void ClearKnifeFlags(AutoTestRun& test) {
    test.MovedOut = false;
    test.MovedIn = false;
}

// Saves the zone's frame twice (with the drawing and without) under
// Images/Test<N> of the result tree. Failures are skipped.
void SaveZoneFrames(const TestState& s, AutoTestHost& host, int run, int zone) {
    // An empty folder means the result folders could not be made, and the images are skipped.
    const QString folder = MakeResultFolders(
        s.textpath, s.WorkFile,
        {QStringLiteral("Images"), QStringLiteral("Test") + QString::number(s.WorkNum)});
    if (folder.isEmpty()) return;
    // Example: zone 3 of run 0 is saved as Zone3rep0.bmp and Raw_Zone3rep0.bmp.
    const QString name = QString::number(zone) + QStringLiteral("rep") + QString::number(run) +
                         QStringLiteral(".bmp");
    host.SaveZoneImage(ResolvePath(folder, QStringLiteral("Zone") + name));
    host.SaveRawZoneImage(ResolvePath(folder, QStringLiteral("Raw_Zone") + name));
}

void NullSteps(TestState& s, AutoTestHost& host, AutoTestRun& test, int run, int zone) {
    // Zeroing Xpos and Ypos makes this position the origin, so zone 1 of run 0 reads 0. Text2 is
    // captured before the results table overwrites it, and a still frame is grabbed and measured
    // again.
    if (zone == 1 && run == 0) {
        // Every reading of the test is measured from the first zone's null.
        s.Ypos = 0;
        s.Xpos = 0;
        test.firstNullText = host.Text2();
        host.GrabStillFrame();
        host.MeasureZones();
    }
    s.ZoneResults[run][zone] = ZoneReading(s.Ypos, s.StepSize, s.Metric);
    host.SetText2(ResultsTableText(s, test.firstNullText));
    if (host.SavePictureChecked()) SaveZoneFrames(s, host, run, zone);
    LogLine(host, QStringLiteral("Found Zone ") + QString::number(zone) + QStringLiteral(" @ ") +
                      host.TimeOfDay() + ZoneValues(s, zone));
}

}  // namespace

void LogLine(AutoTestHost& host, const QString& line) {
    // The new line goes on top, followed by CR LF and the older text.
    host.SetText1(line + kCrLfText + host.Text1());
}

double ZoneReading(int32_t ypos, double stepSize, bool metric) {
    // Example: ypos 40 at a step size of 0.00025 gives 0.01 inch. With metric it gives 0.254.
    const double travel = metric ? ypos * stepSize * 25.4 : ypos * stepSize;
    return RoundHalfEven(travel, 4);
}

QString ResultsTableText(const TestState& s, const QString& firstNullText) {
    // NZ and Reps are clamped to the array bounds, so out-of-range counts cannot index past
    // ZoneResults. The table has one row per zone and one tab-separated column per run 0..reps,
    // then an empty line and the first-null text.
    const int zones = std::clamp<int32_t>(s.NZ, 0, kMaxZones);
    const int reps = std::clamp<int32_t>(s.Reps, 0, kMaxReps);
    QString text;
    for (int zone = 1; zone <= zones; ++zone) {
        text += QStringLiteral("Zone ") + QString::number(zone);
        for (int run = 0; run <= reps; ++run)
            text += QLatin1Char('\t') + NumText(s.ZoneResults[run][zone]);
        text += kCrLfText;
    }
    return text + kCrLfText + firstNullText;
}

ZoneOutcome FindZoneNull(TestState& s, AutoTestHost& host, AutoTestRun& test, int run, int zone) {
    // An out-of-range run or zone returns at once, before any frame is grabbed.
    if (run < 0 || run > kMaxReps || zone < 1 || zone > kMaxZones) return ZoneOutcome::FramesUsedUp;
    // The bound is fixed when the zone starts; the history holds 30 frames.
    const int32_t bound = std::min<int32_t>(s.TFFinalFrames, kMaxFrames);
    bool nullFound = false;
    int32_t frame = 1;
    // Any move sets frame to 1. The ++ at the loop's end then makes the next frame count as 2, so
    // each frame-count rule restarts after a move.
    while (frame <= bound) {
        host.GrabFrame();
        s.AvgFrames = frame;
        host.MeasureZones();
        // Every rule below uses this frame's values; no move changes them.
        const int64_t ref = test.knifeRight ? s.LZV[zone] : s.RZV[zone];
        const int64_t opposite = test.knifeRight ? s.RZV[zone] : s.LZV[zone];

        // Knife corrections wait until more than LRMinFrames frames have been averaged since the
        // last move.
        if (frame > s.LRMinFrames) {
            if (ref > s.Max) {
                // Example: Max 200 and LRDelta 10. A ref of 215 steps by LRLgMove unless the knife
                // has moved out since the last platform move, and a ref of 205 steps by LRSmMove.
                const bool large = ref > int64_t{s.Max} + s.LRDelta && !test.MovedOut;
                HalfSteps(s, host, Axis::Knife, KnifeIn(test), large ? s.LRLgMove : s.LRSmMove);
                test.MovedIn = true;
                frame = 1;
            }
            if (ref < s.Min) {
                const bool large = ref < int64_t{s.Min} - s.LRDelta && !test.MovedIn;
                HalfSteps(s, host, Axis::Knife, KnifeOut(test), large ? s.LRLgMove : s.LRSmMove);
                test.MovedOut = true;
                frame = 1;
            }
        }

        // A knife move in this frame has set frame to 1. With TFRoughFrames at 1 or more, the
        // platform rules then wait for later frames.
        if (frame > s.TFRoughFrames && !test.FoundOblate) {
            // Example: ref 120, TFOblatedelta 15 and opposite 110 give 105 < 110, so the platform
            // moves forward. Once the test fails, FoundOblate is set, and this function never
            // clears it.
            if (ref - s.TFOblatedelta < opposite) {
                LogLine(host, QStringLiteral("Zone ") + QString::number(zone) +
                                  QStringLiteral(" Is Closer to mirror, moving forward 0.01\"") +
                                  ZoneValues(s, zone));
                HalfSteps(s, host, Axis::ToFrom, -1, s.TFOblateMove);
                frame = 1;
                ClearKnifeFlags(test);
            } else {
                test.FoundOblate = true;
            }
        }

        // Can run in the same frame that set FoundOblate: the away move then follows at once.
        if (frame > s.TFRoughFrames && test.FoundOblate) {
            if (ref - s.TFRoughDelta > opposite) {
                HalfSteps(s, host, Axis::ToFrom, 1, s.TFRoughMove);
                frame = 1;
                ClearKnifeFlags(test);
            }
        }

        // An exact match, so the null is taken only on frame TFFinalFrames. The bound never
        // exceeds TFFinalFrames, so the loop ends right after a null is recorded.
        if (frame == s.TFFinalFrames && test.FoundOblate) {
            if (ref > opposite) {
                HalfSteps(s, host, Axis::ToFrom, 1, s.TFFinalMoves);
                frame = 1;
                ClearKnifeFlags(test);
            } else {
                NullSteps(s, host, test, run, zone);
                nullFound = true;
            }
        }

        // The abort box and the closing flag are read once per frame, after that frame's moves.
        if (host.AbortChecked() || s.ClosingDown) return ZoneOutcome::Stopped;
        ++frame;
    }
    return nullFound ? ZoneOutcome::NullFound : ZoneOutcome::FramesUsedUp;
}
