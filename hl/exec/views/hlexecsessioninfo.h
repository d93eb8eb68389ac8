#ifndef HLEXECSESSIONINFO_H
#define HLEXECSESSIONINFO_H

#include "hl/core/hlobjectinstanceref.h"
#include "hl/core/hlstoreditem.h"
#include "hl/exec/views/hltimeresolver.h"

#include <QJsonObject>
#include <QRecursiveMutex>

#include <memory>
#include <vector>

// The saved run-time state of one object of a session: {"Ref", "State"}.
class HLExecSessionStateItem : public HLStoredItem
{
public:
    HLExecSessionStateItem() = default;
    HLExecSessionStateItem(const HLObjectInstanceRef &ref, const QJsonObject &state);

    const HLObjectInstanceRef &ref() const { return m_ref; }
    const QJsonObject &state() const { return m_state; }
    void setState(const QJsonObject &state);

protected:
    // An element without an object or without a valid reference fails: its state could never be found.
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLObjectInstanceRef m_ref;
    QJsonObject m_state;
};

// The per-object state store of a session: {"Items": [...]}, in list order.
class HLExecSessionState : public HLStoredItem
{
public:
    HLExecSessionState();
    ~HLExecSessionState() override;

    // The state of the item with that reference (same type, id and scope), or an empty object.
    QJsonObject itemState(const HLObjectInstanceRef &ref) const;
    // Replaces the state of ref's item, or appends a new item.
    void setItemState(const HLObjectInstanceRef &ref, const QJsonObject &state);
    int itemCount() const { return int(m_items.size()); }
    const HLExecSessionStateItem &item(int i) const { return *m_items[size_t(i)]; }

protected:
    // Replaces the items; an element that fails to load is dropped and its error kept (first wins).
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;

private:
    HLExecSessionStateItem *find(const HLObjectInstanceRef &ref) const;

    std::vector<std::unique_ptr<HLExecSessionStateItem>> m_items;
};

// One session of an experiment: number, texts, storage, run intervals, configuration snapshot and the
// objects' saved state; the file "storesession.hlinfo" of the storage directory. Used from the GUI, the
// launcher's and the storage writer's threads: every access holds one recursive mutex.
class HLExecSessionInfo : public HLStoredObject
{
    Q_OBJECT
public:
    explicit HLExecSessionInfo(QObject *parent = nullptr);
    // Every field and the intervals; the state starts empty.
    explicit HLExecSessionInfo(const HLExecSessionInfo &other, QObject *parent = nullptr);
    ~HLExecSessionInfo() override;

    QString typeName() const override;
    static QString fileName();

    // Every field and the intervals of other (the state stays).
    void assign(const HLExecSessionInfo &other);

    QJsonObject config() const;
    qint64 number() const;
    QString name() const;
    QString description() const;
    QString storageDir() const;
    bool isStorageEnabled() const;
    bool isCompleted() const;
    qint32 storageVersion() const;

    // The script configuration the session runs with (the root's saved JSON).
    void setConfig(const QJsonObject &config);
    // Replaces the intervals by a copy of resolver's.
    void setWriteIntervals(const HLIntervalTimeResolver &resolver);
    bool noFinishedIntervals() const;
    // The start of the interval a stopped program left open that start() replaced (invalid without one): the
    // writer closes the data found past the closed intervals with it.
    QDateTime interruptedStart() const;
    void saveToStorageDir(AcqError &err);

    // Used on the owner's thread; its intervals change only through this object.
    HLIntervalTimeResolver &timeResolver() { return *m_timeResolver; }
    const HLIntervalTimeResolver &timeResolver() const { return *m_timeResolver; }
    HLExecSessionState &state() { return m_state; }
    const HLExecSessionState &state() const { return m_state; }

    // The next whole second after now (milliseconds dropped, one second added).
    static QDateTime nextWholeSecond(const QDateTime &now);

public slots:
    void setNumber(qlonglong number);
    void setName(const QString &name);
    void setDescription(const QString &descr);
    void setStorageDir(const QString &dir);
    void setStorageEnable(bool en);
    void setCompleted(bool cmpl);
    // Opens an interval at the next whole second.
    void start();
    // Closes the open interval at the next whole second.
    void finish();
    // Closes the open interval at the wall-clock moment of exec time time.
    void finish(HLRelTime time);

signals:
    void nameChanged(const QString &name);

protected:
    void protLoad(const QJsonObject &obj, AcqError &err) override;
    void protSave(QJsonObject &obj) override;
    // The configuration's text is made once per configuration, not on every save.
    QByteArray fileBytes() override;

private:
    void copyFields(const HLExecSessionInfo &other);
    // Stores value under the mutex and marks the object modified when it differs; true then.
    template <class T> bool setField(T &field, const T &value);

    mutable QRecursiveMutex m_mutex;
    QJsonObject m_config;
    // The compact JSON of m_config (empty until a file save needs it), and whether protSave leaves a null in
    // the configuration's place for fileBytes to fill.
    QByteArray m_configText;
    bool m_configSlotOnly = false;
    qint64 m_number = 0;
    QString m_name;
    QString m_description;
    QString m_storageDir;
    bool m_storageEn = false;
    bool m_completed = false;
    qint32 m_storageVersion = 1;
    HLIntervalTimeResolver *m_timeResolver;
    QDateTime m_interruptedStart;
    HLExecSessionState m_state;
};

// The running session's resolver: one interval from the start moment. Once started it maps from that
// moment for good, also after finish (late blocks keep their times).
class HLExecSessionTimeResolver : public HLTimeResolver
{
    Q_OBJECT
public:
    // Start now, no end, length 0, not started.
    explicit HLExecSessionTimeResolver(QObject *parent = nullptr);

    QDateTime dateTimeOf(HLRelTime time, bool nextAtBoundary = false) const override;
    // 0 until the first setStartTime.
    HLRelTime execTimeOf(const QDateTime &dateTime) const override;
    HLRelTime totalLength() const override;
    QList<HLRelTime> intervalBoundaries(HLRelTime from, HLRelTime to) const override;

    bool isStarted() const { return m_started; }
    const HLTimeInterval &interval() const { return m_interval; }

    // Starts at dateTime; emits startNewInterval(totalLength()), then startTimeChanged.
    void setStartTime(const QDateTime &dateTime);
    // The interval ends after time; not started any more.
    void finish(HLRelTime time);

public slots:
    void updateStartTime();

private:
    HLTimeInterval m_interval;
    bool m_started = false;
    bool m_everStarted = false;
};

#endif // HLEXECSESSIONINFO_H
