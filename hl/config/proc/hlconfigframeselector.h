#ifndef HLCONFIGFRAMESELECTOR_H
#define HLCONFIGFRAMESELECTOR_H

#include "hl/config/channels/hlconfigchanneldatadescrforms.h"
#include "hl/config/channels/hlconfigchannelsreffromsource.h"
#include "hl/config/channels/hlconfigchannelssource.h"
#include "hl/config/hlconfiginstanceidnamedobject.h"

#include <QJsonObject>

#include <memory>

class HLConfigChannelsCachedConfig;
class HLConfigFrameSelector;
class HLConfigInput;
class HLFrameSelectorPlugin;

// The channel source of one selector (type key "framesel"), always enabled.
class HLConfigFrameSelectorChannelSource : public HLConfigChannelsSource
{
    Q_OBJECT
public:
    explicit HLConfigFrameSelectorChannelSource(HLConfigFrameSelector *selector);
    ~HLConfigFrameSelectorChannelSource() override;

    bool isEnabled() const override { return true; }
    QString typeKey() const override;
    QString sourceKey() const override;
    QString name() const override;

private:
    HLConfigFrameSelector *m_selector;
};

// The descriptor of a framed output: the input's, framed, with the frames the selector makes of it.
class HLConfigFrameSelectorChannelDataDescr : public HLConfigChannelDataDescrInChannelCopy
{
    Q_OBJECT
public:
    HLConfigFrameSelectorChannelDataDescr(HLConfigFrameSelector *selector, HLConfigChannel *input,
                                          QObject *parent = nullptr);
    ~HLConfigFrameSelectorChannelDataDescr() override;

    bool isFramed() const override { return true; }
    const HLConfigChannelDataFrameDescr *frameDescr() const override { return &m_frame; }

public slots:
    // Asks the selector again; emits frameParamsChanged only when the frames differ.
    void checkFrameParams();

private:
    HLConfigFrameSelector *m_selector;
    HLConfigChannelDataFrameDescrManual m_frame;
};

// One framed output of a selector, for one input channel.
class HLConfigFrameSelectorChannel : public HLConfigChannel
{
    Q_OBJECT
public:
    HLConfigFrameSelectorChannel(HLConfigFrameSelector *selector, HLConfigChannel *input);
    ~HLConfigFrameSelectorChannel() override;

    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    QString typeKey() const override;
    QString idText() const override;
    QString defaultName() const override;
    QString fullName() const override;
    bool isAvailable() const override { return true; }
    bool isContinuous() const override { return false; }
    QList<HLConfigChannel *> inputChannels() const override { return {m_input}; }
    bool isEnabled() const override { return true; }

    HLConfigFrameSelector *selector() const { return m_selector; }
    HLConfigChannel *input() const { return m_input; }

private:
    HLConfigFrameSelector *m_selector;
    HLConfigChannel *m_input;
    HLConfigFrameSelectorChannelDataDescr *m_descr;
};

// The candidates of a selector's input: enabled analog inputs that are not framed and not computed from the
// selector's own outputs.
class HLConfigFrameSelectorInChannelParentRef : public HLConfigChannelsRefNoSourceCycle
{
    Q_OBJECT
public:
    explicit HLConfigFrameSelectorInChannelParentRef(HLConfigFrameSelector *selector);
    ~HLConfigFrameSelectorInChannelParentRef() override;
};

// A frame selector: cuts its input channels into frames and offers one framed output per input channel.
// Stored as the named id object, "TypeKey", "Input", "Params" and "Outputs".
class HLConfigFrameSelector : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    HLConfigFrameSelector(HLConfig *root, const HLFrameSelectorPlugin &plugin);
    ~HLConfigFrameSelector() override;

    static QString typeKeyFromJson(const QJsonObject &json);

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;

    virtual QString typeKey() const;
    // Fills frame with the frames this selector makes of input (GUI thread; must not change the selector).
    virtual void frameDescrFor(HLConfigChannelDataFrameDescrManual &frame, HLConfigChannel *input) const = 0;
    // The kind's own settings, under "Params".
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;

    const HLFrameSelectorPlugin &plugin() const { return *m_plugin; }
    HLConfigInput *input() const { return m_input.get(); }
    HLConfigFrameSelectorChannelSource *channelsSource() const { return m_source.get(); }
    HLConfigChannelsCachedConfig *outputsConfig() const { return m_outputs; }
    int inChannelsCount() const;
    HLConfigChannel *inChannel(int idx) const;
    HLConfigChannel *outChannel(int idx) const;

public slots:
    void onInChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onInChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void onInChannelsMoved(const QList<HLConfigChannel *> &chs);

private:
    const HLFrameSelectorPlugin *m_plugin;
    std::unique_ptr<HLConfigFrameSelectorChannelSource> m_source;
    HLConfigChannelsCachedConfig *m_outputs;
    std::unique_ptr<HLConfigInput> m_input;
};

#endif // HLCONFIGFRAMESELECTOR_H
