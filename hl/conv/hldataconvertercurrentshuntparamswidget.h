#ifndef HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H
#define HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H

#include "hl/conv/hldataconverterparamswidget.h"
#include "hl/edit/hlpropertysubop.h"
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
    : public HLPropertySubOp<HLDataConverterConfigSubOp, HLDataConverterCurrentShuntConfig, bool>
{
public:
    HLDataConverterCurrentShuntConfigOpSetMethod(bool oldMethod, bool newMethod);

    // The text of a method as the page shows it.
    static QString methodText(bool method);
};

class HLDataConverterCurrentShuntConfigOpRParams;
class HLDataConverterCurrentShuntConfigOpUNomParams;
class HLDataConverterCurrentShuntConfigOpINomParams;

template <class Proxy>
using HLDataConverterCurrentShuntBgWgtUpdater =
    HLConfigModificationSubOpProxyWidgetUpdater<HLDataConverterParamsBgWgtUpdater, HLDataConverterParamsWidget,
                                                HLUnitDisplayValueConfigWidget, HLUnitDisplayValueConfigSubOp,
                                                HLDataConverterConfigSubOp, Proxy>;

template <class Proxy>
using HLDataConverterCurrentShuntValueOp =
    HLConfigModificationSubOpProxy<HLConfigChannelDataConverter, HLConfigUnitDispValue,
                                   HLDataConverterCurrentShuntBgWgtUpdater<Proxy>, HLDataConverterParamsBgWgtUpdater,
                                   HLDataConverterParamsWidget, HLUnitDisplayValueConfigWidget,
                                   HLUnitDisplayValueConfigSubOp, HLDataConverterConfigSubOp, Proxy>;

// An edit made in the "rohm" editor: the shunt resistance.
class HLDataConverterCurrentShuntConfigOpRParams final
    : public HLDataConverterCurrentShuntValueOp<HLDataConverterCurrentShuntConfigOpRParams>
{
public:
    using HLConfigModificationSubOpProxy::HLConfigModificationSubOpProxy;
    QString keyPrefix() const override { return QStringLiteral("cur_shunt_r_"); }
    QString childName(const QString &parentName) const override;
    HLConfigUnitDispValue &childConfig(HLConfigChannelDataConverter &config) const override;
    HLUnitDisplayValueConfigWidget *childWidget(HLDataConverterParamsWidget &widget) const override;
};

// An edit made in the "u_nom" editor: the nominal voltage.
class HLDataConverterCurrentShuntConfigOpUNomParams final
    : public HLDataConverterCurrentShuntValueOp<HLDataConverterCurrentShuntConfigOpUNomParams>
{
public:
    using HLConfigModificationSubOpProxy::HLConfigModificationSubOpProxy;
    QString keyPrefix() const override { return QStringLiteral("cur_shunt_unom_"); }
    QString childName(const QString &parentName) const override;
    HLConfigUnitDispValue &childConfig(HLConfigChannelDataConverter &config) const override;
    HLUnitDisplayValueConfigWidget *childWidget(HLDataConverterParamsWidget &widget) const override;
};

// An edit made in the "i_nom" editor: the nominal current.
class HLDataConverterCurrentShuntConfigOpINomParams final
    : public HLDataConverterCurrentShuntValueOp<HLDataConverterCurrentShuntConfigOpINomParams>
{
public:
    using HLConfigModificationSubOpProxy::HLConfigModificationSubOpProxy;
    QString keyPrefix() const override { return QStringLiteral("cur_shunt_inom_"); }
    QString childName(const QString &parentName) const override;
    HLConfigUnitDispValue &childConfig(HLConfigChannelDataConverter &config) const override;
    HLUnitDisplayValueConfigWidget *childWidget(HLDataConverterParamsWidget &widget) const override;
};

// Hands a value editor's edits to the page, wrapped in the proxy Op.
template <class Op> class HLDataConverterCurrentShuntValueOpExec final : public HLUnitDisplayValueConfigSubOpExecutor
{
public:
    explicit HLDataConverterCurrentShuntValueOpExec(HLDataConverterCurrentShuntParamsWidget *page)
        : m_page(page)
    {}
    bool exec(HLConfigUnitDispValue &value, HLUnitDisplayValueConfigSubOp *subOp) override;

private:
    HLDataConverterCurrentShuntParamsWidget *m_page;
};

using HLDataConverterCurrentShuntROpExec =
    HLDataConverterCurrentShuntValueOpExec<HLDataConverterCurrentShuntConfigOpRParams>;
using HLDataConverterCurrentShuntUnomOpExec =
    HLDataConverterCurrentShuntValueOpExec<HLDataConverterCurrentShuntConfigOpUNomParams>;
using HLDataConverterCurrentShuntInomOpExec =
    HLDataConverterCurrentShuntValueOpExec<HLDataConverterCurrentShuntConfigOpINomParams>;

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
    std::unique_ptr<HLDataConverterCurrentShuntROpExec> m_rExec;
    std::unique_ptr<HLDataConverterCurrentShuntUnomOpExec> m_uExec;
    std::unique_ptr<HLDataConverterCurrentShuntInomOpExec> m_iExec;
};

template <class Op>
bool HLDataConverterCurrentShuntValueOpExec<Op>::exec(HLConfigUnitDispValue &, HLUnitDisplayValueConfigSubOp *subOp)
{
    if (!m_page->modifyAllowed()) {
        delete subOp;
        return false;
    }
    return m_page->execSubOp(new Op(subOp));
}

#endif // HLDATACONVERTERCURRENTSHUNTPARAMSWIDGET_H
