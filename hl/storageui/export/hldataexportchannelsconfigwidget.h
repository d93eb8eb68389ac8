#ifndef HLDATAEXPORTCHANNELSCONFIGWIDGET_H
#define HLDATAEXPORTCHANNELSCONFIGWIDGET_H

#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"

#include <QCoreApplication>
#include <QWidget>

class HLConfigDataExport;
class HLInputChannelRefConfigWidget;
class QGroupBox;
class TableParamsView;

// "Custom name" of a mapped channel: shows its display name; an edit sets the custom name, which titles the
// channel in exported files (an empty one gives the channel's own name back).
class HLChannelsMappedConfigModelParamCustomName : public HLChannelsMappedConfigModelParam
{
    Q_DECLARE_TR_FUNCTIONS(HLChannelsMappedConfigModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 160; }
    bool updateRowOnSet() const override { return true; }
    QVariant value(HLConfigChannelMapped *item, int role) const override;
    bool setValue(HLConfigChannelMapped *item, const QVariant &val, int role) override;
};

// The exported channels: name, custom name (editable unless read-only), data type, frequency, range and unit.
class HLDataExportChannelsModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLDataExportChannelsModel(QObject *parent = nullptr);
    ~HLDataExportChannelsModel() override;

    void setReadOnly(bool readOnly) { this->readOnly = readOnly; }
};

// The channels an export writes: the channel choice of the settings' input and the table of the chosen channels
// with their custom names. Writes the settings directly. Its texts are set once, when it is built. GUI thread only.
class HLDataExportChannelsConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLDataExportChannelsConfigWidget(QWidget *parent = nullptr);
    ~HLDataExportChannelsConfigWidget() override;

    // Binds settings (not owned); without edit nothing can be changed.
    void setConfig(HLConfigDataExport *settings, bool editEnabled);

    HLInputChannelRefConfigWidget *inputRefWidget() const { return m_inputRef; }
    TableParamsView *view() const { return m_view; }
    HLDataExportChannelsModel *model() const { return m_model; }

private:
    HLDataExportChannelsModel *m_model;
    QGroupBox *m_group;
    HLInputChannelRefConfigWidget *m_inputRef;
    TableParamsView *m_view;
};

#endif // HLDATAEXPORTCHANNELSCONFIGWIDGET_H
