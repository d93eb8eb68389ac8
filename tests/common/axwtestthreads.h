#ifndef AXWTESTTHREADS_H
#define AXWTESTTHREADS_H

// The threads of this process as the system names them (/proc/self/task/<id>/comm: at most 15 characters).

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

namespace AxwTest {

// Thread id -> the system's name of the thread.
inline QMap<QString, QString> osThreads()
{
    QMap<QString, QString> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            threads.insert(tid, QString::fromUtf8(comm.readAll()).trimmed());
    }
    return threads;
}

inline QStringList osThreadNames()
{
    return osThreads().values();
}

} // namespace AxwTest

#endif // AXWTESTTHREADS_H
