/*
 * Declares the page for a thermocouple converter and the two edit operations it runs. A change in
 * one of the base page's controls arrives at a protected override, which forwards it to the public
 * slot that builds and executes the operation.
 */
#ifndef HLDATACONVERTERTCCONFIGWIDGET_H
#define HLDATACONVERTERTCCONFIGWIDGET_H

#include "hl/config/converters/hldataconvertertcconfig.h"
#include "hl/conv/hldataconvertertempsensorconfigwidget.h"

// The thermocouple type's edit.
class HLDataConverterTCConfigOpSetType final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterTCConfig,
                                    const HLDataConverterTCType *>
{
public:
    // The configuration is const here: building the operation changes nothing, and the new type is
    // written only when the operation is executed.
    HLDataConverterTCConfigOpSetType(const HLDataConverterTCConfig &config, const HLDataConverterTCType *newType);
};

// The cold junction temperature's edit.
class HLDataConverterTCConfigOpSetColdJunctionTempValue final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterTCConfig, double>
{
public:
    HLDataConverterTCConfigOpSetColdJunctionTempValue(const HLDataConverterTCConfig &config, double newValue);
};

// The page of "TC": the thermocouple type, the cold junction's temperature and the resulting temperature range.
class HLDataConverterTCConfigWidget : public HLDataConverterTempSensorConfigWidget
{
    Q_OBJECT
public:
    HLDataConverterTCConfigWidget(QWidget *parent, HLDataConverterTCConfig *config, bool editEnabled);

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setTCType();
    void setColdJunctionTempValue();

protected:
    void typeEdited() override { setTCType(); }
    void valueEdited() override { setColdJunctionTempValue(); }

private:
    // Not deleted by the page. It may be null: updateFromConfig and both slots test it and then do
    // nothing.
    HLDataConverterTCConfig *m_conv;
};

#endif // HLDATACONVERTERTCCONFIGWIDGET_H
