#ifndef HLSTORAGEGROUPCONFIGWIDGET_H
#define HLSTORAGEGROUPCONFIGWIDGET_H

#include "hl/config/channels/hlchanneldatatypes.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/channels/hlchannelsfiltermodel.h"
#include "hl/widgets/channels/hlchannelsmappedconfigmodel.h"
#include "hl/widgets/edits/hltextchangeinfo.h"
#include "hl/widgets/tables/tableparametercombobox.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

class HLConfigStorageGroup;
class HLConfigStorageGroups;
class HLLineEdit;
class QGroupBox;
class QLabel;
class QTabWidget;
class TableParamsView;

// "Sample store format" a group gives one data type.
class HLStorageGroupDataTypeAccessModelParamAccessType : public TableParameterComboBox<const HLChannelDataType *>
{
    Q_DECLARE_TR_FUNCTIONS(HLStorageGroupDataTypeAccessModel)
public:
    QString name() const override;
    int defaultWidth() const override { return 270; }
    QStringList valueTexts(const HLChannelDataType *item) const override;
    QString currentText(const HLChannelDataType *item) const override;
    // Submits HLStorageGroupOpSetDataTypeAccess; refused without a group or for a text no format of the type shows.
    bool setValueText(const HLChannelDataType *item, const QString &text) override;

    void setGroup(HLConfigStorageGroup *group) { m_group = group; }

private:
    QPointer<HLConfigStorageGroup> m_group;
};

// The formats of the shown group, one row per storable data type (analog, discrete, sync marks).
class HLStorageGroupDataTypeAccessModel : public TableParamsModel<const HLChannelDataType>
{
    Q_OBJECT
public:
    explicit HLStorageGroupDataTypeAccessModel(QObject *parent = nullptr);
    ~HLStorageGroupDataTypeAccessModel() override;

    // group may be null: the format cells are empty and refuse edits.
    void setGroup(HLConfigStorageGroup *group);
    HLConfigStorageGroup *group() const { return m_group; }
    int rowOfType(const HLChannelDataType &type) const;

public slots:
    void invalidateData();

private:
    QPointer<HLConfigStorageGroup> m_group;
    HLStorageGroupDataTypeAccessModelParamAccessType *m_accessType;
    QMetaObject::Connection m_connection;
};

// The "Store sample formats" box of the group parameters.
class HLStorageGroupDataTypeAccessConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupDataTypeAccessConfigWidget(QWidget *parent = nullptr);
    ~HLStorageGroupDataTypeAccessConfigWidget() override;

    // Without editing the table takes no edit.
    void setEditEnabled(bool editEnabled);
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();
    // Selects the type's row and focuses the table.
    void selectType(const HLChannelDataType &type);

    HLStorageGroupDataTypeAccessModel *model() const { return m_model; }
    TableParamsView *view() const { return m_typesView; }

protected:
    void changeEvent(QEvent *event) override;

private:
    HLStorageGroupDataTypeAccessModel *m_model;
    QGroupBox *m_groupBox;
    TableParamsView *m_typesView;
};

// The "Parameters" tab of the group editor: the subdirectory prefix and the formats.
class HLStorageGroupParamsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupParamsWidget(QWidget *parent = nullptr);
    ~HLStorageGroupParamsWidget() override;

    // Without editing the prefix line is read-only and the formats take no edit.
    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();
    void focusSubdirPrefix(int position);

    HLLineEdit *subdirPrefixEdit() const { return m_subdirPrefix; }
    HLStorageGroupDataTypeAccessConfigWidget *dataTypeAccess() const { return m_dataTypeAcc; }

public slots:
    void uiUpdate();
    void setSubdirPrefix(const HLTextChangeInfo &change);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showPrefix();

    QLabel *m_label;
    HLLineEdit *m_subdirPrefix;
    HLStorageGroupDataTypeAccessConfigWidget *m_dataTypeAcc;
    QPointer<HLConfigStorageGroup> m_group;
    bool m_editEnabled = false;
    bool m_updating = false;
};

// The storage channels with the channels tab's columns (name, frequency, format, subdirectory).
class HLStorageGroupChannelsBaseModel : public HLChannelsMappedConfigModel
{
    Q_OBJECT
public:
    explicit HLStorageGroupChannelsBaseModel(QObject *parent = nullptr);
    ~HLStorageGroupChannelsBaseModel() override;
};

// The channels of one group: stored (enabled) channels whose effective group it is; every channel without a group.
class HLStorageGroupChannelsModel : public HLChannelsFilterModel
{
    Q_OBJECT
public:
    explicit HLStorageGroupChannelsModel(QObject *parent = nullptr);
    ~HLStorageGroupChannelsModel() override;

    // The channels of the storage module that owns groups (null: no rows).
    void setGroups(HLConfigStorageGroups *groups);
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();

    HLStorageGroupChannelsBaseModel *baseModel() const { return m_base; }

private:
    HLStorageGroupChannelsBaseModel *m_base;
    QPointer<HLConfigStorageGroups> m_groups;
};

// The "Channels" tab of the group editor.
class HLStorageGroupChannelsListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupChannelsListWidget(QWidget *parent = nullptr);
    ~HLStorageGroupChannelsListWidget() override;

    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();

    HLStorageGroupChannelsModel *model() const { return m_model; }
    TableParamsView *view() const { return m_channelsView; }

private:
    HLStorageGroupChannelsModel *m_model;
    TableParamsView *m_channelsView;
};

// The right side of the groups tab: the selected group's parameters and channels. GUI thread only.
class HLStorageGroupConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HLStorageGroupConfigWidget(QWidget *parent = nullptr);
    ~HLStorageGroupConfigWidget() override;

    void setConfig(HLConfigStorageGroups *groups, bool editEnabled);
    void setGroup(HLConfigStorageGroup *group);
    void clearGroup();
    HLConfigStorageGroup *group() const { return m_group; }
    void showParams();

    QGroupBox *box() const { return m_box; }
    QTabWidget *pages() const { return m_pages; }
    HLStorageGroupParamsWidget *paramsWidget() const { return m_pageParams; }
    HLStorageGroupChannelsListWidget *channelsWidget() const { return m_pageChannels; }

public slots:
    void uiUpdate();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QGroupBox *m_box;
    QTabWidget *m_pages;
    HLStorageGroupParamsWidget *m_pageParams;
    HLStorageGroupChannelsListWidget *m_pageChannels;
    QPointer<HLConfigStorageGroup> m_group;
    bool m_updating = false;
};

#endif // HLSTORAGEGROUPCONFIGWIDGET_H
