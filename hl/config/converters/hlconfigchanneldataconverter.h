#ifndef HLCONFIGCHANNELDATACONVERTER_H
#define HLCONFIGCHANNELDATACONVERTER_H

#include "hl/config/hlconfigobject.h"

#include <QString>

class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigChannelDataDescrPointer;
class HLConfigChannelDirection;
class HLDataConverterPlugin;
class HLStoredItem;

// Where a converter is used: a channel's chain, a transducer's or a transducer type's.
class HLConfigDataConverterContext
{
public:
    virtual ~HLConfigDataConverterContext();
    virtual QString contextKey() const = 0;
    virtual const HLConfigChannelDirection &direction() const = 0;
};

// The context of a channel's own chain ("ctx_ch"): the channel's direction.
class HLConfigChannelDataConverterContext final : public HLConfigDataConverterContext
{
public:
    explicit HLConfigChannelDataConverterContext(HLConfigChannel *channel);
    QString contextKey() const override;
    const HLConfigChannelDirection &direction() const override;
    HLConfigChannel *channel() const { return m_channel; }

    static QString key();

private:
    HLConfigChannel *m_channel;
};

// The configuration of one data converter: an input descriptor (switchable), an output descriptor, a custom
// name and the kind's parameters. Stored as "Type", "CustomName", optionally "TEDS", then the kind's members.
//
// Contract of the virtuals: called in the main thread, no lock held; a kind's load/save hooks follow the
// contract of HLConfigObject::loadConfig / saveConfig and must not touch the chain that holds the converter.
class HLConfigChannelDataConverter : public HLConfigObject
{
    Q_OBJECT
public:
    // parent: the root when none is given.
    HLConfigChannelDataConverter(HLConfigChannelDataDescr *input, HLConfigDataConverterContext *context,
                                 QObject *parent = nullptr);
    HLConfigChannelDataConverter(HLConfig *root, HLConfigDataConverterContext *context, QObject *parent = nullptr);
    ~HLConfigChannelDataConverter() override;

    void loadConfig(const QJsonObject &json, AcqError &err) override;
    void saveConfig(QJsonObject &json) override;

    // "Type": the type id of plugin().
    virtual QString typeKey() const;
    virtual const HLDataConverterPlugin *plugin() const = 0;
    virtual HLConfigChannelDataConverter *clone(HLConfigChannelDataDescr *input,
                                                HLConfigDataConverterContext *context) const = 0;
    virtual HLConfigChannelDataDescr *outDataDescr() const = 0;
    // The sensor data sheet access stored under "TEDS"; null for kinds without one.
    virtual const HLStoredItem *tedsAccess() const;
    virtual HLStoredItem *tedsAccess();
    // Runs after the owner channel was assigned.
    virtual void ownerChannelChanged(HLConfigChannel *channel);
    // Puts an error into err when the converter cannot take that input; accepts everything by default.
    virtual void checkInput(HLConfigChannelDataDescr *input, AcqError &err);
    // First step of loadConfig.
    virtual void resetForLoad();
    virtual void loadConvConfig(const QJsonObject &json, AcqError &err) = 0;
    virtual void saveConvConfig(QJsonObject &json) = 0;
    // Kind-specific settings equal; other is of the same kind.
    virtual bool isEqual(const HLConfigChannelDataConverter &other) const = 0;
    virtual QString defaultName() const = 0;

    QString displayName() const;
    QString customName() const { return m_customName; }
    void setCustomName(const QString &name);
    bool isSame(const HLConfigChannelDataConverter &other) const;
    HLConfigChannelDataDescrPointer *input() const { return m_input; }
    HLConfigDataConverterContext *context() const { return m_context; }
    HLConfigChannel *ownerChannel() const { return m_owner; }
    // Assigns the owner and runs ownerChannelChanged.
    void setOwnerChannel(HLConfigChannel *channel);
    // checkInput, then switches the input when err is still success.
    void setInput(HLConfigChannelDataDescr *input, AcqError &err);

    static QString typeKeyFromJson(const QJsonObject &json);

signals:
    void displayTextChanged();

private:
    HLConfigChannelDataDescrPointer *m_input;
    HLConfigDataConverterContext *m_context;
    HLConfigChannel *m_owner = nullptr;
    QString m_customName;
};

#endif // HLCONFIGCHANNELDATACONVERTER_H
