#ifndef HLCONFIGCHANNELSREFFROMSOURCE_H
#define HLCONFIGCHANNELSREFFROMSOURCE_H

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/channels/hlconfigchannelsrefdynamiclist.h"

#include <QPointer>

class HLConfigChannelsSource;
class HLConfigChannelsSourcePtr;
class HLConfigChannelsFilterExcludeRef;

// All channels of one source. Not valid as a user's selection.
class HLConfigChannelsRefFromSource : public HLConfigChannelsRef
{
    Q_OBJECT
public:
    explicit HLConfigChannelsRefFromSource(HLConfigChannelsSource *source);
    ~HLConfigChannelsRefFromSource() override;

    const HLConfigChannelsRefPlugin *plugin() const override;
    QList<HLConfigChannel *> channels() const override;
    HLConfigChannelsRef *clone() const override;
    HLConfigChannelsRef *sourceRef() const override;
    bool isValid() const override;
    bool contains(HLConfigChannel *ch) const override;
    void loadRefConfig(const QJsonObject &json, AcqError &err) override;
    void saveRefConfig(QJsonObject &json) override;

    HLConfigChannelsSource *source() const;

private:
    QPointer<HLConfigChannelsSource> m_source;
};

// Usable channels of a base reference except those of one source and everything computed from them.
class HLConfigChannelsRefNoSourceCycle : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigChannelsRefNoSourceCycle(HLConfigChannelsSource *excluded, HLConfigChannelsRef *base,
                                     const QList<HLConfigChannelsFilter *> &extraFilters = {},
                                     QObject *parent = nullptr);
    ~HLConfigChannelsRefNoSourceCycle() override;
};

// The same for a source that can change: the exclusion follows a source pointer.
class HLConfigChannelsRefNoSourcePtrCycle : public HLConfigChannelsRefEnabled
{
    Q_OBJECT
public:
    HLConfigChannelsRefNoSourcePtrCycle(HLConfigChannelsSourcePtr *srcPtr, HLConfigChannelsRef *base,
                                        const QList<HLConfigChannelsFilter *> &extraFilters = {},
                                        QObject *parent = nullptr);
    ~HLConfigChannelsRefNoSourcePtrCycle() override;

    HLConfigChannelsRef *clone() const override;

public slots:
    void updateSource();

private:
    QPointer<HLConfigChannelsSourcePtr> m_srcPtr;
    HLConfigChannelsFilterExcludeRef *m_exclude;
};

#endif // HLCONFIGCHANNELSREFFROMSOURCE_H
