#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// The program folder: the folder of the running executable, unless a test has
// set another one.
QString AppPath();
void SetAppPath(const QString& folder);

// Joins a folder and a relative path given with '/' or '\' separators and finds
// each component that exists without regard to letter case ("Sound/Z1.wav"
// finds "sound/z1.wav"). Components that do not exist keep the spelling given,
// so the result can be used to create them.
QString ResolvePath(const QString& folder, const QString& relative);

// The same for one full path.
QString ResolvePath(const QString& path);

// A folder of the settings (the result folder, the reduction programs' folders)
// as the program uses it: a relative one is taken from the program folder,
// whatever folder the program was started from; an empty one stays empty.
QString SettingsFolder(const QString& folder);

// Keeps a second copy of the program from running from the same program folder:
// copies there would share the settings, the mirror profiles and the results, and
// each would write over the others from its own memory. The lock is a file in the
// program folder, held until the lock is destroyed; one left by a copy that ended
// without removing it (a crash, a kill) names a process that no longer runs and is
// taken over. A folder the user can't write into gets its lock in the user's own
// runtime folder (or the program's data folder in the user's home) instead.
class ProgramFolderLock {
  public:
    enum class Outcome {
        Held,         // this copy holds the folder
        HeldByOther,  // another running copy holds it
        Unavailable,  // no lock file could be made at all
    };
    explicit ProgramFolderLock(const QString& folder);
    Outcome Take();

  private:
    Outcome TryLock(const QString& path);
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
};
