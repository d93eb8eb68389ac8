/*
 * Reads and writes a segment's sample file through one unbuffered QFile, and registers that as the
 * "singlefile" kind. Writes append at m_position, which is kept apart from the file's own offset
 * because reads move the latter. The m_atPosition flag tells whether the two agree, so consecutive
 * writes skip the seek. Reads and writes open a closed file themselves, and calls that take an
 * error do nothing further once it is set.
 */
#include "hl/storage/hlstoragefileaccess.h"

#include "hl/core/hlerrors.h"

#include <QCoreApplication>
#include <QDir>

HLStorageFileAccess::~HLStorageFileAccess() = default;

HLStorageFileAccessSingleFile::HLStorageFileAccessSingleFile(const QString &segmentDir)
    : m_file(QDir(segmentDir).filePath(fileName()))
{}

HLStorageFileAccessSingleFile::~HLStorageFileAccessSingleFile() = default;

QString HLStorageFileAccessSingleFile::fileName()
{
    return QStringLiteral("segdata.dat");
}

void HLStorageFileAccessSingleFile::openWrite(AcqError &err)
{
    if (!err.isSuccess())
        return;
    // QFile refuses to open a file that is already open, so an earlier use is ended first.
    m_file.close();
    // Writes go straight to the file as well: a block is one write, and a failed or short write (a full disk)
    // shows at once in the position instead of in a later, unchecked buffer flush.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        err = HLErrors::cannotCreateFile(m_file.fileName());
        return;
    }
    m_readOnly = false;
    m_position = 0;
    m_atPosition = false;
}

// A missing file is an error for read-only use, while read-write creates it. A file already open
// for writing is left as it is, position included.
void HLStorageFileAccessSingleFile::open(bool readOnly, AcqError &err)
{
    if (!err.isSuccess())
        return;
    if (!readOnly && m_file.isOpen() && m_readOnly)
        m_file.close();
    if (m_file.isOpen())
        return;
    // Reads and writes go straight to the file: chunks are large, and a buffer would only copy them once more.
    if (!m_file.open((readOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered)) {
        err = HLErrors::cannotOpenFile(m_file.fileName());
        return;
    }
    m_readOnly = readOnly;
    // Writing resumes after the existing samples.
    m_position = m_file.size();
    m_atPosition = false;
}

void HLStorageFileAccessSingleFile::close()
{
    m_file.close();
    m_atPosition = false;
}

// Reaching the end of the file is no error: asking for 100 bytes with 40 left gives size 40.
void HLStorageFileAccessSingleFile::read(qint64 position, char *buffer, qint64 &size, AcqError &err)
{
    if (!err.isSuccess()) {
        size = 0;
        return;
    }
    if (!m_file.isOpen())
        open(true, err);
    if (!err.isSuccess()) {
        size = 0;
        return;
    }
    // Reading moves the file's offset away from m_position, so the next write has to seek; cleared
    // before the seek, this also holds when the read fails.
    m_atPosition = false;
    if (position < 0 || !m_file.seek(position)) {
        err = HLErrors::cannotSeekFile(m_file.fileName(), position);
        size = 0;
        return;
    }
    const qint64 got = m_file.read(buffer, size);
    if (got < 0) {
        err = HLErrors::cannotReadFile(m_file.fileName());
        size = 0;
        return;
    }
    size = got;
}

void HLStorageFileAccessSingleFile::write(const char *buffer, qint64 size, AcqError &err)
{
    if (!err.isSuccess())
        return;
    if (!m_file.isOpen())
        open(false, err);
    if (!err.isSuccess())
        return;
    if (!m_atPosition && !m_file.seek(m_position)) {
        err = HLErrors::cannotSeekFile(m_file.fileName(), m_position);
        return;
    }
    m_atPosition = true;
    const qint64 written = m_file.write(buffer, size);
    // A partial write still counts: if 60 of 100 bytes go out, the position moves by 60 and an
    // error is set, so truncate() can cut those 60 off.
    if (written > 0)
        m_position += written;
    if (written != size) {
        m_atPosition = false;
        err = HLErrors::cannotWriteFile(m_file.fileName());
    }
}

void HLStorageFileAccessSingleFile::flush()
{
    if (m_file.isOpen())
        m_file.flush();
}

void HLStorageFileAccessSingleFile::truncate(qint64 bytes)
{
    // Cutting 30 bytes at position 100 leaves 70; cutting 200 leaves 0, not a negative size.
    const qint64 size = qMax<qint64>(0, m_position - bytes);
    if (size == m_position)
        return;
    m_atPosition = false;
    m_file.flush();
    // The position moves only if the resize worked, so it keeps matching the file's real end.
    if (m_file.resize(size))
        m_position = size;
}

namespace {
class HLStorageFileAccessSingleFilePlugin final : public HLStorageFileAccessPlugin
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageFileAccessPlugin)
    HL_PLUGIN_SINGLETON(HLStorageFileAccessSingleFilePlugin)
public:
    QString typeId() const override { return singleFileId(); }
    QString displayName() const override { return tr("Single file"); }
    std::unique_ptr<HLStorageFileAccess> createFileAccess(const QString &segmentDir) const override
    {
        // Only the path is set up here; the file is not touched until it is opened. The caller
        // owns the result.
        return std::make_unique<HLStorageFileAccessSingleFile>(segmentDir);
    }
};
} // namespace

QString HLStorageFileAccessPlugin::singleFileId()
{
    return QStringLiteral("singlefile");
}

// Finds the kind that registerKinds() added, so registration has to come first.
const HLStorageFileAccessPlugin *HLStorageFileAccessPlugin::defaultPlugin()
{
    return Family::instance().find(singleFileId());
}

void HLStorageFileAccessPlugin::registerKinds()
{
    Family::instance().add(HLStorageFileAccessSingleFilePlugin::instance());
}
