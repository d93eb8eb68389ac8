#ifndef NUMINDICATORSFIXTURE_H
#define NUMINDICATORSFIXTURE_H

// A script with a device of analog and discrete inputs and a source of event channels whose data view is loaded
// from stored JSON, its run time built on a window, and a test scheme on a thread of its own that feeds the
// channels from there; or a recorded experiment shown as the data viewer shows it.

#include "hl/config/hlconfig.h"
#include "hl/config/hlconfigkeys.h"
#include "hl/config/hlconfigmodule.h"
#include "hl/dataview/model/hlconfigdataviewctl.h"
#include "hl/dataview/runtime/hldataviewexecui.h"
#include "hl/exec/blocks/hlchannelsdatasource.h"
#include "hl/exec/views/hlexecmode.h"
#include "hl/exec/views/hlexecsessioninfo.h"
#include "hl/storage/hlconfigstorage.h"
#include "hl/storage/hlconfigstoragechannels.h"
#include "hl/storage/hlstoragesegment.h"
#include "hl/storage/hlstoragestoredreader.h"
#include "tests/common/axwtestblocks.h"
#include "tests/common/axwtestchannels.h"
#include "tests/common/axwtestexecscheme.h"
#include "tests/common/axwtestjson.h"
#include "tests/hl/dataview/dataviewtestkinds.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

struct NumIndicatorsDoc
{
    NumIndicatorsDoc()
    {
        dev = g.source(g.dev, "d1", {"A0", "A1", "A2"});
        bits = dev->add("D", HLConfigChannelDirections::input(), HLChannelDataTypes::discrete());
        TstChGraph::flush();
    }
    // Event channels of the source "ev", one per severity.
    QList<TstChannel *> addEvents(const QList<int> &severities)
    {
        TstChSource *ev = g.source(g.event, "ev");
        QList<TstChannel *> chs;
        for (int severity : severities) {
            TstChannel *ch = ev->add(QStringLiteral("E%1").arg(chs.size()), HLConfigChannelDirections::input(),
                                     HLChannelDataTypes::events());
            descrs.push_back(std::make_unique<HLConfigEventDescr>(&g.cfg, tstLevelType(), severity));
            ch->descr.event = descrs.back().get();
            ch->changeSettings(); // the filters of event channels look again
            chs << ch;
        }
        TstChGraph::flush();
        return chs;
    }
    HLConfigModule *module() const { return g.cfg.module(HLConfig::moduleDataview()); }
    HLConfigDataview *dataview() const { return static_cast<HLConfigDataviewCtl *>(module())->defaultDataview(); }
    // Loads the data view module with the main page holding the time panel and then the given elements' stored
    // objects ("Widget"), one per row.
    void load(const QList<QJsonObject> &widgets)
    {
        QJsonObject json;
        module()->storedObject()->save(json);
        QJsonArray views = json.value("Views").toArray();
        QJsonObject view = views.at(0).toObject();
        QJsonArray windows = view.value("Windows").toArray();
        QJsonObject window = windows.at(0).toObject();
        QJsonArray pages = window.value("Pages").toArray();
        QJsonObject page = pages.at(0).toObject();
        QJsonObject layout = page.value(HLConfigKeys::layout()).toObject();
        QJsonArray elements{layout.value("Elements").toArray().at(0)};
        for (int i = 0; i < widgets.size(); ++i)
            elements.append(QJsonObject{{"Name", QStringLiteral("E%1").arg(i)},
                                        {"Row", i + 1},
                                        {"Col", 0},
                                        {"RowSpan", 1},
                                        {"ColSpan", 1},
                                        {"Widget", widgets.at(i)}});
        layout.insert("Elements", elements);
        page.insert(HLConfigKeys::layout(), layout);
        pages.replace(0, page);
        window.insert("Pages", pages);
        windows.replace(0, window);
        view.insert("Windows", windows);
        views.replace(0, view);
        json.insert("Views", views);
        AcqError err;
        module()->storedObject()->load(json, err);
        TstChGraph::flush();
        loadError = err;
    }
    // The configurations of the loaded elements, in order.
    template <class Config> QList<Config *> configs() const
    {
        QList<Config *> list;
        for (HLConfigDataviewLayoutElement *e : dataview()->windows().first()->pages().first()->layout()->elements()) {
            if (auto *c = qobject_cast<Config *>(e->elementConfig()))
                list << c;
        }
        return list;
    }
    // The stored object of the first element of the kind, read back from a save of the whole module.
    QJsonObject savedWidget(const QString &typeId) const
    {
        QJsonObject json;
        module()->storedObject()->save(json);
        const QJsonObject page = json.value("Views")
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value("Windows")
                                     .toArray()
                                     .at(0)
                                     .toObject()
                                     .value("Pages")
                                     .toArray()
                                     .at(0)
                                     .toObject();
        for (const QJsonValue &e : page.value(HLConfigKeys::layout()).toObject().value("Elements").toArray()) {
            const QJsonObject widget = e.toObject().value("Widget").toObject();
            if (widget.value(HLConfigKeys::typeKey()).toString() == typeId)
                return widget;
        }
        return {};
    }
    static QJsonObject mappedRef(const HLConfigChannel *ch, int instance = 0)
    {
        return QJsonObject{{"InstanceNum", instance}, {"Channel", QJsonObject{{"ChKey", ch->configKey()}}}};
    }
    // One entry of an events selector: the event channel and its setting.
    static QJsonObject mapped(const HLConfigChannel *ch, const QJsonObject &config)
    {
        return QJsonObject{{"ChRef", mappedRef(ch)}, {"Config", config}};
    }
    // An events selector listing events by hand, with its entries.
    static QJsonObject manualEvents(const QList<TstChannel *> &events, const QJsonArray &entries)
    {
        QJsonArray ptrs;
        for (const TstChannel *ch : events)
            ptrs.append(QJsonObject{{"ChKey", ch->configKey()}});
        return QJsonObject{
            {"Input", QJsonObject{{"Ref", QJsonObject{{"TypeKey", "ManualMultiple"}, {"Channels", ptrs}}}}},
            {"Channels", entries}};
    }

    TstChGraph g;
    std::vector<std::unique_ptr<HLConfigEventDescr>> descrs;
    TstChSource *dev;
    TstChannel *bits;
    AcqError loadError;
};

// A run of the data view: the run time built on a window, the test scheme on its own thread with one data source
// per channel, created and started there, and the blocks sent from there.
class NumIndicatorsRun
{
public:
    NumIndicatorsRun(NumIndicatorsDoc &doc, const HLExecMode &mode, const QList<HLConfigChannel *> &fed)
        : m_doc(doc)
        , m_ui(nullptr, &m_host)
        , m_scheme(&m_ui, false)
    {
        m_ui.buildUi(doc.dataview(), mode);
        for (HLConfigChannel *ch : fed) {
            m_sources.push_back(std::make_unique<HLChannelsDataSource>(1));
            m_objects.push_back(
                std::make_unique<TstChannelSourceObject>(QList<HLConfigChannel *>{ch}, m_sources.back().get()));
            m_scheme.addObject(m_objects.back().get());
            m_index.insert(ch, int(m_sources.size()) - 1);
        }
        m_thread.setObjectName("tst-scheme");
        m_scheme.moveToThread(&m_thread);
        m_thread.start();
        m_mode = &mode;
    }
    ~NumIndicatorsRun()
    {
        QMetaObject::invokeMethod(
            &m_scheme,
            [this] {
                m_scheme.stopRequest();
                m_scheme.stopWait();
                m_scheme.moveToThread(qApp->thread());
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
        // What the program does when the mode is left: the run time goes while blocks may still be queued.
        m_ui.clearUi();
        TstChGraph::flush();
    }
    // Creates and starts the scheme on its thread; true once the run time has taken the session.
    bool start()
    {
        QMetaObject::invokeMethod(&m_scheme, [this] {
            m_scheme.create(&m_doc.g.cfg, *m_mode);
            // After the run time's own connection: counts the sessions the run time has started.
            QObject::connect(&m_scheme, &HLExecScheme::started, &m_ui, [this] { ++m_started; });
            QObject::connect(&m_scheme, &HLExecScheme::stopped, &m_ui, [this] { ++m_stopped; });
            m_scheme.start(&m_session);
        });
        return QTest::qWaitFor([this] { return m_started == 1; }, 60000);
    }
    // A new session of the running scheme.
    bool restart()
    {
        const int before = m_started;
        QMetaObject::invokeMethod(&m_scheme, [this] { m_scheme.start(&m_session); });
        return QTest::qWaitFor([this, before] { return m_started > before; }, 60000);
    }
    // Stops the running scheme on its thread; true once the run time has taken the stop.
    bool stop()
    {
        const int before = m_stopped;
        QMetaObject::invokeMethod(&m_scheme, [this] {
            m_scheme.stopRequest();
            m_scheme.stopWait();
        });
        return QTest::qWaitFor([this, before] { return m_stopped > before; }, 60000);
    }
    // One more scheme object (not owned); before start.
    void addObject(HLExecSchemeObject *object)
    {
        QMetaObject::invokeMethod(&m_scheme, [this, object] { m_scheme.addObject(object); },
                                  Qt::BlockingQueuedConnection);
    }
    DvTest::UiScheme &scheme() { return m_scheme; }
    // Sends the blocks of channels in order from the scheme's thread.
    void send(const QList<QPair<HLConfigChannel *, HLChannelDataConstPtr>> &blocks)
    {
        QMetaObject::invokeMethod(&m_scheme, [this, blocks] {
            for (const auto &b : blocks)
                m_sources.at(size_t(m_index.value(b.first)))->sendData(b.second);
        });
    }
    HLDataviewExecStdUI &ui() { return m_ui; }
    template <class Element> QList<Element *> elements() const
    {
        QList<Element *> list;
        for (HLDataviewVisualElement *e : m_ui.allElements()) {
            if (auto *el = dynamic_cast<Element *>(e))
                list << el;
        }
        return list;
    }

private:
    NumIndicatorsDoc &m_doc;
    DvTest::Host m_host;
    HLDataviewExecStdUI m_ui;
    DvTest::UiScheme m_scheme;
    std::vector<std::unique_ptr<HLChannelsDataSource>> m_sources;
    std::vector<std::unique_ptr<TstChannelSourceObject>> m_objects;
    QHash<HLConfigChannel *, int> m_index;
    HLExecSessionInfo m_session;
    QThread m_thread;
    const HLExecMode *m_mode = nullptr;
    int m_started = 0; // GUI thread
    int m_stopped = 0; // GUI thread
};

// A recorded experiment of one interval of the given length in the data viewer: the channels' segments written
// where the session's storage lies, the run time built and its scheme of stored data created and started on the
// GUI thread, as the viewer opens a recording.
class NumIndicatorsRecording
{
public:
    NumIndicatorsRecording(NumIndicatorsDoc &doc, HLRelTime length)
        : m_doc(doc)
        , m_length(length)
        , m_ui(nullptr, &m_host)
        , m_scheme(&m_ui)
    {
        m_session.setStorageDir(m_dir.filePath("first"));
        HLConfigStorage::fromRoot(&doc.g.cfg)->setStoreDir(m_session.storageDir());
        const QDateTime start(QDate(2026, 1, 1), QTime(10, 0));
        m_session.timeResolver().startInterval(start);
        m_session.timeResolver().stopIntervalAt(start.addMSecs(length.toMs()));
    }
    ~NumIndicatorsRecording()
    {
        // What the viewer does when it is closed.
        if (m_scheme.sessionInfo()) {
            m_scheme.finishRequest();
            m_scheme.finishWait();
            m_scheme.stopRequest();
            m_scheme.stopWait();
        }
        m_ui.clearUi();
    }
    // Samples 100 ms apart over the length, as ch's recording: analog, the sample's time in seconds; the error text,
    // empty when written.
    QString recordTimes(const HLConfigChannel *ch)
    {
        QVector<double> v;
        for (int i = 0; i < samples(); ++i)
            v << i * 0.1;
        return record(ch, HLChannelAnalogData(HLRelTime(), step(), v));
    }
    // Discrete: low before from, high from there on.
    QString recordBits(const HLConfigChannel *ch, HLRelTime from)
    {
        QByteArray bits((samples() + 7) / 8, '\0');
        for (int i = 0; i < samples(); ++i) {
            if (step().fractCnt() * i >= from.fractCnt())
                bits[i / 8] = char(quint8(bits.at(i / 8)) | (1 << (i % 8)));
        }
        return record(ch, HLChannelDiscreteData(HLRelTime(), step(), bits, samples(), 0));
    }
    // Writes block as the one segment of ch's recording.
    QString record(const HLConfigChannel *ch, const HLChannelTimeData &block)
    {
        const HLConfigStorageChannel *settings =
            HLConfigStorage::fromRoot(&m_doc.g.cfg)->channels()->storageChannel(ch);
        if (!settings || !settings->isEnabled())
            return QStringLiteral("not stored");
        AcqError err;
        const QString dir = settings->segmentsSubdir(m_session, err);
        if (err.isSuccess() && !QDir().mkpath(dir))
            return QStringLiteral("cannot create ") + dir;
        HLStorageSegment seg(settings->segmentParams(), QDir(dir).filePath(QStringLiteral("000000000")));
        if (err.isSuccess())
            seg.openWrite(block, HLRelTime::invalid(), nullptr, err);
        if (err.isSuccess())
            seg.write(block, err);
        if (err.isSuccess())
            seg.close(err);
        return err.isSuccess() ? QString() : err.text();
    }
    // The run time built, the scheme created and started on the session.
    void open()
    {
        m_ui.buildUi(m_doc.dataview(), HLExecModes::dataView());
        m_ui.notifyUiBuilt();
        m_scheme.create(&m_doc.g.cfg, HLExecModes::dataView(), QSharedPointer<HLStorageSchemeCreateCtx>::create());
        m_scheme.start(&m_session);
    }
    // What the viewer does when the shown experiment's data is moved ("save results" to another directory): the
    // channel files closed, the recording moved, the scheme started again on the session where the data went.
    bool move()
    {
        m_scheme.storage->closeChannelFiles();
        const QString dest = m_dir.filePath("second");
        if (!QDir().rename(m_session.storageDir(), dest))
            return false;
        m_session.setStorageDir(dest);
        HLConfigStorage::fromRoot(&m_doc.g.cfg)->setStoreDir(dest);
        m_scheme.start(&m_session);
        return true;
    }
    HLDataviewExecStdUI &ui() { return m_ui; }

private:
    static HLRelTime step() { return HLRelTime::fromMs(100); }
    int samples() const { return int(m_length.fractCnt() / step().fractCnt()); }

    NumIndicatorsDoc &m_doc;
    HLRelTime m_length;
    QTemporaryDir m_dir;
    HLExecSessionInfo m_session;
    DvTest::Host m_host;
    HLDataviewExecStdUI m_ui;
    DvTest::UiScheme m_scheme;
};

#endif // NUMINDICATORSFIXTURE_H
