#ifndef HLDATADISPLAYFORMATREALCONFIGWIDGET_H
#define HLDATADISPLAYFORMATREALCONFIGWIDGET_H

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlenumvaluebox.h"

#include <QCoreApplication>

#include <functional>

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

// The edits of one field of a format editor (Widget, giving the merge key prefix keyPrefix()) on its Config: the key,
// the text with the host's name of the format, the setter call; after undo and redo the field's control takes the
// focus.
template <class Config, class Widget> struct HLDataDisplayFormatFieldSubOp : HLEmbeddedEdit<Config>
{
    HLDataDisplayFormatFieldSubOp(const char *key, HLDataDisplayFormatField field, bool changed,
                                  std::function<QString(const QString &name)> text,
                                  std::function<void(Config &config)> set)
    {
        this->key = Widget::keyPrefix() + QLatin1String(key);
        this->describe = [text = std::move(text)](const QString &name, const std::any &) { return text(name); };
        this->apply = [set = std::move(set)](Config &config, AcqError &) { set(config); };
        this->show = [field](QWidget &editor, const HLConfigModificationOpAction &) {
            if (QWidget *control = static_cast<Widget &>(editor).fieldControl(field))
                control->setFocus(Qt::OtherFocusReason);
        };
        this->changes = changed;
    }
};

template <class Config, class Widget>
struct HLDataDisplayFormatSubOpSetFmtType : HLDataDisplayFormatFieldSubOp<Config, Widget>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetFmtType(const HLConfigDataDisplayFormatReal &config,
                                       const HLConfigRealValueFormatType &newType)
        : HLDataDisplayFormatFieldSubOp<Config, Widget>(
              "fmttype", HLDataDisplayFormatField::FmtType, &config.fmtType() != &newType,
              [from = &config.fmtType(), to = &newType](const QString &name) {
                  return tr("Change %1 type from '%2' to '%3'").arg(name, from->displayName(), to->displayName());
              },
              [to = &newType](Config &format) { format.setFmtType(*to); })
    {}
};

template <class Config, class Widget>
struct HLDataDisplayFormatSubOpSetPrecision : HLDataDisplayFormatFieldSubOp<Config, Widget>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetPrecision(const HLConfigDataDisplayFormatReal &config, int newPrecision)
        : HLDataDisplayFormatFieldSubOp<Config, Widget>(
              "prec", HLDataDisplayFormatField::Precision, config.precision() != newPrecision,
              [from = config.precision(), newPrecision](const QString &name) {
                  return tr("Change %1 decimals count from %2 to %3").arg(name).arg(from).arg(newPrecision);
              },
              [newPrecision](Config &format) { format.setPrecision(newPrecision); })
    {}
};

template <class Config, class Widget>
struct HLDataDisplayFormatSubOpSetDecPointSym : HLDataDisplayFormatFieldSubOp<Config, Widget>
{
    Q_DECLARE_TR_FUNCTIONS(HLDataDisplayFormatRealConfigWidget)
public:
    HLDataDisplayFormatSubOpSetDecPointSym(const HLConfigDataDisplayFormatReal &config,
                                           const HLConfigDecimalPointSymbol &newSym)
        : HLDataDisplayFormatFieldSubOp<Config, Widget>(
              "decpt_sym", HLDataDisplayFormatField::DecPointSym, &config.decPointSym() != &newSym,
              [from = &config.decPointSym(), to = &newSym](const QString &name) {
                  return tr("Change %1 decimal point symbol from '%2' to '%3'")
                      .arg(name, from->displayName(), to->displayName());
              },
              [to = &newSym](Config &format) { format.setDecPointSym(*to); })
    {}
};

// What both real-number format editors share: the rows and their edit path. The derived editor connects the
// controls to its slots, which call the edit functions.
template <class Config, class Widget>
class HLDataDisplayFormatRealEditorBase : public HLBaseConfigWidget, public HLEmbeddedEditor<Config>
{
public:
    Config *formatConfig() const { return static_cast<Config *>(config()); }
    const HLDataDisplayFormatRealForm &form() const { return m_form; }

protected:
    explicit HLDataDisplayFormatRealEditorBase(QWidget *parent)
        : HLBaseConfigWidget(parent, true)
        , m_form(this)
    {}

    Config *editedValue() const override { return formatConfig(); }

    // Each hands the edit of its row made from the configuration and the control, unless modifyAllowed is false.
    void editFmtType()
    {
        const HLConfigRealValueFormatType *type = m_form.fmtType->value();
        if (modifyAllowed() && type)
            this->submitEdit(HLDataDisplayFormatSubOpSetFmtType<Config, Widget>(*formatConfig(), *type));
    }
    void editPrecision()
    {
        if (modifyAllowed())
            this->submitEdit(
                HLDataDisplayFormatSubOpSetPrecision<Config, Widget>(*formatConfig(), m_form.precision->value()));
    }
    void editDecPointSym()
    {
        const HLConfigDecimalPointSymbol *sym = m_form.decPointSym->value();
        if (modifyAllowed() && sym)
            this->submitEdit(HLDataDisplayFormatSubOpSetDecPointSym<Config, Widget>(*formatConfig(), *sym));
    }

    HLDataDisplayFormatRealForm m_form;
};

class HLDataDisplayFormatRealConfigWidget;

// The real-number format editor's edits, handed to its host.
using HLDataDisplayFormatRealConfigSubOp = HLEmbeddedEdit<HLConfigDataDisplayFormatReal>;
using HLDataDisplayFormatRealConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigDataDisplayFormatReal>;
using HLDataDisplayFormatRealConfigWidgetOpFinishUpdater = HLDataDisplayFormatRealConfigSubOp::Show;

using HLDataDisplayFormatRealConfigSubOpSetFmtType =
    HLDataDisplayFormatSubOpSetFmtType<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigWidget>;
using HLDataDisplayFormatRealConfigSubOpSetPrecision =
    HLDataDisplayFormatSubOpSetPrecision<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigWidget>;
using HLDataDisplayFormatRealConfigSubOpSetDecPointSym =
    HLDataDisplayFormatSubOpSetDecPointSym<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigWidget>;

// Edits how a real number is shown: format type, decimals and, when the format uses one, the decimal point.
class HLDataDisplayFormatRealConfigWidget
    : public HLDataDisplayFormatRealEditorBase<HLConfigDataDisplayFormatReal, HLDataDisplayFormatRealConfigWidget>
{
    Q_OBJECT
public:
    explicit HLDataDisplayFormatRealConfigWidget(QWidget *parent = nullptr);

    // Refreshes at once; the decimal point row shows only when the format uses a decimal point.
    void setConfig(HLConfigDataDisplayFormatReal *format, bool editEnabled);
    QWidget *fieldControl(HLDataDisplayFormatField field) const { return m_form.control(field); }
    // Its edits' key prefix.
    static QString keyPrefix() { return QStringLiteral("fmt_real_"); }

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
