#ifndef AXWDIRECTORY_H
#define AXWDIRECTORY_H

#include "acq/core/acqerror.h"

#include <QCoreApplication>
#include <QString>

// The data directories of experiments: emptied before data arrives, moved to another place, removed.
class AXWDirectory
{
    Q_DECLARE_TR_FUNCTIONS(AXWDirectory)
public:
    // Removes everything in dir (hidden entries too); success when dir does not exist.
    static AcqError clear(const QString &dir);
    // Removes dir with everything it holds, the entry named last after all others: a removal that fails part-way
    // keeps it. Whether dir is gone.
    static bool remove(const QString &dir, const QString &last);
    // Moves src to dst: a rename when it can, otherwise a copy of everything followed by the removal of src. A
    // failed copy is rolled back, so the data is whole at src or at dst, never split. A dst inside src is refused.
    static AcqError move(const QString &src, const QString &dst);
    // Whether dir is parent or lies inside it, by whole path components (base/A1 is not inside base/A); both
    // paths as given, already cleaned.
    static bool isWithin(const QString &dir, const QString &parent);
};

#endif // AXWDIRECTORY_H
