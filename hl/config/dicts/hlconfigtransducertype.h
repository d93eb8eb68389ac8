#ifndef HLCONFIGTRANSDUCERTYPE_H
#define HLCONFIGTRANSDUCERTYPE_H

#include "hl/config/channels/hlconfigchanneldatadescr.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"

#include <QList>

class HLConfigChannelDataConvertersChain;
class HLConfigDataManualValueRange;
class HLConfigDataSpecMeasMode;
class HLConfigDictionariesCtl;
class HLConfigFreqUnitValue;
class HLConfigTransducer;
class HLConfigTransducerElectricalIface;
class HLConfigTransducerType;
class HLConfigTransducerTypes;

// What a transducer type's interface delivers: analog data in the range and unit of its first special mode
// that has them (else its manual range), at a step of 1 / (2 x the maximum signal frequency).
class HLConfigTransducerElectricalDataDescr : public HLConfigChannelDataDescr
{
    Q_OBJECT
public:
    explicit HLConfigTransducerElectricalDataDescr(HLConfigTransducerElectricalIface *iface);
    ~HLConfigTransducerElectricalDataDescr() override;

    const HLChannelDataType &dataType() const override;
    double maxValue() const override { return m_max; }
    double minValue() const override { return m_min; }
    const Acq::Unit &valueUnit() const override { return *m_unit; }
    const Acq::Unit &dxUnit() const override;
    double dx() const override { return m_dx; }
    const QList<HLConfigDataSpecMeasMode *> &specModes() const override;

public slots:
    void updateOutParams();

private:
    HLConfigTransducerElectricalIface *m_iface;
    double m_min = 0;
    double m_max = 0;
    const Acq::Unit *m_unit;
    double m_dx = 0;
};

// The electrical signal of a transducer type: "ManualRange", "MaxSigFreq" and "SpecModes" (only when any).
class HLConfigTransducerElectricalIface : public HLConfigObject
{
    Q_OBJECT
public:
    explicit HLConfigTransducerElectricalIface(HLConfig *root, QObject *parent = nullptr);
    ~HLConfigTransducerElectricalIface() override;

    HLConfigDataManualValueRange *manualRange() const { return m_range; }
    HLConfigFreqUnitValue *maxSigFreq() const { return m_maxFreq; }
    const QList<HLConfigDataSpecMeasMode *> &specModes() const { return m_modes; }
    HLConfigTransducerElectricalDataDescr *dataDescr() const { return m_descr; }

    // Takes ownership.
    void addSpecMode(HLConfigDataSpecMeasMode *mode);
    // Deletes the mode later through the event loop.
    void removeSpecMode(HLConfigDataSpecMeasMode *mode);
    HLConfigDataSpecMeasMode *findSpecMode(const QString &typeKey) const;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

signals:
    void modeAppend(HLConfigDataSpecMeasMode &mode);
    void modeRemoved(HLConfigDataSpecMeasMode &mode);
    void specModesParamsChanged();

private:
    HLConfigDataManualValueRange *m_range;
    HLConfigFreqUnitValue *m_maxFreq;
    QList<HLConfigDataSpecMeasMode *> m_modes;
    HLConfigTransducerElectricalDataDescr *m_descr;
};

// "ctx_transducer_type": the chain of a transducer type, in the type's direction.
class HLConfigTransducerTypeDataConverterContext final : public HLConfigDataConverterContext
{
public:
    explicit HLConfigTransducerTypeDataConverterContext(HLConfigTransducerType *type)
        : m_type(type)
    {}
    QString contextKey() const override { return key(); }
    const HLConfigChannelDirection &direction() const override;
    static QString key();

private:
    HLConfigTransducerType *m_type;
};

// A kind of sensor: its direction, its electrical interface and the chain converting that signal. Stored
// after the named object's members as "Direction", "ElecIface" and "Converter".
class HLConfigTransducerType : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    HLConfigTransducerType(HLConfigTransducerTypes *types, const QString &customName = QString(),
                           HLObjectInstanceId initialId = HLObjectInstanceId());
    ~HLConfigTransducerType() override;

    static QString objectType();

    HLConfigTransducerTypes *types() const { return m_types; }
    const HLConfigChannelDirection &direction() const { return *m_direction; }
    void setDirection(const HLConfigChannelDirection &direction);
    HLConfigTransducerElectricalIface *electricalIface() const { return m_iface; }
    HLConfigChannelDataConvertersChain *converterChain() const { return m_chain; }
    HLConfigDataConverterContext *converterContext() { return &m_context; }

    // Whether a chain of that context over that input may convert with this type: never inside a type's own
    // chain; else the input has the type's unit and every special mode of the type.
    bool isApplicable(const HLConfigDataConverterContext *context, const HLConfigChannelDataDescr *input) const;
    // The transducers of this type, in list order.
    QList<HLConfigTransducer *> transducers() const;

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;

private:
    HLConfigTransducerTypes *m_types;
    const HLConfigChannelDirection *m_direction;
    HLConfigTransducerElectricalIface *m_iface;
    HLConfigTransducerTypeDataConverterContext m_context;
    HLConfigChannelDataConvertersChain *m_chain;
};

// The transducer types dictionary.
class HLConfigTransducerTypes : public HLConfigInstanceIDNamedObjectList
{
    Q_OBJECT
public:
    explicit HLConfigTransducerTypes(HLConfigDictionariesCtl *dicts);
    ~HLConfigTransducerTypes() override;

    HLConfigDictionariesCtl *dictionaries() const { return m_dicts; }
    QList<HLConfigTransducerType *> types() const;
    QString newTypeName() const;

    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;

signals:
    void typeAppend(HLConfigTransducerType &type, int pos);
    void typeRemoved(HLConfigTransducerType &type);

private:
    HLConfigDictionariesCtl *m_dicts;
};

#endif // HLCONFIGTRANSDUCERTYPE_H
