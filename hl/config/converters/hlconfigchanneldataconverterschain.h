#ifndef HLCONFIGCHANNELDATACONVERTERSCHAIN_H
#define HLCONFIGCHANNELDATACONVERTERSCHAIN_H

#include "hl/config/converters/hlconfigchanneldataconverter.h"

#include <QList>

// An ordered chain of converters, each fed by the previous one's output (the first by the chain's input);
// itself a converter whose output is the last member's output, or its input when empty. Owns its members.
class HLConfigChannelDataConvertersChain : public HLConfigChannelDataConverter
{
    Q_OBJECT
public:
    HLConfigChannelDataConvertersChain(HLConfig *root, HLConfigDataConverterContext *context,
                                       QObject *parent = nullptr);
    HLConfigChannelDataConvertersChain(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context,
                                       QObject *parent = nullptr);
    ~HLConfigChannelDataConvertersChain() override;

    QString typeKey() const override;
    const HLDataConverterPlugin *plugin() const override;
    HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                        HLConfigDataConverterContext *context) const override;
    HLConfigChannelDataDescr *outDataDescr() const override;
    void ownerChannelChanged(HLConfigChannel *channel) override;
    void resetForLoad() override;
    void loadConvConfig(const QJsonObject &json, AcqError &err) override;
    void saveConvConfig(QJsonObject &json) override;
    bool isEqual(const HLConfigChannelDataConverter &other) const override;
    QString defaultName() const override;

    // A new converter of plugin's kind at pos (negative: the end), or null (err tells why when it was refused).
    HLConfigChannelDataConverter *insertConverter(const HLDataConverterPlugin *plugin, int pos, AcqError &err);
    // A converter rebuilt from its stored form (HLStoredItem::save) at pos (negative: the end): of its registered
    // kind, or kept as it stands when its kind is defined but not registered; null when refused (err tells why),
    // and then the chain is unchanged.
    HLConfigChannelDataConverter *insertStoredConverter(const QJsonObject &json, int pos, AcqError &err);
    void removeConverter(int index, AcqError &err);
    int indexOf(const HLConfigChannelDataConverter *conv) const;
    const QList<HLConfigChannelDataConverter *> &converters() const { return m_converters; }

    static QString chainTypeKey();

signals:
    void converterListRecreated();
    void converterAppend(HLConfigChannelDataConverter &conv, int pos);
    void converterRemoved(HLConfigChannelDataConverter &conv);
    void converterMoved(HLConfigChannelDataConverter &conv);

private:
    HLConfigChannelDataDescr *prevOutput(int pos) const;
    HLConfigChannelDataConverter *insertNew(HLConfigChannelDataConverter *conv, int pos, AcqError &err);
    void adopt(HLConfigChannelDataConverter *conv);
    void relinkOutput();

    QList<HLConfigChannelDataConverter *> m_converters;
    HLConfigChannelDataDescrPointer *m_out;
};

#endif // HLCONFIGCHANNELDATACONVERTERSCHAIN_H
