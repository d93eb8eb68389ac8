#ifndef HLSTORAGEFILEACCESS_H
#define HLSTORAGEFILEACCESS_H

#include "acq/core/acqerror.h"
#include "hl/core/hlpluginfamily.h"

#include <QFile>
#include <QString>

#include <memory>

// The sample file of one segment, reached at an explicit byte position. Used by one thread at a time (the
// writer's or the reading task's); takes no lock.
class HLStorageFileAccess
{
public:
    virtual ~HLStorageFileAccess();
    // Creates or truncates the file for writing; position 0.
    virtual void openWrite(AcqError &err) = 0;
    // Opens when not open (a read-only file is reopened for read-write when asked); position = file size.
    virtual void open(bool readOnly, AcqError &err) = 0;
    virtual void close() = 0;
    // Reads up to size bytes at position; size becomes the bytes read.
    virtual void read(qint64 position, char *buffer, qint64 &size, AcqError &err) = 0;
    // Writes at the current position, which advances.
    virtual void write(const char *buffer, qint64 size, AcqError &err) = 0;
    virtual void flush() = 0;
    // Cuts bytes off the end (at the current position); the position follows.
    virtual void truncate(qint64 bytes) = 0;
    virtual qint64 position() const = 0;
    // The sample file is there (open or not).
    virtual bool exists() const = 0;
};

// "segdata.dat" in the segment directory.
class HLStorageFileAccessSingleFile final : public HLStorageFileAccess
{
public:
    explicit HLStorageFileAccessSingleFile(const QString &segmentDir);
    ~HLStorageFileAccessSingleFile() override;

    static QString fileName();
    QString filePath() const { return m_file.fileName(); }

    void openWrite(AcqError &err) override;
    void open(bool readOnly, AcqError &err) override;
    void close() override;
    void read(qint64 position, char *buffer, qint64 &size, AcqError &err) override;
    void write(const char *buffer, qint64 size, AcqError &err) override;
    void flush() override;
    void truncate(qint64 bytes) override;
    qint64 position() const override { return m_position; }
    bool exists() const override { return m_file.exists(); }

private:
    QFile m_file;
    qint64 m_position = 0;
    bool m_readOnly = true;
    // The file's offset is m_position: set by a seek for writing and kept by whole writes, so appending
    // blocks costs one call each; anything else clears it.
    bool m_atPosition = false;
};

// How a segment's sample file is reached. One kind, "singlefile", used by every stored channel.
//
// Contract: a stateless singleton (see HLPlugin); createFileAccess may be called from any thread.
class HLStorageFileAccessPlugin : public HLPlugin
{
    Q_OBJECT
public:
    using Family = HLPluginFamily<HLStorageFileAccessPlugin>;

    virtual std::unique_ptr<HLStorageFileAccess> createFileAccess(const QString &segmentDir) const = 0;

    static QString singleFileId();
    // The kind every channel uses.
    static const HLStorageFileAccessPlugin *defaultPlugin();
    // Adds the kinds to the family (hlStorageRegister).
    static void registerKinds();
};

#endif // HLSTORAGEFILEACCESS_H
