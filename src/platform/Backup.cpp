#include "platform/Backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/Fd.h"
#include "platform/ProgramFolder.h"
#include "platform/TextFile.h"

namespace {

constexpr int kMaxBackups = 999;

QString BackupName(const QString& path, int n) {
    const QString first = path + QStringLiteral(".bak");
    return n == 1 ? first : first + QLatin1Char('.') + QString::number(n);
}

bool Taken(const QString& name) {
    const QFileInfo info(name);
    return info.exists() || info.isSymLink() ||
           QFileInfo(ResolvePath(name)).fileName() != info.fileName();
}

}  // namespace

QString FreeBackupPath(const QString& path) {
    for (int n = 1; n <= kMaxBackups; ++n)
        if (!Taken(BackupName(path, n))) return BackupName(path, n);
    return QString();
}

bool KeepBackup(const QString& path, QString* kept, QString* error) {
    for (int n = 1; n <= kMaxBackups; ++n) {
        const QString name = BackupName(path, n);
        if (kept) *kept = name;
        if (Taken(name)) continue;
        const QByteArray encoded = QFile::encodeName(name);
        Fd claim(::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!claim.valid() && errno == EEXIST) continue;
        if (!claim.valid()) {
            if (error) *error = qt_error_string(errno);
            return false;
        }
        claim.reset();
        if (!CopyFileWhole(path, name, error)) {
            // Only the empty claim is taken back; a copy in place stays.
            if (QFileInfo(name).size() == 0) ::unlink(encoded.constData());
            return false;
        }
        return true;
    }
    if (error) *error = QStringLiteral("every backup name up to this one is taken");
    return false;
}
