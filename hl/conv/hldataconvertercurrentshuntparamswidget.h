#ifndef HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H
#define HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlembeddedpropertyedit.h"
#include "hl/widgets/values/hlunitdisplayvalueconfigwidget.h"

#include <QCoreApplication>

#include <memory>

class HLComboBox;
class HLDataConverterCurrentShuntConfig;
class HLDataConverterCurrentShuntParamsWidget;
class QLabel;
class QStackedWidget;

// The way R is given: its value (false) or the nominal voltage and current (true).
class HLDataConverterCurrentShuntConfigOpSetMethod final
    : public HLPropertyEmbeddedEdit<HLConfigChannelDataConverter, HLDataConverterCurrentShuntConfig, bool>
{
public:
    HLDataConverterCurrentShuntConfigOpSetMethod(bool oldMethod, bool newMethod);

    // The text of a method as the page shows it.
    static QString methodText(bool method);
};

// The hosts of the value editors, each named from the converter's name: "rohm" the shunt resistance (key prefix
// "cur_shunt_r_"), "u_nom" the nominal voltage ("cur_shunt_unom_"), "i_nom" the nominal current ("cur_shunt_inom_").
using HLDataConverterCurrentShuntValueOp = HLEmbeddedSubHost<HLConfigChannelDataConverter, HLConfigUnitDispValue>;
using HLDataConverterCurrentShuntConfigOpRParams = HLDataConverterCurrentShuntValueOp;
using HLDataConverterCurrentShuntConfigOpUNomParams = HLDataConverterCurrentShuntValueOp;
using HLDataConverterCurrentShuntConfigOpINomParams = HLDataConverterCurrentShuntValueOp;

// The page of "current_shunt": the way R is given, then R or the nominal voltage and current.
class HLDataConverterCurrentShuntParamsWidget : public HLDataConverterParamsWidget
{
    Q_OBJECT
public:
    HLDataConverterCurrentShuntParamsWidget(QWidget *parent, HLDataConverterCurrentShuntConfig *config,
                                            bool editEnabled);
    ~HLDataConverterCurrentShuntParamsWidget() override;

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setMethod();
    void uiStateUpdate();

private:
    HLDataConverterCurrentShuntConfig *m_conv;
    QLabel *m_methodLabel;
    HLComboBox *m_method;
    QStackedWidget *m_pages;
    QWidget *m_rValPage;
    QWidget *m_uiNomPage;
    QLabel *m_rLabel;
    QLabel *m_uLabel;
    QLabel *m_iLabel;
    HLUnitDisplayValueConfigWidget *m_r;
    HLUnitDisplayValueConfigWidget *m_u;
    HLUnitDisplayValueConfigWidget *m_i;
    std::unique_ptr<HLDataConverterCurrentShuntConfigOpRParams> m_rExec;
    std::unique_ptr<HLDataConverterCurrentShuntConfigOpUNomParams> m_uExec;
    std::unique_ptr<HLDataConverterCurrentShuntConfigOpINomParams> m_iExec;
};

#endif // HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H
