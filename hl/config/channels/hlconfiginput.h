#ifndef HLCONFIGINPUT_H
#define HLCONFIGINPUT_H

#include "hl/config/hlconfigobject.h"

#include <QList>

#include <memory>

class HLConfigChannel;
class HLConfigChannelsRef;

// The channel selection of a consumer: one owned reference built over the candidate channels the consumer
// allows. Stored as {"Ref": the reference}.
class HLConfigInput : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigInput(HLConfigChannelsRef *candidates, QObject *parent = nullptr);
    ~HLConfigInput() override;

    HLConfigChannelsRef *candidatesRef() const { return m_candidates; }
    HLConfigChannelsRef *channelsRef() const { return m_ref.get(); }
    QList<HLConfigChannel *> channels() const;
    HLConfigChannel *channelByKey(const QString &key) const;
    // Takes ownership; the old reference is deleted later through the event loop.
    void setChannelsRef(HLConfigChannelsRef *ref);

    virtual void clearSelection();

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void channelsRefChanged(HLConfigChannelsRef *ref, HLConfigChannelsRef *oldRef);
    void channelsAppend(const QList<HLConfigChannel *> &chs);
    void channelsRemoved(const QList<HLConfigChannel *> &chs);
    void channelsMoved(const QList<HLConfigChannel *> &chs);

private:
    HLConfigChannelsRef *m_candidates;
    std::unique_ptr<HLConfigChannelsRef> m_ref;
};

// An input whose selection is always one manually chosen channel ("ManualSingle").
class HLConfigInputSingleChannel : public HLConfigInput
{
    Q_OBJECT
public:
    explicit HLConfigInputSingleChannel(HLConfigChannelsRef *candidates, QObject *parent = nullptr);
    ~HLConfigInputSingleChannel() override;

    void clearSelection() override;
    void loadConfig(const QJsonObject &json, AcqError &err) override;
};

#endif // HLCONFIGINPUT_H
