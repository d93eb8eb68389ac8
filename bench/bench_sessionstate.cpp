// The data viewer's view-state save: the session information of a recording whose configuration holds 5 MB,
// with one changed state item, written through the stored item's safe save, against writing the same bytes with
// QSaveFile (target: at most 1.2 times). AXW_BENCH_STORAGE_DIR sets the directory (default: the temporary one).
#include "app/axwregistration.h"
#include "bench/benchmain.h"
#include "hl/core/hlobjectinstanceref.h"
#include "hl/exec/views/hlexecsessioninfo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QString benchDir()
{
    const QString dir = qEnvironmentVariable("AXW_BENCH_STORAGE_DIR");
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// About 5 MB of configuration: channels with a few settings each.
QJsonObject bigConfig()
{
    QJsonArray channels;
    for (int i = 0; i < 40000; ++i) {
        channels.append(QJsonObject{{"ChKey", QStringLiteral("ch_dev_MBX310_%1").arg(i)},
                                    {"Name", QStringLiteral("Channel %1 of the test rig").arg(i)},
                                    {"Enabled", true},
                                    {"Range", i % 8},
                                    {"Unit", "mV"}});
    }
    return QJsonObject{{"Channels", channels}};
}

struct Session
{
    Session()
    {
        session.setConfig(bigConfig());
        path = QDir(dir.path()).filePath(HLExecSessionInfo::fileName());
        AcqError err;
        session.saveFile(path, err);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    QTemporaryDir dir{benchDir() + QStringLiteral("/axw-session-XXXXXX")};
    HLExecSessionInfo session;
    QString path;
    QByteArray bytes;
};

void BM_SessionStateSave(benchmark::State &st)
{
    Session s;
    const HLObjectInstanceRef ref(QStringLiteral("dataview"), QStringLiteral("config"), false, HLObjectInstanceId(1));
    int n = 0;
    for (auto _ : st) {
        s.session.state().setItemState(ref, QJsonObject{{"Objects", QJsonArray{++n}}});
        AcqError err;
        s.session.saveFile(s.path, err);
        if (!err.isSuccess())
            st.SkipWithError(err.text().toUtf8().constData());
    }
    st.counters["bytes"] = double(s.bytes.size());
}

void BM_QSaveFileSameBytes(benchmark::State &st)
{
    Session s;
    for (auto _ : st) {
        QSaveFile f(s.path);
        f.setDirectWriteFallback(false);
        if (!f.open(QIODevice::WriteOnly) || f.write(s.bytes) != s.bytes.size() || !f.commit())
            st.SkipWithError("QSaveFile failed");
    }
    st.counters["bytes"] = double(s.bytes.size());
}
} // namespace

BENCHMARK(BM_SessionStateSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QSaveFileSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {
const AxwBenchHooks hooks([] {
    axwRegisterAll();
    return true;
});
} // namespace
