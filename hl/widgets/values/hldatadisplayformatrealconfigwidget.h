#ifndef HLDATADISPLAYFORMATREALCONFIGWIDGET_H
#define HLDATADISPLAYFORMATREALCONFIGWIDGET_H

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlconfigmodificationsubop.h"

#include <QCoreApplication>

class HLDecimalPointSymbolBox;
class HLRealValueFormatTypeBox;
class HLSpinBox;
class QCheckBox;
class QFormLayout;
class QLabel;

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

    QFormLayout *layout;
    QLabel *fmtTypeLbl;
    HLRealValueFormatTypeBox *fmtType;
    QLabel *precisionLbl;
    HLSpinBox *precision;
    QLabel *decPointSymLbl;
    HLDecimalPointSymbolBox *decPointSym;
};

// Which control of a format editor a finish updater focuses.
enum class HLDataDisplayFormatField { FmtType, Precision, DecPointSym, UnitDispEn };

// Gives keyboard focus to one control of a format editor after an undo or a redo.
template <class Base, class Widget, HLDataDisplayFormatField field> class HLDataDisplayFormatFocusUpdater final
    : public Base
{
public:
    void update(Widget &widget, const typename Base::SubOpType &, const HLConfigModificationOpAction &) const override
    {
        if (QWidget *control = widget.fieldControl(field))
            control->setFocus(Qt::OtherFocusReason);
    }
};

// The value sub-operations of the format editors; SubOp is the editor's sub-operation base, Widget its editor.
template <class SubOp, class Widget, HLDataDisplayFormatField field> class HLDataDisplayFormatFieldSubOp
    : public SubOp
{
public:
    const typename SubOp::WgtUpdaterType &wgtUpdater() const override
    {
        static const HLDataDisplayFormatFocusUpdater<typename SubOp::WgtUpdaterType, Widget, field> updater;
        return updater;
    }
};

template <class SubOp, class Widget>
class HLDataDisplayFormatSubOpSetFmtType
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::FmtType>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetFmtType(const HLConfigDataDisplayFormatReal &config,
                                       const HLConfigRealValueFormatType &newType)
        : m_old(&config.fmtType())
        , m_new(&newType)
    {}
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

template <class SubOp, class Widget>
class HLDataDisplayFormatSubOpSetPrecision
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::Precision>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetPrecision(const HLConfigDataDisplayFormatReal &config, int newPrecision)
        : m_old(config.precision())
        , m_new(newPrecision)
    {}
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

template <class SubOp, class Widget>
class HLDataDisplayFormatSubOpSetDecPointSym
    : public HLDataDisplayFormatFieldSubOp<SubOp, Widget, HLDataDisplayFormatField::DecPointSym>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetDecPointSym(const HLConfigDataDisplayFormatReal &config,
                                           const HLConfigDecimalPointSymbol &newSym)
        : m_old(&config.decPointSym())
        , m_new(&newSym)
    {}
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

class HLDataDisplayFormatRealConfigWidget;
class HLDataDisplayFormatRealConfigSubOp;

using HLDataDisplayFormatRealConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>;

class HLDataDisplayFormatRealConfigSubOp
    : public HLConfigModificationSubOp<HLConfigDataDisplayFormatReal,
                                       HLDataDisplayFormatRealConfigWidgetOpFinishUpdater,
                                       HLDataDisplayFormatRealConfigSubOp>
{};

using HLDataDisplayFormatRealConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLDataDisplayFormatRealConfigSubOp, HLConfigDataDisplayFormatReal>;
using HLDataDisplayFormatRealConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLDataDisplayFormatRealConfigSubOp, HLConfigDataDisplayFormatReal>;

using HLDataDisplayFormatRealConfigWidgetOpFinishUpdaterFmtType =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealConfigWidget, HLDataDisplayFormatField::FmtType>;
using HLDataDisplayFormatRealConfigWidgetOpFinishUpdaterPrec =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealConfigWidget, HLDataDisplayFormatField::Precision>;
using HLDataDisplayFormatRealConfigWidgetOpFinishUpdaterDecPtSym =
    HLDataDisplayFormatFocusUpdater<HLDataDisplayFormatRealConfigWidgetOpFinishUpdater,
                                    HLDataDisplayFormatRealConfigWidget, HLDataDisplayFormatField::DecPointSym>;

class HLDataDisplayFormatRealConfigSubOpSetFmtType final
    : public HLDataDisplayFormatSubOpSetFmtType<HLDataDisplayFormatRealConfigSubOp, HLDataDisplayFormatRealConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetFmtType::HLDataDisplayFormatSubOpSetFmtType;
    QString mergeKey() const override { return QStringLiteral("fmt_real_fmttype"); }
};

class HLDataDisplayFormatRealConfigSubOpSetPrecision final
    : public HLDataDisplayFormatSubOpSetPrecision<HLDataDisplayFormatRealConfigSubOp,
                                                  HLDataDisplayFormatRealConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetPrecision::HLDataDisplayFormatSubOpSetPrecision;
    QString mergeKey() const override { return QStringLiteral("fmt_real_prec"); }
};

class HLDataDisplayFormatRealConfigSubOpSetDecPointSym final
    : public HLDataDisplayFormatSubOpSetDecPointSym<HLDataDisplayFormatRealConfigSubOp,
                                                    HLDataDisplayFormatRealConfigWidget>
{
public:
    using HLDataDisplayFormatSubOpSetDecPointSym::HLDataDisplayFormatSubOpSetDecPointSym;
    QString mergeKey() const override { return QStringLiteral("fmt_real_decpt_sym"); }
};

// Edits how a real number is shown: format type, decimals and, when the format uses one, the decimal point.
class HLDataDisplayFormatRealConfigWidget
    : public HLBaseConfigWidget,
      public HLConfigSubOpWidget<HLDataDisplayFormatRealConfigSubOp, HLConfigDataDisplayFormatReal>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once; the decimal point row shows only when the format uses a decimal point.
    void setConfig(HLConfigDataDisplayFormatReal *format, bool editEnabled);
    HLConfigDataDisplayFormatReal *formatConfig() const
    {
        return static_cast<HLConfigDataDisplayFormatReal *>(config());
    }
    const HLDataDisplayFormatRealForm &form() const { return m_form; }
    QWidget *fieldControl(HLDataDisplayFormatField field) const;

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    void setFormatType();
    void setPrecision();
    void setDecimalPointSym();

protected:
    HLConfigDataDisplayFormatReal *subOpConfig() const override { return formatConfig(); }

private:
    HLDataDisplayFormatRealForm m_form;
};

#endif // HLDATADISPLAYFORMATREALCONFIGWIDGET_H
