#ifndef HLCONFIGPROCCALCPARAM_H
#define HLCONFIGPROCCALCPARAM_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/hlconfigobject.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class HLConfigChannelDataDescr;
class HLConfigChannelPtr;
class HLConfigProcChModule;
class HLConfigProcChModuleCalcParam;

// One kind of calculated parameter (an output kind of a module kind); a singleton owned by its module kind.
class HLConfigProcChModuleCalcParamPlugin : public QObject
{
    Q_OBJECT
public:
    ~HLConfigProcChModuleCalcParamPlugin() override;

    // Stored as "TypeId".
    virtual QString paramId() const = 0;
    virtual QString displayName() const = 0;
    virtual QString shortName() const;
    virtual QString description() const = 0;
    // Created with a new module, and enabled when "Enabled" is not stored.
    virtual bool isDefaultEnabled() const;
    // The user may switch it off.
    virtual bool isOptional() const;
    // How many parameters of this kind one module may hold.
    virtual int maxParamCount() const;
    // A new parameter of this kind for module (GUI thread; the caller adds it with addCalcParam).
    virtual HLConfigProcChModuleCalcParam *createParam(HLConfigProcChModule *module) const = 0;
    // A parameter of this kind has settings of its own; its editor is the module kind's
    // HLProcChModuleCalcParamConfigWidgetHook (hl/chui). A fixed answer.
    virtual bool hasParamConfigWidget() const;

protected:
    HLConfigProcChModuleCalcParamPlugin() = default;
};

// One output kind held by a module, switched on or off. Stored as "Enabled" plus the kind's members.
class HLConfigProcChModuleCalcParam : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigProcChModuleCalcParam(HLConfigProcChModule *module);
    ~HLConfigProcChModuleCalcParam() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    virtual const HLConfigProcChModuleCalcParamPlugin *plugin() const = 0;
    // Identity inside the module, stored as "InstanceId"; kinds allowing several per module give each its own.
    virtual QString key() const;
    // This kind stands before other's in the module's calcParamPlugins.
    virtual bool orderedBefore(const HLConfigProcChModuleCalcParam *other) const;
    virtual QString displayText() const;
    virtual QString paramText() const;
    virtual QString displayName() const;
    virtual bool isEqual(const HLConfigProcChModuleCalcParam *other) const;
    virtual bool defaultEnabled() const;

    HLConfigProcChModule *module() const { return m_module; }
    bool isEnabled() const { return m_enabled; }

signals:
    void enableStateChanged(bool en);
    void displayTextChanged();

public slots:
    void setEnabled(bool en);

private:
    HLConfigProcChModule *m_module;
    bool m_enabled = true;
};

// A parameter of a per-channel module: one output channel per input channel.
class HLConfigProcChModuleInstPerChCalcParam : public HLConfigProcChModuleCalcParam
{
    Q_OBJECT
public:
    using HLConfigProcChModuleCalcParam::HLConfigProcChModuleCalcParam;

    // The output of this parameter for one input channel (owned by the caller), or null when the kind has
    // none for it. Called by the module in the GUI thread while it builds its outputs.
    virtual HLConfigChannel *createOutChannel(HLConfigChannel *inChannel) = 0;
};

// An output channel of a processing module, computed by one parameter.
class HLConfigProcChannel : public HLConfigChannel
{
    Q_OBJECT
public:
    HLConfigProcChannel(HLConfigProcChModuleCalcParam *param, HLConfigChannelDataDescr *descr);
    ~HLConfigProcChannel() override;

    QString typeKey() const override;
    const HLConfigChannelDirection &direction() const override;
    HLConfigChannelDataDescr *dataDescr() const override { return m_descr; }
    bool isAvailable() const override { return true; }
    bool isContinuous() const override { return true; }
    bool isEnabled() const override;
    QString idText() const override;
    QString defaultName() const override;
    QString fullName() const override;

    virtual QString shortDisplayName() const;
    virtual QString paramShortName() const;
    virtual QString inputsDisplayText() const = 0;
    virtual QString inputsFullName() const = 0;
    virtual QString inputsIdText() const = 0;
    // Computed from one of chs; true also while a pointer that names one of them has already let it go.
    virtual bool isComputedFrom(const QSet<HLConfigChannel *> &chs) const;

    HLConfigProcChModule *module() const { return m_module; }
    // Null once the parameter is gone.
    HLConfigProcChModuleCalcParam *param() const { return m_param; }

private:
    HLConfigProcChModule *m_module;
    QPointer<HLConfigProcChModuleCalcParam> m_param;
    // The parameter's key, kept for the texts of a channel that outlives its parameter.
    QString m_paramKey;
    HLConfigChannelDataDescr *m_descr;
};

// An output computed from one input channel.
class HLConfigProcChannelSingleIn : public HLConfigProcChannel
{
    Q_OBJECT
public:
    HLConfigProcChannelSingleIn(HLConfigProcChModuleCalcParam *param, HLConfigChannel *input,
                                HLConfigChannelDataDescr *descr);
    ~HLConfigProcChannelSingleIn() override;

    QList<HLConfigChannel *> inputChannels() const override;
    QString inputsDisplayText() const override;
    QString inputsFullName() const override;
    QString inputsIdText() const override;

    HLConfigChannel *input() const { return m_input; }

private:
    HLConfigChannel *m_input;
};

// An output computed from a first input channel and the channel of a pointer (the second input).
class HLConfigProcChannelPairIn : public HLConfigProcChannel
{
    Q_OBJECT
public:
    HLConfigProcChannelPairIn(HLConfigProcChModuleCalcParam *param, HLConfigChannel *first, HLConfigChannelPtr *second,
                              HLConfigChannelDataDescr *descr);
    ~HLConfigProcChannelPairIn() override;

    QList<HLConfigChannel *> inputChannels() const override;
    QString inputsDisplayText() const override;
    QString inputsFullName() const override;
    QString inputsIdText() const override;
    bool isComputedFrom(const QSet<HLConfigChannel *> &chs) const override;

    HLConfigChannel *first() const { return m_first; }
    HLConfigChannelPtr *secondChannelPtr() const;
    // The pair's settings were built anew (a load): follow their pointer.
    void setSecondChannelPtr(HLConfigChannelPtr *second);

private:
    HLConfigChannel *m_first;
    QPointer<HLConfigChannelPtr> m_second;
};

#endif // HLCONFIGPROCCALCPARAM_H
