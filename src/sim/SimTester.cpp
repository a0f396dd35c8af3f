/*
 * Simulates a tester: an optics model renders camera frames for the pose given by a shared
 * SimPort's step counters. Settings come from simulator.ini in the program's folder; settings that
 * SimSettingsProblem rejects give way to defaults at construction and are refused by
 * applySettings. Drift accumulates at per-minute rates. Each change of settings folds the drift
 * gathered so far into driftBaseX_ and driftBaseY_ and restarts the clock, so a new rate counts
 * only from then on. A load that reported problems marks the file to be backed up once before the
 * next save overwrites it.
 */
#include "sim/SimTester.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Backup.h"
#include "platform/ProgramFolder.h"

namespace {

SimWiring WiringOf(const SimSettings& s) {
    SimWiring wiring;
    wiring.knifeHighNibble = s.knifeHighNibble;
    wiring.activeLow = s.activeLow;
    wiring.knifeReversed = s.knifeReversed;
    wiring.platformReversed = s.platformReversed;
    return wiring;
}

int WholePixels(double shift) {
    // Far beyond the picture either way: keep the number small.
    return static_cast<int>(std::lrint(std::clamp(shift, -100000.0, 100000.0)));
}

}  // namespace

SimTester::SimTester(const SimSettings& settings)
    : optics_(SimSettingsProblem(settings).isEmpty() ? settings : SimSettings()),
      port_(std::make_shared<SimPort>()),
      driftSince_(std::chrono::steady_clock::now()) {
    port_->setWiring(WiringOf(optics_.settings()));
}

std::shared_ptr<SimTester> SimTester::Shared() {
    // Built once on first use; every caller shares that same instance.
    static const std::shared_ptr<SimTester> shared = Load();
    return shared;
}

std::shared_ptr<SimTester> SimTester::Load() {
    SimSettings settings;
    QStringList report;
    LoadSimSettings(SettingsPath(), settings, &report);
    auto tester = std::make_shared<SimTester>(settings);
    if (!report.isEmpty()) {
        tester->keepFileBeforeSave_ = true;
        report << QStringLiteral(
                      "The simulator uses the defaults for what was not used; the file as it "
                      "is will be kept as %1 when its settings are next saved.")
                      .arg(FreeBackupPath(SettingsPath()));
        tester->loadReport_ = std::move(report);
    }
    return tester;
}

QString SimTester::SettingsPath() {
    return ResolvePath(AppPath(), QStringLiteral("simulator.ini"));
}

QStringList SimTester::takeLoadReport() {
    // Hands the report over once; a second call returns an empty list.
    return std::exchange(loadReport_, QStringList());
}

bool SimTester::applySettings(const SimSettings& settings) {
    if (!SimSettingsProblem(settings).isEmpty()) return false;
    // Drift under the old rates is folded in first: a driftX of 2 px per minute over 3 minutes
    // adds 6 to driftBaseX_.
    const double minutes = driftMinutes();
    driftBaseX_ += optics_.settings().driftX * minutes;
    driftBaseY_ += optics_.settings().driftY * minutes;
    driftSince_ = std::chrono::steady_clock::now();
    if (!(settings == optics_.settings())) optics_.setSettings(settings);
    // The wiring is pushed to the port even when the settings compare equal.
    port_->setWiring(WiringOf(settings));
    return true;
}

bool SimTester::saveSettings(QString* error) {
    const QString path = SettingsPath();
    // The backup is made only while the file still exists.
    if (keepFileBeforeSave_ && QFileInfo(path).isFile()) {
        QString kept, why;
        if (!KeepBackup(path, &kept, &why)) {
            if (error)
                *error = QStringLiteral(
                             "the file that was not used in full could not be kept as "
                             "%1: %2")
                             .arg(kept, why);
            return false;
        }
    }
    // Cleared on every path past the backup, so the file is kept at most once even if the save
    // then fails.
    keepFileBeforeSave_ = false;
    return SaveSimSettings(path, optics_.settings(), error);
}

SimPose SimTester::pose() const {
    return optics_.poseForSteps(port_->knifeSteps(), port_->platformSteps());
}

double SimTester::driftMinutes() const {
    const auto elapsed = std::chrono::steady_clock::now() - driftSince_;
    return std::chrono::duration<double>(elapsed).count() / 60.0;
}

int SimTester::driftShiftX() const {
    return WholePixels(driftBaseX_ + optics_.settings().driftX * driftMinutes());
}

int SimTester::driftShiftY() const {
    return WholePixels(driftBaseY_ + optics_.settings().driftY * driftMinutes());
}

QImage SimTester::renderFrame() {
    // Each frame gets the next frame number; the count starts at the value before the increment.
    return optics_.render(pose(), frames_++, driftShiftX(), driftShiftY());
}
