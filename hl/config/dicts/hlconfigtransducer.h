#ifndef HLCONFIGTRANSDUCER_H
#define HLCONFIGTRANSDUCER_H

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/hlconfiginstanceidnamedobjectlist.h"

#include <QObject>
#include <QPointer>

class HLConfigChannelDataConvertersChain;
class HLConfigChannelDataDescrPointer;
class HLConfigDictionariesCtl;
class HLConfigTransducer;
class HLConfigTransducers;
class HLConfigTransducerType;
class HLConfigTransducerTypeRef;

// "ctx_transducer": the chains of a transducer, in its type's direction (input without a type).
class HLConfigTransducerDataConverterContext final : public HLConfigDataConverterContext
{
public:
    explicit HLConfigTransducerDataConverterContext(HLConfigTransducer *transducer)
        : m_transducer(transducer)
    {}
    QString contextKey() const override { return key(); }
    const HLConfigChannelDirection &direction() const override;
    static QString key();

private:
    HLConfigTransducer *m_transducer;
};

// One sensor of a type: its serial number and the conversion it uses, the type's (a single transducer-type
// converter, never stored) or a custom chain. At most one channel uses it at a time. Stored after the named
// object's members as "TypeRef", "CustomConverters" {"Enabled", "Converter"} and "Serial".
class HLConfigTransducer : public HLConfigInstanceIDNamedObject
{
    Q_OBJECT
public:
    // A transducer of that type in the type's dictionaries.
    explicit HLConfigTransducer(HLConfigTransducerType *type, HLObjectInstanceId initialId = HLObjectInstanceId());
    // A transducer without type (for loading).
    explicit HLConfigTransducer(HLConfigTransducers *list);
    ~HLConfigTransducer() override;

    static QString objectType();

    QString defaultName() const override;
    HLConfigTransducerTypeRef *typeRef() const { return m_typeRef; }
    HLConfigTransducerType *type() const;
    QString serial() const { return m_serial; }
    void setSerial(const QString &serial);
    bool customDataConvertersEn() const { return m_customEn; }
    void setCustomDataConvertersEn(bool en);
    HLConfigChannelDataConvertersChain *typeChain() const { return m_typeChain; }
    HLConfigChannelDataConvertersChain *customChain() const { return m_customChain; }
    // The custom chain with custom converters on, else the type chain.
    HLConfigChannelDataConvertersChain *activeChain() const;
    HLConfigChannelDataDescr *outputDescr() const;
    HLConfigDataConverterContext *converterContext() { return &m_context; }

    HLConfigChannel *assignedChannel() const { return m_assigned; }
    void setAssignedChannel(HLConfigChannel *channel);
    void clearAssignedChannel();

    // Never inside a transducer's own chain; else as its type (false without a type).
    bool isApplicable(const HLConfigDataConverterContext *context, const HLConfigChannelDataDescr *input) const;

    void loadNamedConfig(const QJsonObject &json, AcqError &err) override;
    void saveNamedConfig(QJsonObject &json) override;

signals:
    void convertersChainChanged();
    void assignedChannelChanged();

private:
    void init(HLConfigTransducers *list);
    void setChainsInput(AcqError &err);
    void rebuildTypeChain();
    void applyActiveChain();

    HLConfigTransducers *m_list = nullptr;
    HLConfigTransducerTypeRef *m_typeRef = nullptr;
    QString m_serial;
    bool m_customEn = false;
    HLConfigTransducerDataConverterContext m_context;
    HLConfigChannelDataConvertersChain *m_typeChain = nullptr;
    HLConfigChannelDataConvertersChain *m_customChain = nullptr;
    HLConfigChannelDataDescrPointer *m_out = nullptr;
    QPointer<HLConfigChannel> m_assigned;
};

// The transducers dictionary.
class HLConfigTransducers : public HLConfigInstanceIDNamedObjectList
{
    Q_OBJECT
public:
    explicit HLConfigTransducers(HLConfigDictionariesCtl *dicts);
    ~HLConfigTransducers() override;

    HLConfigDictionariesCtl *dictionaries() const { return m_dicts; }
    QList<HLConfigTransducer *> transducers() const;

    HLConfigInstanceIDNamedObject *createObject(const QJsonObject &json, AcqError &err) override;
    // "Transducer '<type name>'".
    QString defaultObjectName(const HLConfigInstanceIDNamedObject *obj) const override;

signals:
    void transducerAppend(HLConfigTransducer &transducer, int pos);
    void transducerRemoved(HLConfigTransducer &transducer);

private:
    HLConfigDictionariesCtl *m_dicts;
};

// A predicate on transducers (the choice a transducer picker offers).
class HLConfigTransducerFilter : public QObject
{
    Q_OBJECT
public:
    explicit HLConfigTransducerFilter(QObject *parent = nullptr);
    ~HLConfigTransducerFilter() override;
    // Main thread; must not change the transducer.
    virtual bool check(const HLConfigTransducer &transducer) const = 0;

signals:
    void modified();
};

// Accepts the transducers whose type is the given one.
class HLConfigTransducerFilterTransType : public HLConfigTransducerFilter
{
    Q_OBJECT
public:
    explicit HLConfigTransducerFilterTransType(HLConfigTransducerType *type, QObject *parent = nullptr);
    bool check(const HLConfigTransducer &transducer) const override;

private:
    HLConfigTransducerType *m_type;
};

#endif // HLCONFIGTRANSDUCER_H
