#ifndef HLDATACONVERTERMANUALOUTPARAMSWIDGET_H
#define HLDATACONVERTERMANUALOUTPARAMSWIDGET_H

#include "hl/config/converters/hlconfigchanneldataconvertermanualout.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

#include <QCoreApplication>

class HLDataRangeConfigWidget;
class QCheckBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;

namespace Acq {
class Unit;
}

// The sub-operations of the output range page: declared properties of the converter as
// HLConfigChannelDataConverterManualOut.
using HLDataConverterManualOutConfigOp =
    HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLConfigChannelDataConverterManualOut, double>;

class HLDataConverterManualOutConfigOpMaxVal final : public HLDataConverterManualOutConfigOp
{
public:
    HLDataConverterManualOutConfigOpMaxVal(const HLConfigChannelDataConverterManualOut &config, double newValue);
};

class HLDataConverterManualOutConfigOpMinVal final : public HLDataConverterManualOutConfigOp
{
public:
    HLDataConverterManualOutConfigOpMinVal(const HLConfigChannelDataConverterManualOut &config, double newValue);
};

class HLDataConverterManualOutConfigOpUnit final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLConfigChannelDataConverterManualOut,
                                    const Acq::Unit *>
{
public:
    HLDataConverterManualOutConfigOpUnit(const HLConfigChannelDataConverterManualOut &config, const Acq::Unit &newUnit);
};

class HLDataConverterManualOutConfigOpAutoRangeEn final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLConfigChannelDataConverterManualOut, bool>
{
public:
    HLDataConverterManualOutConfigOpAutoRangeEn(const HLConfigChannelDataConverterManualOut &config, bool enable);
};

// The page of every converter with an automatic or manual output range: the input range ("Original Range"),
// the output range and unit ("Result Range", with "Autorange" where the user may switch it), and the kind's own
// page below. With editing disabled the result range is read-only.
class HLDataConverterManualOutParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    // Takes inner (its parent, converter and edit flag) and shows it in the "central" area.
    explicit HLDataConverterManualOutParamsWidget(HLDataConverterParamsWidget *inner);

    HLDataConverterParamsWidget *innerPage() const { return m_inner; }
    HLDataRangeConfigWidget *inRange() const { return m_inRange; }
    HLDataRangeConfigWidget *outRange() const { return m_outRange; }
    // Null unless the converter's automatic range may be switched by the user.
    QCheckBox *autoRangeBox() const { return m_autoRange; }
    HLConfigChannelDataConverterManualOut *manualOutConfig() const { return m_conv; }

    void setExecutor(HLDataConverterConfigSubOpExecutor *executor) override;
    void saveUiState() override;
    void restoreUiState() override;
    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setManualOutMaxValue();
    void setManualOutMinValue();
    void setManualOutUnit();
    void setAutoRange();
    void updateAutoRangeUiState();
    void updateUiUnitList();

private:
    HLConfigChannelDataConverterManualOut *m_conv;
    HLDataConverterParamsWidget *m_inner;
    QGroupBox *m_inGroup;
    QGroupBox *m_outGroup;
    HLDataRangeConfigWidget *m_inRange;
    HLDataRangeConfigWidget *m_outRange;
    QCheckBox *m_autoRange = nullptr;
    QLabel *m_autoRangeLabel = nullptr;
};

#endif // HLDATACONVERTERMANUALOUTPARAMSWIDGET_H
