#include "output/OutsidePrograms.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/MySleep.h"
#include "platform/Processes.h"
#include "platform/ProgramFolder.h"

bool DesktopPrograms::Shell(const QString& program, const QString& workingFolder,
                            const QStringList& typedFiles) {
    started_ = StartedProgram();
    ready_ = keyed_ = false;
    // A program given paths is given them as keys: none is started that could
    // not take them.
    const ProgramKind kind = KindOfProgram(program);
    if (!typedFiles.isEmpty() && kind != ProgramKind::Missing && kind != ProgramKind::Unknown) {
        if (const QString why = KeysCannotBeTyped(); !why.isEmpty()) {
            error_ = QStringLiteral("%1 was not started: %2").arg(program, why);
            return false;
        }
    }
    watch_ = std::make_unique<KeyboardWatch>();
    return StartProgram(program, workingFolder, typedFiles, &started_, &error_);
}

QString DesktopPrograms::TypedPath(const QString& path) const {
    return started_.paths.Typed(path);
}

QString DesktopPrograms::Refusal() const {
    return started_.paths.Refusal();
}

bool DesktopPrograms::SendKeys(const KeySequence& keys, bool wait) {
    if (!watch_) {  // made with every start
        error_ = QStringLiteral("no program was started to take the keys");
        return false;
    }
    if (stop_ && stop_()) {
        error_ = QStringLiteral("the program is closing; the keys were not sent");
        return false;
    }
    const std::chrono::milliseconds windowWait = started_.paths.Kind() == ProgramKind::Windows
                                                     ? std::max(windowWait_, kWineWindowWait)
                                                     : windowWait_;
    // The first keys wait until the program takes keys, not only until it
    // shows a window: keys sent to dosbox's window before it runs the program
    // are lost.
    if (!ready_ && !started_.readyTitle.isEmpty()) {
        ready_ = WaitForWindowTitle(started_.pid, started_.readyTitle, windowWait, &error_, stop_);
        started_.lockAside.reset();  // the program has copied it by now
        if (ready_) MySleep(static_cast<float>(started_.settle.count()));
    } else {
        ready_ = true;
    }
    if (ready_ && SendKeysToProcess(started_.pid, keys, wait, windowWait, *watch_, &error_, stop_))
        return keyed_ = true;
    // The keys of an earlier send reached it: it showed a window.
    if (keyed_ && !ProcessRuns(started_.pid))
        error_ = QStringLiteral(
            "the program ended during the script; the remaining keys were "
            "not sent");
    // A program that ended instead of taking the keys may have said why (wine
    // without its 32-bit part does).
    const QString words = EndedProgramErrorOutput(started_);
    if (!words.isEmpty()) error_ += QStringLiteral("; its error output ended with:\n") + words;
    return false;
}

void DesktopPrograms::Pause(float ms) {
    MySleep(ms);
}

bool DesktopPrograms::AwaitFile(const QString& path, std::chrono::milliseconds within) {
    const QFileInfo file(path);
    const auto until = std::chrono::steady_clock::now() + within;
    for (;;) {
        if (QFileInfo::exists(ResolvePath(file.path(), file.fileName()))) return true;
        if (std::chrono::steady_clock::now() >= until || (stop_ && stop_())) return false;
        MySleep(50);
    }
}

QString ProgramFailure(const QString& program, bool keys, const OutsidePrograms& programs) {
    // A refused file is the start's reason itself.
    const QString why = programs.Refusal().isEmpty() ? programs.LastError() : programs.Refusal();
    const QString what = keys ? QStringLiteral("the keys for %1 were not delivered")
                              : QStringLiteral("%1 could not be started");
    return QStringLiteral("The file was written, but ") + what.arg(QFileInfo(program).fileName()) +
           (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why);
}
