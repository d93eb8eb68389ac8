#ifndef HLCONFIGCHANNELSFREQ_H
#define HLCONFIGCHANNELSFREQ_H

#include "hl/config/channels/hlconfigchannelsref.h"
#include "hl/config/hlconfigobject.h"
#include "hl/core/hlpluginfamily.h"

#include <QList>
#include <QPointer>

class HLChannelsFreqPlugin;

// One frequency for a set of channels. Stored as "TypeKey", "ResultFreq" and the kind's members.
class HLConfigChannelsFreq : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFreq(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsFreq() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual const HLChannelsFreqPlugin &plugin() const = 0;
    virtual QString typeKey() const;
    virtual HLConfigChannelsFreq *clone() const = 0;
    virtual bool isAutoCalc() const = 0;
    virtual void setChannelsRef(const HLConfigChannelsRef *ref) = 0;
    virtual void loadParams(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveParams(QJsonObject &json) = 0;

    double resultFreq() const { return m_resultFreq; }
    void setResultFreq(double value);

    static QString typeKeyFromJson(const QJsonObject &json);

signals:
    void resultFreqChanged(double val);

private:
    double m_resultFreq = 0;
};

// A frequency computed from the channels of a reference, kept current as the set and the steps change.
class HLConfigChannelsFreqAutocalc : public HLConfigChannelsFreq
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFreqAutocalc(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsFreqAutocalc() override;

    bool isAutoCalc() const override;
    void setChannelsRef(const HLConfigChannelsRef *ref) override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;
    virtual double calcFreq(const HLConfigChannelsRef *ref) const = 0;

    const HLConfigChannelsRef *channelsRef() const { return m_ref; }

public slots:
    void onChannelsAppend(const QList<HLConfigChannel *> &chs);
    void onChannelsRemoved(const QList<HLConfigChannel *> &chs);
    void recalcFreq();

private:
    void watch(const QList<HLConfigChannel *> &chs, bool on);

    QPointer<const HLConfigChannelsRef> m_ref;
};

// Holds the chosen frequency configuration (never none), hands it the consumer's channels and announces
// the result. Stored as {"FreqConfig": the configuration}.
class HLConfigChannelsFreqRef : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigChannelsFreqRef(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigChannelsFreqRef() override;

    HLConfigChannelsFreq *freqConfig() const { return m_freqConfig; }
    double freq() const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void freqChanged(double freq);

public slots:
    // Takes ownership; the configuration it replaces is deleted. The one already held is kept.
    void setFreqConfig(HLConfigChannelsFreq *freqCfg);
    void setChannelsRef(const HLConfigChannelsRef *chRef);

private:
    void install(HLConfigChannelsFreq *cfg);

    HLConfigChannelsFreq *m_freqConfig = nullptr;
    QPointer<const HLConfigChannelsRef> m_channelsRef;
};

// A kind of frequency source (one static instance per kind, listed in HLPluginFamily<HLChannelsFreqPlugin>):
// maximum, minimum or manual. A folder above attaches the parameter editor by type id.
class HLChannelsFreqPlugin : public HLPlugin
{
    Q_OBJECT
public:
    ~HLChannelsFreqPlugin() override;

    // A new configuration of this kind with its defaults, owned by parent. Called in the main thread while
    // a configuration is built or loaded; must not load it or touch other configuration objects.
    virtual HLConfigChannelsFreq *createConfig(HLConfig *root, QObject *parent = nullptr) const = 0;

    // The registered kinds in their fixed order: Max, Min, Manual.
    static const QList<const HLChannelsFreqPlugin *> &plugins();
    // The registered kind with that type id, or null.
    static const HLChannelsFreqPlugin *find(const QString &typeId);
    // A new configuration of the first kind.
    static HLConfigChannelsFreq *defaultConfig(HLConfig *root, QObject *parent = nullptr);
    // The kind of the stored "TypeKey" loaded from json; an unknown kind gives a fresh maximum, not loaded.
    static HLConfigChannelsFreq *configFromJson(HLConfig *root, const QJsonObject &json, AcqError &err,
                                                QObject *parent = nullptr);

    // Type id of the hand-entered source, which other code names.
    static QString manualId();

    // Adds the built-in kinds to the family; called from hlConfigRegister().
    static void registerKinds();

protected:
    HLChannelsFreqPlugin() = default;
};

// The highest frequency among the channels.
class HLChannelsFreqMaxConfig : public HLConfigChannelsFreqAutocalc
{
    Q_OBJECT
public:
    using HLConfigChannelsFreqAutocalc::HLConfigChannelsFreqAutocalc;
    const HLChannelsFreqPlugin &plugin() const override;
    HLConfigChannelsFreq *clone() const override;
    double calcFreq(const HLConfigChannelsRef *ref) const override;
};

// The lowest frequency among the channels.
class HLChannelsFreqMinConfig : public HLConfigChannelsFreqAutocalc
{
    Q_OBJECT
public:
    using HLConfigChannelsFreqAutocalc::HLConfigChannelsFreqAutocalc;
    const HLChannelsFreqPlugin &plugin() const override;
    HLConfigChannelsFreq *clone() const override;
    double calcFreq(const HLConfigChannelsRef *ref) const override;
};

// A frequency typed in.
class HLChannelsFreqManualConfig : public HLConfigChannelsFreq
{
    Q_OBJECT
public:
    using HLConfigChannelsFreq::HLConfigChannelsFreq;
    const HLChannelsFreqPlugin &plugin() const override;
    HLConfigChannelsFreq *clone() const override;
    bool isAutoCalc() const override;
    void setChannelsRef(const HLConfigChannelsRef *ref) override;
    void loadParams(const QJsonObject &json, AcqError &err) override;
    void saveParams(QJsonObject &json) override;

public slots:
    void setManualFreq(double freq);
};

#endif // HLCONFIGCHANNELSFREQ_H
