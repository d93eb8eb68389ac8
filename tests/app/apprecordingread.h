#ifndef APPRECORDINGREAD_H
#define APPRECORDINGREAD_H

// A recorded experiment's directory read back segment by segment, and the U780 of the recording tests.

#include "acq/devices/acqdeviceref.h"
#include "acq/devices/acqdevicerefmethod.h"
#include "acq/z780/acqz780config.h"
#include "acq/z780/acqz780typeinfo.h"
#include "hl/config/devices/hlconfigdevicesctl.h"
#include "hl/exec/blocks/hlchanneldataconnector.h"
#include "hl/storage/hlstoragedataaccessplugin.h"
#include "hl/storage/hlstoragedatasegmentinfo.h"
#include "hl/storage/hlstoragesegment.h"
#include "tests/app/apprig.h"

#include <QDebug>
#include <QDir>
#include <QMap>
#include <QVector>

namespace AppTest {

// A U780 with analog input 0 and digital lines 0 and 3, each at 1 kHz.
inline HLConfigDevice *addU780(HLConfig *root, const QString &serial, AcqError &err)
{
    const Acq::U780Info info(&Acq::U780TypeInfo::defaultTypeInfo(), serial);
    HLConfigDevice *device = HLConfigDevicesCtl::fromRoot(root)->addDevice(
        AppTest::devicePlugin(Acq::U780TypeInfo::defaultTypeInfo().typeName()),
        new Acq::DeviceRef(info, Acq::DeviceInterfaces::usb(), Acq::DeviceRefMethods::serialNumber()), err);
    if (device) {
        auto *cfg = static_cast<Acq::z780Config *>(device->devConfig().data());
        cfg->z780Adc()->adcSetChEnabled(0, true);
        cfg->z780Adc()->adcSetFreq(1000);
        cfg->z780InDig()->inDigSetChEnabled(0, true);
        cfg->z780InDig()->inDigSetChEnabled(3, true);
        cfg->z780InDig()->inDigSetFreq(1000);
        cfg->update();
    }
    return device;
}

struct RecordedSample
{
    qint64 time;
    double value;
};

// What a recorded channel reads back: its samples in order and its segment count.
class RecordedChannel : public HLChannelDataConsumer
{
public:
    void processData(const HLMapIndex &, const HLChannelDataConstPtr &block) override
    {
        if (!block)
            return;
        const auto *t = static_cast<const HLChannelTimeData *>(block.data());
        for (int i = 0; i < t->count(); ++i)
            samples.append({t->firstTime().fractCnt() + i * t->dt().fractCnt(), t->value(i).toDouble()});
        if (t->count() > 0)
            dt = t->dt().fractCnt();
    }
    void processSegmentBreak(const HLMapIndex &) override {}
    QVector<RecordedSample> samples;
    qint64 dt = 0;
    int segments = 0;
};

// Every segment of a recorded channel directory, read in order as the data viewer reads them.
inline RecordedChannel readChannel(const QString &channelDir, QString *failure)
{
    RecordedChannel out;
    HLChannelDataConnector connector(1);
    connector.addConsumer(0, HLMapIndex(0), &out);
    const QDir dir(channelDir + QStringLiteral("/segments"));
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        ++out.segments;
        AcqError err;
        HLStorageTimeDataSegmentInfo info;
        info.loadFile(dir.filePath(name) + QLatin1Char('/') + HLStorageTimeDataSegmentInfo::fileName(), err);
        HLStorageSegmentParams params;
        params.encoding = HLStorageDataAccessPlugin::Family::instance().find(info.encodingId());
        params.dataType = params.encoding ? params.encoding->dataTypes().first() : nullptr;
        HLStorageSegment seg(params, dir.filePath(name));
        if (err.isSuccess())
            seg.openRead(err);
        if (err.isSuccess())
            seg.readRange(seg.startTime(), seg.endTime(), connector, HLStorageReadOptions(), nullptr, err);
        if (!err.isSuccess()) {
            *failure = name + QStringLiteral(": ") + err.text();
            return out;
        }
    }
    return out;
}

// The recorded channels below an experiment's directory: channel directory name -> what reads back; a channel that
// fails to read counts 1000 segments more.
inline QMap<QString, RecordedChannel> readRecording(const QString &dir)
{
    QMap<QString, RecordedChannel> out;
    const QDir chs(dir + QStringLiteral("/chs"));
    for (const QString &name : chs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QString failure;
        out.insert(name, readChannel(chs.filePath(name), &failure));
        if (!failure.isEmpty())
            qWarning() << name << failure;
        out[name].segments += failure.isEmpty() ? 0 : 1000;
    }
    return out;
}

} // namespace AppTest

#endif // APPRECORDINGREAD_H
