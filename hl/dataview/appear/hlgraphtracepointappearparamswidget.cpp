/*
 * Edits the style, line pen and size of one trace point. A change in the style or size control
 * runs a slot that takes the old value from the configuration and the new one from the control and
 * submits both as an edit object; the pen editor's edits go through m_penHost instead. init has to
 * run first, since it binds the point and connects the slots.
 */
#include "hl/dataview/appear/hlgraphtracepointappearparamswidget.h"

#include "hl/dataview/values/hlgraphappearboxes.h"
#include "hl/widgets/edits/hldoublespinbox.h"

#include <QFormLayout>
#include <QLabel>

namespace {
using Params = HLGraphTracePointAppearParamsWidget;

// Looks the control up when the function runs, not when it is built. The cast is unchecked, so
// widget must be the params widget itself.
template <class Control> HLGraphTracePointAppearParamsSubOp::Show focusOn(Control *(Params::*control)() const)
{
    return [control](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<Params &>(widget).*control)()->setFocus(Qt::OtherFocusReason);
    };
}
} // namespace

HLGraphTracePointAppearParamsSubOpSetStyle::HLGraphTracePointAppearParamsSubOpSetStyle(
    const HLConfigGraphTracePointStyle &oldStyle, const HLConfigGraphTracePointStyle &newStyle)
{
    key = QStringLiteral("style");
    // Both styles are kept by address, not copied, so they must outlive the edit. They are
    // compared by address too: two objects with equal content still count as a change.
    describe = [from = &oldStyle, to = &newStyle](const QString &name, const std::any &) {
        return HLGraphTracePointAppearParamsWidget::tr("%1 style change from '%2' to '%3'").arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newStyle](HLConfigGraphTracePointAppear &point, AcqError &) { point.setStyle(*to); };
    show = focusOn(&Params::styleBox);
    changes = &oldStyle != &newStyle;
}

HLGraphTracePointAppearParamsSubOpSetSize::HLGraphTracePointAppearParamsSubOpSetSize(double oldSize, double newSize)
{
    key = QStringLiteral("size");
    describe = [oldSize, newSize](const QString &name, const std::any &) {
        // The 'g' format drops trailing zeros: 1.0 to 2.5 reads "from 1 to 2.5".
        return HLGraphTracePointAppearParamsWidget::tr("%1 size change from %2 to %3")
            .arg(name, QString::number(oldSize, 'g'), QString::number(newSize, 'g'));
    };
    apply = [newSize](HLConfigGraphTracePointAppear &point, AcqError &) { point.setSize(newSize); };
    show = focusOn(&Params::sizeBox);
    changes = !hlConfigAppearSameDouble(oldSize, newSize);
}

HLGraphTracePointAppearParamsWidget::HLGraphTracePointAppearParamsWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_penHost(
          this, QStringLiteral("pen_"), [](const QString &name) { return name; },
          [](HLConfigGraphTracePointAppear &point, AcqError &) { return point.pen(); },
          [](QWidget &w) -> QWidget * {
              HLPenConfigWidget *pen = static_cast<Params &>(w).penEditor();
              pen->setFocus(Qt::OtherFocusReason);
              return pen;
          })
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphTracePointAppearParamsWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_style = new HLGraphTracePointStyleBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    m_pen = new HLPenConfigWidget(this);
    m_pen->setObjectName(QStringLiteral("pen"));
    m_size = new HLDoubleSpinBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setDecimals(2);
    m_size->setRange(0, 25);
    m_size->setSingleStep(1);
    m_size->setValue(1);
    // Otherwise typing 12 would report 1 first and could submit an edit for it.
    m_size->setKeyboardTracking(false);
    // One index joins names, controls and, through m_labels, the texts in retranslateUi: 0 style,
    // 1 pen, 2 size.
    const char *names[] = {"label", "label_2", "label_3"};
    QWidget *controls[] = {m_style, m_pen, m_size};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(names[i]));
        form->addRow(label, controls[i]);
        m_labels << label;
    }
    retranslateUi();
}

HLGraphTracePointAppearParamsWidget::~HLGraphTracePointAppearParamsWidget()
{
    // m_penHost is a member and is destroyed before the QWidget base deletes the child editors, so
    // the pen editor must let go of it here.
    m_pen->setEditHost(nullptr);
}

void HLGraphTracePointAppearParamsWidget::init(HLConfigGraphTracePointAppear *point, bool editEnabled)
{
    // Dropping the old connections first keeps the refresh below from reaching the slots like a
    // user's change, and keeps a second init from connecting them twice.
    for (const QMetaObject::Connection &c : qAsConst(m_connections))
        disconnect(c);
    m_connections.clear();
    HLBaseConfigWidget::setConfig(point, editEnabled, false);
    editEnabledChanged(editEnabled);
    m_pen->init(point ? point->pen() : nullptr, editEnabled);
    m_pen->setEditHost(&m_penHost);
    uiUpdate();
    // Connected last, once the controls show the point's values; with editing disabled the list
    // stays empty.
    if (editEnabled)
        m_connections << connect(m_style, &HLComboBox::currentItemChanged, this, &Params::setStyle)
                      << connect(m_size, &HLDoubleSpinBox::currentNumberChanged, this, &Params::setPointSize);
}

void HLGraphTracePointAppearParamsWidget::updateFromConfig()
{
    if (HLConfigGraphTracePointAppear *point = pointConfig()) {
        m_style->setCurrentStyle(&point->style());
        m_size->setValue(point->size());
    }
}

void HLGraphTracePointAppearParamsWidget::editEnabledChanged(bool editable)
{
    m_style->setEnabled(editable);
    m_size->setReadOnly(!editable);
}

void HLGraphTracePointAppearParamsWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Style"));
    m_labels.at(1)->setText(tr("Line"));
    m_labels.at(2)->setText(tr("Size"));
}

void HLGraphTracePointAppearParamsWidget::setStyle()
{
    // The combo box may have no current style. modifyAllowed() must also rule out a missing point,
    // because pointConfig() is dereferenced next without a check.
    if (!modifyAllowed() || !m_style->currentStyle())
        return;
    submitEdit(HLGraphTracePointAppearParamsSubOpSetStyle(pointConfig()->style(), *m_style->currentStyle()));
    uiUpdate();
}

void HLGraphTracePointAppearParamsWidget::setPointSize()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphTracePointAppearParamsSubOpSetSize(pointConfig()->size(), m_size->value()));
}
