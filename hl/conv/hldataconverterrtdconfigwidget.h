/*
 * Declares the RTD parameter page and the two edits it produces, one for the sensor type and one
 * for the nominal resistance. The typeEdited() and valueEdited() overrides forward to the public
 * slots, which build the matching edit from the config and the widget content and submit it.
 */
#ifndef HLDATACONVERTERRTDCONFIGWIDGET_H
#define HLDATACONVERTERRTDCONFIGWIDGET_H

#include "hl/config/converters/hldataconverterrtdconfig.h"
#include "hl/conv/hldataconvertertempsensorconfigwidget.h"

// The thermometer type's edit.
class HLDataConverterRTDConfigOpSetType final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterRTDConfig,
                                    const HLDataConverterRTDType *>
{
public:
    HLDataConverterRTDConfigOpSetType(const HLDataConverterRTDConfig &config, const HLDataConverterRTDType *newType);
};

// The nominal resistance's edit.
class HLDataConverterRTDConfigOpSetRNomValue final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterRTDConfig, double>
{
public:
    HLDataConverterRTDConfigOpSetRNomValue(const HLDataConverterRTDConfig &config, double newValue);
};

// The page of "rtd": the thermometer type, its nominal resistance and the resulting temperature range.
class HLDataConverterRTDConfigWidget : public HLDataConverterTempSensorConfigWidget
{
    Q_OBJECT
public:
    HLDataConverterRTDConfigWidget(QWidget *parent, HLDataConverterRTDConfig *config, bool editEnabled);

    // Does nothing when the page has no config.
    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setRTDType();
    void setNominalR();

protected:
    void typeEdited() override { setRTDType(); }
    void valueEdited() override { setNominalR(); }

private:
    // The constructor's config under its concrete type, so that the RTD getters can be called
    // without a cast; the page does not delete it.
    HLDataConverterRTDConfig *m_conv;
};

#endif // HLDATACONVERTERRTDCONFIGWIDGET_H
