#ifndef HLSTORAGECHANNELSCONFIGMODEL_H
#define HLSTORAGECHANNELSCONFIGMODEL_H

#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/tables/tableparameterbool.h"
#include "hl/widgets/tables/tableparametercombobox.h"

#include <QCoreApplication>

class HLConfigStorage;
class HLConfigStorageChannel;

// The columns of the storage channel tables; rows are the storage module's HLConfigStorageChannel entries and
// every edit is submitted as a channel operation.
class HLSorageChannelsConfigModelParam
{
public:
    static HLConfigStorageChannel *storageChannel(HLConfigChannelMapped *item);
};

// "En": whether the channel is stored.
class HLSorageChannelsConfigModelParamEnable : public TableParameterBool<HLConfigChannelMapped *>,
                                               public HLSorageChannelsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageChannelsConfigModel)
public:
    QString name() const override;
    bool boolValue(HLConfigChannelMapped *item) const override;
    bool setBoolValue(HLConfigChannelMapped *item, bool value) override;
};

// "Group": "<Default>" (the default group) or a group of its own.
class HLSorageChannelsConfigModelParamGroup : public TableParameterComboBox<HLConfigChannelMapped *>,
                                              public HLSorageChannelsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageChannelsConfigModel)
public:
    static QString defaultItem();

    QString name() const override;
    int defaultWidth() const override { return 150; }
    QStringList valueTexts(HLConfigChannelMapped *item) const override;
    QString currentText(HLConfigChannelMapped *item) const override;
    bool setValueText(HLConfigChannelMapped *item, const QString &text) override;
};

// "Sample store format": "<From group>" or one of the formats of the channel's data type.
class HLSorageChannelsConfigModelParamDataAccessType : public TableParameterComboBox<HLConfigChannelMapped *>,
                                                       public HLSorageChannelsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageChannelsConfigModel)
public:
    static QString fromGroupItem();

    QString name() const override;
    int defaultWidth() const override { return 270; }
    QStringList valueTexts(HLConfigChannelMapped *item) const override;
    QString currentText(HLConfigChannelMapped *item) const override;
    bool setValueText(HLConfigChannelMapped *item, const QString &text) override;
};

// "Subdirectory": the channel's directory name (its key while none is set), edited as text.
class HLSorageChannelsConfigModelParamSubdir : public TableParameter<HLConfigChannelMapped *>,
                                               public HLSorageChannelsConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageChannelsConfigModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 250; }
    QString toolTip(HLConfigChannelMapped *item) const override;
    QVariant value(HLConfigChannelMapped *item, int role) const override;
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override;
};

// The "All channels" table: one row per storage channel of the storage module.
class HLStorageChannelsConfigModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLStorageChannelsConfigModel(QObject *parent = nullptr);
    ~HLStorageChannelsConfigModel() override;

    // Shows the storage's channel list; null empties the table.
    void setStorage(HLConfigStorage *storage);
};

#endif // HLSTORAGECHANNELSCONFIGMODEL_H
