#ifndef HLDATADISPLAYFORMATREALCONFIGWIDGET_H
#define HLDATADISPLAYFORMATREALCONFIGWIDGET_H

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QCoreApplication>

class QCheckBox;
class QFormLayout;
class QLabel;

// Which control of a format editor a finish updater focuses.
enum class HLDataDisplayFormatField { FmtType, Precision, DecPointSym, UnitDispEn };

// The rows both real-number format editors show: format type, decimals and decimal point.
class HLDataDisplayFormatRealForm
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    // Builds the rows into a form layout of widget.
    explicit HLDataDisplayFormatRealForm(QWidget *widget);

    void show(const HLConfigDataDisplayFormatReal &format, bool withDecPoint);
    void setEditEnabled(bool enabled);
    void setDecPointVisible(bool visible);
    void retranslateUi();
    // The control of a field of these rows, or null.
    QWidget *control(HLDataDisplayFormatField field) const;

    QFormLayout *layout;
    QLabel *fmtTypeLbl;
    HLRealValueFormatTypeBox *fmtType;
    QLabel *precisionLbl;
    HLSpinBox *precision;
    QLabel *decPointSymLbl;
    HLDecimalPointSymbolBox *decPointSym;
};

// Gives keyboard focus to one control of a format editor after an undo or a redo.
template <class Base, class Widget, HLDataDisplayFormatField field>
class HLDataDisplayFormatFocusUpdater final : public Base
{
public:
    void update(Widget &widget, const typename Base::SubOpType &, const HLConfigModificationOpAction &) const override
    {
        if (QWidget *control = widget.fieldControl(field))
            control->setFocus(Qt::OtherFocusReason);
    }
};

// The value sub-operations of the format editors. SubOp is the editor's sub-operation base, which gives the
// editor's merge key prefix (keyPrefix()); Widget is the editor.
template <class SubOp, class Widget, HLDataDisplayFormatField field> class HLDataDisplayFormatFieldSubOp : public SubOp
{
public:
    const typename SubOp::WgtUpdaterType &wgtUpdater() const override
    {
        static const HLDataDisplayFormatFocusUpdater<typename SubOp::WgtUpdaterType, Widget, field> updater;
        return updater;
    }
};

template <typename SubOp, typename Widget>
class HLDataDisplayFormatSubOpSetFmtType final
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::FmtType>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetFmtType(const HLConfigDataDisplayFormatReal &config,
                                       const HLConfigRealValueFormatType &newType)
        : m_old(&config.fmtType())
        , m_new(&newType)
    {}
    QString mergeKey() const override { return SubOp::keyPrefix() + QStringLiteral("fmttype"); }
    QString description(const QString &parentName) const override
    {
        return tr("Change %1 type from '%2' to '%3'").arg(parentName, m_old->displayName(), m_new->displayName());
    }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(typename SubOp::ConfigType &config, AcqError &) override { config.setFmtType(*m_new); }
    void undo(typename SubOp::ConfigType &config, AcqError &) override { config.setFmtType(*m_old); }

private:
    const HLConfigRealValueFormatType *m_old;
    const HLConfigRealValueFormatType *m_new;
};

template <typename SubOp, typename Widget>
class HLDataDisplayFormatSubOpSetPrecision final
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::Precision>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetPrecision(const HLConfigDataDisplayFormatReal &config, int newPrecision)
        : m_old(config.precision())
        , m_new(newPrecision)
    {}
    QString mergeKey() const override { return SubOp::keyPrefix() + QStringLiteral("prec"); }
    QString description(const QString &parentName) const override
    {
        return tr("Change %1 decimals count from %2 to %3").arg(parentName).arg(m_old).arg(m_new);
    }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(typename SubOp::ConfigType &config, AcqError &) override { config.setPrecision(m_new); }
    void undo(typename SubOp::ConfigType &config, AcqError &) override { config.setPrecision(m_old); }

private:
    int m_old;
    int m_new;
};

template <typename SubOp, typename Widget>
class HLDataDisplayFormatSubOpSetDecPointSym final
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::DecPointSym>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetDecPointSym(const HLConfigDataDisplayFormatReal &config,
                                           const HLConfigDecimalPointSymbol &newSym)
        : m_old(&config.decPointSym())
        , m_new(&newSym)
    {}
    QString mergeKey() const override { return SubOp::keyPrefix() + QStringLiteral("decpt_sym"); }
    QString description(const QString &parentName) const override
    {
        return tr("Change %1 decimal point symbol from '%2' to '%3'")
            .arg(parentName, m_old->displayName(), m_new->displayName());
    }
    bool hasEffect() const override { return m_old != m_new; }
    void exec(typename SubOp::ConfigType &config, AcqError &) override { config.setDecPointSym(*m_new); }
    void undo(typename SubOp::ConfigType &config, AcqError &) override { config.setDecPointSym(*m_old); }

private:
    const HLConfigDecimalPointSymbol *m_old;
    const HLConfigDecimalPointSymbol *m_new;
};

// What both real-number format editors share: the rows and their edit path. The derived editor connects the
// controls to its slots, which call the edit functions.
template <class Config, class SubOp, class Widget>
class HLDataDisplayFormatRealEditorBase : public HLBaseConfigWidget, public HLConfigSubOpWidget<SubOp, Config>
{
public:
    Config *formatConfig() const { return static_cast<Config *>(config()); }
    const HLDataDisplayFormatRealForm &form() const { return m_form; }

protected:
    explicit HLDataDisplayFormatRealEditorBase(QWidget *parent)
        : HLBaseConfigWidget(parent, true)
        , m_form(this)
    {}

    Config *subOpConfig() const override { return formatConfig(); }

    // Each builds the sub-operation of its row from the configuration and the control, unless modifyAllowed is
    // false.
    void editFmtType()
    {
        const HLConfigRealValueFormatType *type = m_form.fmtType->value();
        if (modifyAllowed() && type)
            this->execSubOp(new HLDataDisplayFormatSubOpSetFmtType<SubOp, Widget>(*formatConfig(), *type));
    }
    void editPrecision()
    {
        if (modifyAllowed())
            this->execSubOp(
                new HLDataDisplayFormatSubOpSetPrecision<SubOp, Widget>(*formatConfig(), m_form.precision->value()));
    }
    void editDecPointSym()
    {
        const HLConfigDecimalPointSymbol *sym = m_form.decPointSym->value();
        if (modifyAllowed() && sym)
            this->execSubOp(new HLDataDisplayFormatSubOpSetDecPointSym<SubOp, Widget>(*formatConfig(), *sym));
    }

    HLDataDisplayFormatRealForm m_form;
};

class HLDataDisplayFormatRealConfigWidget;
class HLDataDisplayFormatRealConfigSubOp;

using HLDataDisplayFormatRealConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>;

class HLDataDisplayFormatRealConfigSubOp
    : public HLConfigModificationSubOp<HLConfigDataDisplayFormatReal,
                                       HLDataDisplayFormatRealConfigWidgetOpFinishUpdater,
                                       HLDataDisplayFormatRealConfigSubOp>
{
public:
    static QString keyPrefix() { return QStringLiteral("fmt_real_"); }
};

using HLDataDisplayFormatRealConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataDisplayFormatRealConfigSubOp, HLConfigDataDisplayFormatReal>;
using HLDataDisplayFormatRealConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataDisplayFormatRealConfigSubOp, HLConfigDataDisplayFormatReal>;

using HLDataDisplayFormatRealConfigSubOpSetFmtType =
    HLDataDisplayFormatSubOpSetFmtType<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>;
using HLDataDisplayFormatRealConfigSubOpSetPrecision =
    HLDataDisplayFormatSubOpSetPrecision<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>;
using HLDataDisplayFormatRealConfigSubOpSetDecPointSym =
    HLDataDisplayFormatSubOpSetDecPointSym<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>;

// Edits how a real number is shown: format type, decimals and, when the format uses one, the decimal point.
class HLDataDisplayFormatRealConfigWidget
    : public HLDataDisplayFormatRealEditorBase<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigSubOp,
                                               HLDataDisplayFormatRealConfigWidget>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once; the decimal point row shows only when the format uses a decimal point.
    void setConfig(HLConfigDataDisplayFormatReal *format, bool editEnabled);
    QWidget *fieldControl(HLDataDisplayFormatField field) const { return m_form.control(field); }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormatType() { editFmtType(); }
    void setPrecision() { editPrecision(); }
    // Nothing while the format has no decimal point.
    void setDecimalPointSym();
};

#endif // HLDATADISPLAYFORMATREALCONFIGWIDGET_H
