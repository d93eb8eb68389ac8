#ifndef HLDATACONVTRANSDUCERCONFIG_H
#define HLDATACONVTRANSDUCERCONFIG_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"
#include "hl/config/dicts/hlconfigtransducer.h"

class HLConfigChannelDataConvertersChain;
class HLConfigChannelDataDescrPointer;
class HLConfigChannelDataDescrRangeOverride;
class HLConfigDictionaryRef;
class HLConfigTransducerRef;
class HLConfigTransducerTypeRef;
class HLDataConvTransducerConfig;

// Offers the transducers attached to no channel and the one attached to its converter's channel.
class HLDataConvTransducerFilter : public HLConfigTransducerFilter
{
    Q_OBJECT
public:
    explicit HLDataConvTransducerFilter(HLDataConvTransducerConfig *conv);
    bool check(const HLConfigTransducer &transducer) const override;

private:
    void watch(HLConfigTransducer *transducer);

    HLDataConvTransducerConfig *m_conv;
};

// A converter standing for a dictionary item's chain: the output has the input's type and step with the
// range and unit of the item's chain output. Stored reference: "TransTypeRef" (both kinds).
class HLDataConvDictionaryConfig : public HLConfigChannelDataConverter
{
    Q_OBJECT
public:
    HLConfigChannelDataDescr *outDataDescr() const override;
    QString typeKey() const override;
    // The chain the converter stands for: null while unresolved, and in a chain whose context the kind may not
    // stand in (nesting stops at channel, transducer, type, whatever a script holds).
    virtual HLConfigChannelDataConvertersChain *itemChain() const = 0;
    // Whether the kind may stand in a chain of that context.
    virtual bool isApplicableIn(const HLConfigDataConverterContext *context) const = 0;
    // The reference to the item, stored under refKey().
    virtual HLConfigDictionaryRef *dictionaryRef() const = 0;

    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    // The same item reference.
    bool isEqual(const HLConfigChannelDataConverter &other) const override;

    static QString refKey();

public slots:
    // Follows the item chain's output and announces the new display text.
    void updateOutData();

protected:
    HLDataConvDictionaryConfig(const QString &typeId, HLConfigChannelDataDescr *input,
                               HLConfigDataConverterContext *context);

private:
    QString m_typeId;
    HLConfigChannelDataDescrPointer *m_itemOut;
    HLConfigChannelDataDescrRangeOverride *m_out;
};

// "dc_transducer": the conversion of a transducer of the dictionary, which it attaches to its channel.
class HLDataConvTransducerConfig : public HLDataConvDictionaryConfig
{
    Q_OBJECT
public:
    HLDataConvTransducerConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    ~HLDataConvTransducerConfig() override;

    static bool applicableIn(const HLConfigDataConverterContext *context);

    HLConfigTransducerRef *ref() const { return m_ref; }
    HLDataConvTransducerFilter *filter() const { return m_filter; }

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    void ownerChannelChanged(HLConfigChannel *channel) override;
    QString defaultName() const override;
    HLConfigChannelDataConvertersChain *itemChain() const override;
    bool isApplicableIn(const HLConfigDataConverterContext *context) const override;
    HLConfigDictionaryRef *dictionaryRef() const override;

private:
    void connectRef();
    void onTransducerAppend(HLConfigTransducer &transducer);
    void onTransducerRemoved(HLConfigTransducer &transducer);

    HLDataConvTransducerFilter *m_filter;
    HLConfigTransducerRef *m_ref;
};

// "dc_transducer_type": the conversion of a transducer type of the dictionary.
class HLDataConvTransducerTypeConfig : public HLDataConvDictionaryConfig
{
    Q_OBJECT
public:
    HLDataConvTransducerTypeConfig(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context);
    ~HLDataConvTransducerTypeConfig() override;

    static bool applicableIn(const HLConfigDataConverterContext *context);

    HLConfigTransducerTypeRef *ref() const { return m_ref; }

    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    QString defaultName() const override;
    HLConfigChannelDataConvertersChain *itemChain() const override;
    bool isApplicableIn(const HLConfigDataConverterContext *context) const override;
    HLConfigDictionaryRef *dictionaryRef() const override;

private:
    void connectRef();

    HLConfigTransducerTypeRef *m_ref;
};

#endif // HLDATACONVTRANSDUCERCONFIG_H
