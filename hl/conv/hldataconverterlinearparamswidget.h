#ifndef HLDATACONVERTERLINEARPARAMSWIDGET_H
#define HLDATACONVERTERLINEARPARAMSWIDGET_H

#include "hl/config/converters/hldataconverterlinearconfig.h"
#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"

#include <QCoreApplication>

class HLComboBox;
class HLDoubleSpinBox;
class HLUnitValueEdit;
class QGroupBox;
class QLabel;
class QStackedWidget;

namespace Acq {
class Unit;
}

// A bool setting of the linear converter: the method, the place of B or the mode of K.
class HLDataConverterLinearConfigOpFlag
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterLinearConfig, bool>
{
public:
    enum class Flag { Method, BPlace, KMode };
    HLDataConverterLinearConfigOpFlag(const HLDataConverterLinearConfig &config, Flag flag, bool newValue);

    // The text of a value of the flag as the page shows it.
    static QString valueText(Flag flag, bool value);
};

class HLDataConverterLinearConfigOpSetMethod final : public HLDataConverterLinearConfigOpFlag
{
public:
    HLDataConverterLinearConfigOpSetMethod(const HLDataConverterLinearConfig &config, bool pointsMethod)
        : HLDataConverterLinearConfigOpFlag(config, Flag::Method, pointsMethod)
    {}
};

class HLDataConverterLinearConfigOpSetManualBPlace final : public HLDataConverterLinearConfigOpFlag
{
public:
    HLDataConverterLinearConfigOpSetManualBPlace(const HLDataConverterLinearConfig &config, bool bToInput)
        : HLDataConverterLinearConfigOpFlag(config, Flag::BPlace, bToInput)
    {}
};

class HLDataConverterLinearConfigOpSetManualKMode final : public HLDataConverterLinearConfigOpFlag
{
public:
    HLDataConverterLinearConfigOpSetManualKMode(const HLDataConverterLinearConfig &config, bool kDivisor)
        : HLDataConverterLinearConfigOpFlag(config, Flag::KMode, kDivisor)
    {}
};

// A coefficient of the linear converter: K or B.
class HLDataConverterLinearConfigOpCoef
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterLinearConfig, double>
{
public:
    HLDataConverterLinearConfigOpCoef(const HLDataConverterLinearConfig &config, bool isK, double newValue);
};

class HLDataConverterLinearConfigOpSetManualK final : public HLDataConverterLinearConfigOpCoef
{
public:
    HLDataConverterLinearConfigOpSetManualK(const HLDataConverterLinearConfig &config, double k)
        : HLDataConverterLinearConfigOpCoef(config, true, k)
    {}
};

class HLDataConverterLinearConfigOpSetManualB final : public HLDataConverterLinearConfigOpCoef
{
public:
    HLDataConverterLinearConfigOpSetManualB(const HLDataConverterLinearConfig &config, double b)
        : HLDataConverterLinearConfigOpCoef(config, false, b)
    {}
};

// A value of a calibration point (original or result); focuses the point's edit after undo and redo.
struct HLDataConverterLinearConfigOpSetPoint : HLDataConverterConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLDataConverterLinearParamsWidget)
public:
    HLDataConverterLinearConfigOpSetPoint(const HLDataConverterLinearConfig &config, bool isResult, int index,
                                          double newValue);
};

// The page of "linear": the method, then the coefficients or the two calibration points.
class HLDataConverterLinearParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConverterLinearParamsWidget(QWidget *parent, HLDataConverterLinearConfig *config, bool editEnabled);

    // The value edit of a point ("pt1in", "pt2in", "pt1out", "pt2out").
    HLUnitValueEdit *pointEdit(bool isResult, int index) const;

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setManualK();
    void setManualB();
    void setMethod();
    void setBPlace();
    void setKMode();
    void uiStateUpdate();

private:
    void setPoint(bool isResult, int index);
    void retranslateItems();

    HLDataConverterLinearConfig *m_conv;
    QLabel *m_methodLabel;
    HLComboBox *m_method;
    QStackedWidget *m_pages;
    QWidget *m_coefsPage;
    QWidget *m_pointsPage;
    QGroupBox *m_coefsGroup;
    QGroupBox *m_pointsGroup;
    QLabel *m_kLabel;
    QLabel *m_kOpLabel;
    QLabel *m_bLabel;
    QLabel *m_bPlaceLabel;
    QLabel *m_origHeader;
    QLabel *m_resultHeader;
    QLabel *m_pt1Label;
    QLabel *m_pt2Label;
    HLDoubleSpinBox *m_k;
    HLComboBox *m_kOp;
    HLUnitValueEdit *m_b;
    HLComboBox *m_bPlace;
    HLUnitValueEdit *m_pt[2][2]; // [isResult][index]
};

#endif // HLDATACONVERTERLINEARPARAMSWIDGET_H
