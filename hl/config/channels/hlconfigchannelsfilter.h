#ifndef HLCONFIGCHANNELSFILTER_H
#define HLCONFIGCHANNELSFILTER_H

#include "hl/config/channels/hlconfigchannelsref.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class HLChannelDataType;
class HLConfigChannelDirection;
class HLConfigChannelPtr;
class HLConfigEventType;

// A test that a channel passes or not; modified() tells the lists that use it to re-evaluate.
class HLConfigChannelsFilter : public QObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilter(QObject *parent = nullptr);
    ~HLConfigChannelsFilter() override;

    virtual bool accepts(HLConfigChannel *ch) const = 0;

signals:
    void modified();

public slots:
    void setModified();
};

class HLConfigChannelsFilterNone : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterNone(QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;
};

// Usable (available and enabled) channels when the flag is set, the others when not.
class HLConfigChannelsFilterEnabled : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterEnabled(bool enabled, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    bool m_enabled;
};

class HLConfigChannelsFilterDir : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterDir(const HLConfigChannelDirection &dir, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    const HLConfigChannelDirection *m_dir;
};

class HLConfigChannelsFilterDataType : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterDataType(const HLChannelDataType &type, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

    const HLChannelDataType &dataType() const { return *m_type; }

private:
    const HLChannelDataType *m_type;
};

// Event channels by state kind, type and severity (bounds inclusive).
class HLConfigChannelsFilterEvents : public HLConfigChannelsFilterDataType
{
    Q_OBJECT
public:
    enum class StateType { Stateful = 1, Stateless = 2 };

    HLConfigChannelsFilterEvents(int stateMask, const QList<const HLConfigEventType *> &types, int minSeverity,
                                 int maxSeverity, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    int m_stateMask;
    QList<const HLConfigEventType *> m_types;
    int m_minSeverity;
    int m_maxSeverity;
};

class HLConfigChannelsFilterFramed : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterFramed(bool framed, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    bool m_framed;
};

// Channels whose data describes its frames (a frame description), e.g. a frame selector's outputs; a channel of
// one value per frame is framed but describes no frames.
class HLConfigChannelsFilterFrameDescr : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterFrameDescr(QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;
};

// Frame-selector outputs (type key "FrameSel") when the flag is set, the others when not.
class HLConfigChannelsFilterFrameSelector : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterFrameSelector(bool frameSel, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    bool m_frameSel;
};

// Rejects the channels of a followed reference and, deep, every channel computed from them.
class HLConfigChannelsFilterExcludeRef : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterExcludeRef(HLConfigChannelsRef *ref = nullptr, bool deep = false,
                                              QObject *parent = nullptr);
    ~HLConfigChannelsFilterExcludeRef() override;
    bool accepts(HLConfigChannel *ch) const override;

    HLConfigChannelsRef *ref() const { return m_ref; }
    void setRef(HLConfigChannelsRef *ref);

private:
    void follow(bool on);

    QPointer<HLConfigChannelsRef> m_ref;
    bool m_deep;
    // The reference's channels, rebuilt on the first call after the reference or its list changed.
    mutable QSet<HLConfigChannel *> m_excluded;
    mutable bool m_dirty = true;
};

// Rejects the current channel of the channel pointer given, following its changes (the pointer may go first).
class HLConfigChannelsFilterExcludeChannel : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterExcludeChannel(const HLConfigChannelPtr &ptr, QObject *parent = nullptr);
    ~HLConfigChannelsFilterExcludeChannel() override;
    bool accepts(HLConfigChannel *ch) const override;

    const HLConfigChannelPtr *channelPtr() const;

private:
    // The pointer given, followed: a setting's pointer is bound only after the filter is built.
    QPointer<const HLConfigChannelPtr> m_ptr;
};

// Every member accepts (an empty set accepts everything). Members given to a constructor are owned.
class HLConfigChannelsFilterAnd : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFilterAnd(const QList<HLConfigChannelsFilter *> &filters = {}, QObject *parent = nullptr);
    HLConfigChannelsFilterAnd(HLConfigChannelsFilter *a, HLConfigChannelsFilter *b, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

    // Appended without taking ownership.
    void addFilter(HLConfigChannelsFilter *filter);
    const QList<HLConfigChannelsFilter *> &filters() const { return m_filters; }

private:
    void adopt(HLConfigChannelsFilter *filter);

    QList<HLConfigChannelsFilter *> m_filters;
};

// At least one member accepts (an empty set accepts nothing). Members are owned.
class HLConfigChannelsFilterOr : public HLConfigChannelsFilter
{
    Q_OBJECT
public:
    HLConfigChannelsFilterOr(HLConfigChannelsFilter *a, HLConfigChannelsFilter *b, QObject *parent = nullptr);
    bool accepts(HLConfigChannel *ch) const override;

private:
    QList<HLConfigChannelsFilter *> m_filters;
};

#endif // HLCONFIGCHANNELSFILTER_H
