#ifndef HLDATACONVERTERSP40CONFIGWIDGET_H
#define HLDATACONVERTERSP40CONFIGWIDGET_H

#include "acq/sp40/acqsp40typeinfo.h"
#include "hl/config/converters/hldataconvertersp40config.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"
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

// A type change also sets the new type's nominal sensitivity; its undo restores type and sensitivity.
struct HLDataConverterSP40ConfigOpSetSensorType : HLDataConverterConfigSubOp
{
    HLDataConverterSP40ConfigOpSetSensorType(HLDataConverterSP40Config *config, const Acq::SP40TypeInfo *type);
};

// After undo and redo the serial's edit gets the focus and the cursor of before or after the change.
struct HLDataConverterSP40ConfigOpSetSerial : HLDataConverterConfigSubOp
{
    HLDataConverterSP40ConfigOpSetSerial(HLDataConverterSP40Config *config, const HLTextChangeInfo &change);
};

// The sensitivity, in V per the sensor type's input unit at construction.
class HLDataConverterSP40ConfigOpSetSensitivity final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterSP40Config, double>
{
public:
    HLDataConverterSP40ConfigOpSetSensitivity(HLDataConverterSP40Config *config, double sens);
};

class HLDataConverterSP40ConfigOpSetReadTEDSOnStartEn final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterSP40Config, bool>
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
