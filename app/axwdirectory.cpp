#include "app/axwdirectory.h"

#include "acq/core/acqlog.h"
#include "hl/core/hlerrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QDir::Filters allEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Removes one directory entry: a directory with all it holds, anything else (a link too) alone.
bool removeEntry(const QFileInfo &entry)
{
    if (entry.isDir() && !entry.isSymLink())
        return QDir(entry.absoluteFilePath()).removeRecursively();
    return QFile::remove(entry.absoluteFilePath());
}

// Copies the tree at src to dst (created); stops at the first failure.
AcqError copyTree(const QString &src, const QString &dst)
{
    const QFileInfo info(src);
    if (info.isDir() && !info.isSymLink()) {
        if (!QDir().mkpath(dst))
            return HLErrors::cannotCreateDir(QFileInfo(dst).absoluteFilePath());
        const QStringList names = QDir(src).entryList(allEntries);
        for (const QString &name : names) {
            const AcqError err = copyTree(src + QLatin1Char('/') + name, dst + QLatin1Char('/') + name);
            if (!err.isSuccess())
                return err;
        }
        return AcqError();
    }
    if (info.isSymLink()) {
        if (!QFile::link(info.symLinkTarget(), dst))
            return HLErrors::cannotMoveFile(src, dst);
        return AcqError();
    }
    if (!QFile::copy(src, dst))
        return HLErrors::cannotMoveFile(src, dst);
    return AcqError();
}
} // namespace

AcqError AXWDirectory::clear(const QString &dir)
{
    QDir d(dir);
    if (!d.exists())
        return AcqError();
    bool ok = true;
    const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        ok = removeEntry(entry) && ok;
    return ok ? AcqError() : HLErrors::cannotRemoveOldStorage();
}

bool AXWDirectory::remove(const QString &dir, const QString &last)
{
    const QDir d(dir);
    const QFileInfoList entries = d.entryInfoList(allEntries);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() != last && !removeEntry(entry))
            return false;
    }
    return QDir(dir).removeRecursively();
}

AcqError AXWDirectory::move(const QString &src, const QString &dst)
{
    const QFileInfo srcInfo(src);
    if (!srcInfo.isDir()) {
        if (!QFile::rename(src, dst))
            return HLErrors::cannotMoveFile(src, dst);
        return AcqError();
    }
    // A tree cannot go inside itself: the copy would take its own copy along and the removal both.
    if (isWithin(QDir::cleanPath(QFileInfo(dst).absoluteFilePath()), QDir::cleanPath(srcInfo.absoluteFilePath())))
        return HLErrors::cannotMoveFile(src, dst);
    // An empty destination is taken away so that a rename can put the whole tree in its place.
    QDir dstDir(dst);
    if (dstDir.exists() && dstDir.entryList(allEntries).isEmpty())
        dstDir.rmdir(dstDir.absolutePath());
    if (!QFileInfo::exists(dst)) {
        if (!QDir().mkpath(QFileInfo(dst).absolutePath()))
            return HLErrors::cannotCreateDir(QFileInfo(dst).absoluteFilePath());
        if (QDir().rename(src, dst))
            return AcqError();
    }
    // Another file system: copy everything first, and only then remove the source.
    const bool dstExisted = QFileInfo::exists(dst);
    const AcqError copyErr = copyTree(src, dst);
    if (!copyErr.isSuccess()) {
        // Roll back: what was copied goes again, the source stays whole.
        if (!dstExisted) {
            QDir(dst).removeRecursively();
        } else {
            const QStringList names = QDir(src).entryList(allEntries);
            for (const QString &name : names)
                removeEntry(QFileInfo(dst + QLatin1Char('/') + name));
        }
        return copyErr;
    }
    if (!QDir(src).removeRecursively()) {
        // The copy is whole: the data lives at dst, what is left at src is only reported.
        Acq::Log::instance()->warning(tr("Cannot remove directory: %1").arg(srcInfo.absoluteFilePath()));
    }
    return AcqError();
}

bool AXWDirectory::isWithin(const QString &dir, const QString &parent)
{
    return dir == parent || dir.startsWith(parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/'));
}
