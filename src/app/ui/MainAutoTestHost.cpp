/*
 * Runs the automated test and Save Data over the main window. Most calls pass straight through to
 * the window's controls and methods. Text going into the log and data boxes loses its CR LF line
 * ends, and text read back from them gets CR LF again. Outside programs go through
 * WatchedPrograms, which forwards each call to InUse(): the test override if one is set, otherwise
 * this host's DesktopPrograms. Every failed start, key send or file wait adds one line to
 * failures_ for the window's log.
 */
#include "app/ui/MainAutoTestHost.h"

#include <QAction>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTime>
#include <QTimer>

#include "app/ui/frmMain.h"
#include "platform/Counter.h"
#include "platform/Events.h"
#include "platform/Port.h"
#include "platform/Sound.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PictureBox.h"

namespace {

// Only CR LF pairs are changed, so a lone CR stays in the text.
QString FromCrLf(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return plain;
}

// Round trip example: SetText1("a\r\nb") leaves "a\nb" in the box, and Text1() gives "a\r\nb"
// back.
QString ToCrLf(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines;
}

// One pointer shared by every host object in the program. It is null unless SetProgramsOverride
// has set it.
OutsidePrograms* programsOverride = nullptr;

}  // namespace

MainAutoTestHost::MainAutoTestHost(frmMain& window) : MainRigHost(window) {
    // The lambda reads ClosingDown each time it is called, so a close that begins during a save is
    // still seen.
    programs_.StopWhen([this] { return w_.ClosingDown; });
}

MsgResult MainAutoTestHost::ShowMessage(const QString& text, MsgButtons buttons, MsgIcon icon,
                                        const QString& title) {
    // A closing window asks nothing: the save ends as if the box were cancelled.
    if (w_.ClosingDown) return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    // For example, a Yes/No box on a closing window gets Cancel, not No.
    return MsgBox(text, buttons, icon, title);
}

void MainAutoTestHost::GrabStillFrame() {
    w_.GrabStill();
}

void MainAutoTestHost::PlaySoundAsync(const QString& path) {
    ::PlaySoundAsync(path);
}

void MainAutoTestHost::PlaySoundSync(const QString& path) {
    ::PlaySoundSync(path);
}

bool MainAutoTestHost::AbortChecked() {
    return w_.abort->isChecked();
}

void MainAutoTestHost::SetAbortChecked(bool checked) {
    w_.abort->setChecked(checked);
}

void MainAutoTestHost::SetTrackingChecked(bool checked) {
    w_.Chk_trak->setChecked(checked);
}

bool MainAutoTestHost::SavePictureChecked() {
    return w_.Save_picture->isChecked();
}

std::chrono::nanoseconds MainAutoTestHost::BusyCountStepTime() {
    return w_.BusyCountStep();
}

QString MainAutoTestHost::Text1() {
    return ToCrLf(w_.Text1->toPlainText());
}

void MainAutoTestHost::SetText1(const QString& text) {
    w_.Text1->setPlainText(FromCrLf(text));
}

QString MainAutoTestHost::Text2() {
    return ToCrLf(w_.Text2->toPlainText());
}

void MainAutoTestHost::SetText2(const QString& text) {
    w_.Text2->setPlainText(FromCrLf(text));
}

void MainAutoTestHost::SetTestButtonsEnabled(bool enabled) {
    w_.Command3->setEnabled(enabled);
    w_.Command1->setEnabled(enabled);
    w_.Command5->setEnabled(enabled);
}

void MainAutoTestHost::SetPicture3Visible(bool visible) {
    w_.Picture3->setVisible(visible);
}

void MainAutoTestHost::FormResize() {
    w_.Form_Resize();
}

void MainAutoTestHost::SetTimerEnabled(bool enabled) {
    if (!enabled) {
        w_.Timer1->stop();
    } else if (!w_.Timer1->isActive()) {
        // QTimer::start on a running timer restarts its interval, so an already active timer is
        // left alone.
        w_.Timer1->start();
    }
}

// While the test runs the mirror-radius slider reports its value only when it is
// let go, not at every mouse move.
void MainAutoTestHost::SetMirRadFlag(bool value) {
    w_.MirRad->setTracking(value);
}

bool MainAutoTestHost::SaveZoneImage(const QString& path) {
    return w_.Picture1->canvas().SaveImageBitmap(path);
}

bool MainAutoTestHost::SaveRawZoneImage(const QString& path) {
    return w_.Picture1->canvas().SavePictureBitmap(path);
}

void MainAutoTestHost::SaveData() {
    w_.RunSaveData();
}

QString MainAutoTestHost::TimeOfDay() {
    // The system's long time format (with seconds), without a time zone.
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    // In Qt's format "t" is the time zone, so "h:mm:ss AP t" becomes "h:mm:ss AP"; trimmed() drops
    // the space left behind.
    return locale.toString(QTime::currentTime(), format.trimmed());
}

bool MainAutoTestHost::FixedSource() {
    return w_.MnuFixed->isChecked();
}

OutsidePrograms& MainAutoTestHost::Programs() {
    return watched_;
}

void MainAutoTestHost::SetProgramsOverride(OutsidePrograms* programs) {
    programsOverride = programs;
}

OutsidePrograms& MainAutoTestHost::InUse() {
    return programsOverride ? *programsOverride : programs_;
}

QString MainAutoTestHost::LastError() const {
    // With the override set, the reason is empty, so the failure lines fall back to their own
    // wording.
    return programsOverride ? QString() : programs_.LastError();
}

bool MainAutoTestHost::WatchedPrograms::Shell(const QString& program, const QString& workingFolder,
                                              const QStringList& typedFiles) {
    // The name is kept before the start, so later key and file-wait failures name this program.
    program_ = program;
    if (host_.InUse().Shell(program, workingFolder, typedFiles)) return true;
    // The desktop's reason names the program already.
    const QString why = host_.LastError();
    // With no reason and program "plot", the line reads "Save Data: plot could not be started".
    host_.failures_ << QStringLiteral("Save Data: ") +
                           (why.isEmpty() ? program + QStringLiteral(" could not be started")
                                          : why);
    return false;
}

QString MainAutoTestHost::WatchedPrograms::TypedPath(const QString& path) const {
    return host_.InUse().TypedPath(path);
}

QString MainAutoTestHost::WatchedPrograms::Refusal() const {
    return host_.InUse().Refusal();
}

QString MainAutoTestHost::WatchedPrograms::LastError() const {
    return host_.LastError();
}

bool MainAutoTestHost::WatchedPrograms::SendKeys(const KeySequence& keys, bool wait) {
    if (host_.InUse().SendKeys(keys, wait)) return true;
    const QString why = host_.LastError();
    // A failed send with no reason ends "…were not sent: they could not be delivered".
    host_.failures_ << QStringLiteral("Save Data: the keys for %1 were not sent: %2")
                           .arg(program_, why.isEmpty() ? QStringLiteral("they could not be "
                                                                         "delivered")
                                                        : why);
    return false;
}

void MainAutoTestHost::WatchedPrograms::Pause(float ms) {
    // A pause cannot fail, so nothing is recorded.
    host_.InUse().Pause(ms);
}

bool MainAutoTestHost::WatchedPrograms::AwaitFile(const QString& path,
                                                  std::chrono::milliseconds within) {
    // A closing window counts as success, so an unfinished save during close-down adds no line.
    if (host_.InUse().AwaitFile(path, within) || host_.w_.ClosingDown) return true;
    host_.failures_ << QStringLiteral(
                           "Save Data: %1 wrote no %2 within %3 seconds of its keys; "
                           "it may not have read its input file")
                           .arg(program_, path)
                           .arg(std::chrono::duration_cast<std::chrono::seconds>(within).count());
    return false;
}
