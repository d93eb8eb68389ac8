#ifndef HLDATACONVERTERSP40CONFIGWIDGET_H
#define HLDATACONVERTERSP40CONFIGWIDGET_H

#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlpropertysubop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <QMetaType>

class HLComboBox;
class HLDataRangeConfigWidget;
class HLLineEdit;
class HLUnitRatioValueEdit;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QToolButton;

Q_DECLARE_METATYPE(const Acq::SP40TypeInfo *)

class HLDataConverterSP40ConfigOp : public HLDataConverterConfigSubOp
{
protected:
    static HLDataConverterSP40Config &sp40(HLConfigChannelDataConverter &config);
};

// A type change also sets the new type's nominal sensitivity; its undo restores type and sensitivity.
class HLDataConverterSP40ConfigOpSetSensorType final : public HLDataConverterSP40ConfigOp
{
public:
    HLDataConverterSP40ConfigOpSetSensorType(HLDataConverterSP40Config *config, const Acq::SP40TypeInfo *type);
    QString mergeKey() const override { return QStringLiteral("sp40_sensor_type"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_old != m_new; }
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

private:
    const Acq::SP40TypeInfo *m_old;
    const Acq::SP40TypeInfo *m_new;
    double m_oldSens;
};

class HLDataConverterSP40ConfigOpSetSerial final : public HLDataConverterSP40ConfigOp
{
public:
    HLDataConverterSP40ConfigOpSetSerial(HLDataConverterSP40Config *config, const HLTextChangeInfo &change);
    QString mergeKey() const override { return QStringLiteral("sp40_sensor_serial"); }
    QString description(const QString &parentName) const override;
    bool hasEffect() const override;
    void exec(HLConfigChannelDataConverter &config, AcqError &err) override;
    void undo(HLConfigChannelDataConverter &config, AcqError &err) override;
    const HLDataConverterParamsBgWgtUpdater &wgtUpdater() const override;

    const HLTextChangeInfo &change() const { return m_change; }

private:
    HLTextChangeInfo m_change;
};

// The sensitivity, in V per the sensor type's input unit at construction.
class HLDataConverterSP40ConfigOpSetSensitivity final
    : public HLPropertySubOp<HLDataConverterConfigSubOp, HLDataConverterSP40Config, double>
{
public:
    HLDataConverterSP40ConfigOpSetSensitivity(HLDataConverterSP40Config *config, double sens);
};

class HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn final
    : public HLPropertySubOp<HLDataConverterConfigSubOp, HLDataConverterSP40Config, bool>
{
public:
    HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn(HLDataConverterSP40Config *config, bool en);
};

// The page of "sp40": sensor type, serial and sensitivity, reading them from the sensor's TEDS, and the result
// range (read only).
class HLDataConverterSP40ConfigWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConverterSP40ConfigWidget(QWidget *parent, HLDataConverterSP40Config *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

    QAction *readTedsAction() const { return m_actionReadTeds; }

public slots:
    void setSensorType();
    void setSerial(const HLTextChangeInfo &change);
    void setSensitivity();
    void setReadTedsOnStart();
    void unitsUpdate();
    // Reads the owner channel's TEDS into a copy of the sensor; on success the configuration takes it.
    void readTeds();

private:
    HLDataConverterSP40Config *m_conv;
    QGroupBox *m_paramsGroup;
    QLabel *m_typeLabel;
    QLabel *m_serialLabel;
    QLabel *m_sensLabel;
    HLComboBox *m_type;
    HLLineEdit *m_serial;
    HLUnitRatioValueEdit *m_sens;
    QGroupBox *m_tedsGroup;
    QCheckBox *m_readOnStart;
    QToolButton *m_btnReadTeds;
    QAction *m_actionReadTeds;
    QGroupBox *m_rangeGroup;
    HLDataRangeConfigWidget *m_outRange;
    bool m_readConnected = false;
};

#endif // HLDATACONVERTERSP40CONFIGWIDGET_H
