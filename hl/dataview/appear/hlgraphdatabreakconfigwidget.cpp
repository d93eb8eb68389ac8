/*
 * Edits two small parts of a graph's look: the pen of the data break line, and the load indication
 * with its visibility, delay and text style. The pen and the text style have editors of their own,
 * tied to their parents through hosts. For the other two values a control's signal calls a slot,
 * which compares the config with the control, wraps the change in an edit object and submits it.
 * updateFromConfig() carries the values the other way, from the config to the controls.
 */
#include "hl/dataview/appear/hlgraphdatabreakconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

using namespace HLGraphAppearHelpers;

namespace {
using DataBreak = HLGraphDataBreakConfigWidget;
using LoadInd = HLGraphLoadIndicationAppearConfigWidget;
} // namespace

// HLGraphDataBreakConfigWidget

HLGraphDataBreakConfigWidget::HLGraphDataBreakConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_penHost(
          this, QStringLiteral("databreak_pen_"),
          [](const QString &name) { return HLGraphDataBreakConfigWidget::tr("%1 data break indication line").arg(name); },
          [](HLConfigGraphDataBreakAppear &appear, AcqError &) { return appear.pen(); },
          focused(&DataBreak::penEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphDataBreakConfigWidget"));
    resize(240, 26);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_label = named(new QLabel(this), "label");
    auto *row = named(new QWidget(this), "widget_3");
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_pen = named(new HLPenConfigWidget(row), "pen");
    rowLayout->addWidget(m_pen);
    // Takes the spare width of the row, so that the pen editor stays at the left and is not
    // stretched across the form.
    rowLayout->addItem(new QSpacerItem(140, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(m_label, row);
    retranslateUi();
}

HLGraphDataBreakConfigWidget::~HLGraphDataBreakConfigWidget()
{
    // m_penHost is destroyed before the base destructor deletes the pen editor, so the editor has
    // to let go of it first.
    m_pen->setEditHost(nullptr);
}

void HLGraphDataBreakConfigWidget::init(HLConfigGraphDataBreakAppear *appear, bool editEnabled)
{
    // Passes true and makes no uiUpdate() call of its own, unlike the load indication's init(),
    // which passes false and calls it once the text style editor is set up.
    HLBaseConfigWidget::setConfig(appear, editEnabled, true);
    m_pen->init(appear ? appear->pen() : nullptr, editEnabled);
    m_pen->setEditHost(&m_penHost);
}

void HLGraphDataBreakConfigWidget::retranslateUi()
{
    m_label->setText(tr("Line Style"));
}

// The load indication's edits

HLGraphLoadIndicationAppearConfigSubOpSetVisible::HLGraphLoadIndicationAppearConfigSubOpSetVisible(bool oldVisible,
                                                                                                   bool newVisible)
{
    key = QStringLiteral("loadind_visible");
    // Both texts go into one arg() call, which fills the places in a single pass; with chained
    // calls a "%2" inside the name would itself be replaced. The state comes first in the
    // sentence, though it is the second argument.
    describe = [newVisible](const QString &name, const std::any &) {
        return HLGraphLoadIndicationAppearConfigWidget::tr("%2 %1 load indication display")
            .arg(name, HLConfigModificationOpsTextHelpers::enableText(newVisible));
    };
    // The new value is captured by copy, as the function runs after this constructor has returned.
    // The old value serves only to set changes.
    apply = [newVisible](HLConfigGraphLoadIndicationAppear &ind, AcqError &) { ind.setVisible(newVisible); };
    // The cast is unchecked: the widget passed in must be a load indication editor.
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<LoadInd &>(widget).visibleBox()->setFocus(Qt::OtherFocusReason);
    };
    changes = oldVisible != newVisible;
}

HLGraphLoadIndicationAppearConfigSubOpSetDisplayDelay::HLGraphLoadIndicationAppearConfigSubOpSetDisplayDelay(
    int oldDelay, int newDelay)
{
    key = QStringLiteral("loadind_delay");
    // For 200 and 500 the text ends in "from 200 to 500" and the symbol of the millisecond unit.
    describe = [oldDelay, newDelay](const QString &name, const std::any &) {
        return HLGraphLoadIndicationAppearConfigWidget::tr("Change %1 load indication display delay from %2 to %3 %4")
            .arg(name, QString::number(oldDelay), QString::number(newDelay), Acq::Units::Time::ms().symbol());
    };
    apply = [newDelay](HLConfigGraphLoadIndicationAppear &ind, AcqError &) { ind.setDisplayDelay(newDelay); };
    show = [](QWidget &widget, const HLConfigModificationOpAction &) {
        static_cast<LoadInd &>(widget).delayEdit()->setFocus(Qt::OtherFocusReason);
    };
    // False for equal values, for example 500 and 500. Such an edit can arise when
    // updateFromConfig() sets the control and its signal leads back into setIndDelay().
    changes = oldDelay != newDelay;
}

// HLGraphLoadIndicationAppearConfigWidget

HLGraphLoadIndicationAppearConfigWidget::HLGraphLoadIndicationAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleHost(
          this, QStringLiteral("loadind_textstyle_"),
          [](const QString &name) { return HLGraphLoadIndicationAppearConfigWidget::tr("%1 load indication").arg(name); },
          [](HLConfigGraphLoadIndicationAppear &ind, AcqError &) { return ind.textStyle(); },
          focused(&LoadInd::textStyleEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphLoadIndicationAppearConfigWidget"));
    resize(351, 69);
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    auto *row = named(new QWidget(this), "widget");
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setObjectName(QStringLiteral("horizontalLayout"));
    rowLayout->setContentsMargins(0, 0, 0, 0);
    m_visibleLabel = named(new QLabel(row), "label");
    m_visible = named(new QCheckBox(row), "visible");
    m_delayLabel = named(new QLabel(row), "label_3");
    m_delay = named(new HLUnitValueEdit(row), "delay");
    // Typing 250 then counts as one change, not as 2, 25 and 250 in turn.
    m_delay->setKeyboardTracking(false);
    // The config holds the delay as an int, so without decimals the cast in setIndDelay() drops
    // nothing.
    m_delay->setDecimals(0);
    m_delay->setRange(0, 9999);
    m_delay->setUnit(Acq::Units::Time::ms());
    rowLayout->addWidget(m_visibleLabel);
    rowLayout->addWidget(m_visible);
    rowLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rowLayout->addWidget(m_delayLabel);
    rowLayout->addWidget(m_delay);
    form->setWidget(0, QFormLayout::SpanningRole, row);
    m_styleLabel = named(new QLabel(this), "label_2");
    m_textStyle = named(new HLTextStyleConfigWidget(this), "textStyle");
    form->addRow(m_styleLabel, m_textStyle);
    // Connected after the range and decimals are set, so that this setup can't reach the slots.
    // They take no argument and read the control themselves.
    connect(m_visible, &QCheckBox::stateChanged, this, &LoadInd::setIndVisible);
    connect(m_delay, &HLDoubleSpinBox::currentNumberChanged, this, &LoadInd::setIndDelay);
    retranslateUi();
}

HLGraphLoadIndicationAppearConfigWidget::~HLGraphLoadIndicationAppearConfigWidget()
{
    m_textStyle->setEditHost(nullptr);
}

void HLGraphLoadIndicationAppearConfigWidget::init(HLConfigGraphLoadIndicationAppear *appear, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(appear, editEnabled, false);
    m_textStyle->init(appear ? appear->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_styleHost);
    uiUpdate();
}

void HLGraphLoadIndicationAppearConfigWidget::updateFromConfig()
{
    // Without a config the controls keep what they last showed. The text style is left out, as its
    // editor gets its own config in init().
    if (HLConfigGraphLoadIndicationAppear *ind = indicationConfig()) {
        m_visible->setChecked(ind->isVisible());
        m_delay->setValue(ind->displayDelay());
    }
}

void HLGraphLoadIndicationAppearConfigWidget::editEnabledChanged(bool enabled)
{
    m_visible->setEnabled(enabled);
    // Read-only rather than disabled, so the number can still be selected and copied.
    m_delay->setReadOnly(!enabled);
}

void HLGraphLoadIndicationAppearConfigWidget::retranslateUi()
{
    m_visibleLabel->setText(tr("Visible"));
    m_delayLabel->setText(tr("Display delay"));
    m_styleLabel->setText(tr("Text Style"));
    // The box has no text of its own, since the label in front of it names it.
    m_visible->setText(QString());
}

void HLGraphLoadIndicationAppearConfigWidget::setIndVisible()
{
    if (!modifyAllowed())
        return;
    // The config still holds the old state here and the box already the new one, which gives the
    // edit both values. indicationConfig() is used without a null test, so this must stay behind
    // the modifyAllowed() check.
    submitEdit(HLGraphLoadIndicationAppearConfigSubOpSetVisible(indicationConfig()->isVisible(), m_visible->isChecked()));
    uiUpdate();
}

void HLGraphLoadIndicationAppearConfigWidget::setIndDelay()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphLoadIndicationAppearConfigSubOpSetDisplayDelay(indicationConfig()->displayDelay(),
                                                                     static_cast<int>(m_delay->value())));
    // Runs after each submitted edit, whatever became of it, as the result of submitEdit() is not
    // looked at.
    uiUpdate();
}
