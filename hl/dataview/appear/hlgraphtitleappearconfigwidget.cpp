/*
 * Implements two small editors, for a graph's title and for its legend, along with the edits their
 * check boxes produce. A toggled box runs a slot that compares the configuration's value with the
 * box, packs both into an edit and submits it, then refreshes the boxes from the configuration.
 * The text style is left to a child editor, whose changes pass through a host held as a member.
 * Both editors build their common rows with one helper, and the legend adds a third row that
 * depends on the graph's capabilities.
 */
#include "hl/dataview/appear/hlgraphtitleappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

using namespace HLGraphAppearHelpers;

namespace {
using Title = HLGraphTitleAppearConfigWidget;
using Legend = HLGraphLegendAppearConfigWidget;

QString enable(bool on)
{
    return HLConfigModificationOpsTextHelpers::enableText(on);
}

// Shows an edit by focusing the box it changed.
template <class Value, class Editor>
typename HLEmbeddedEdit<Value>::Show focusBox(QCheckBox *(Editor::*box)() const)
{
    // The lambda keeps the getter, not the box, and finds the box in whatever widget it is given
    // later. That widget must really be an Editor, since static_cast checks nothing at run time.
    return [box](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<Editor &>(widget).*box)()->setFocus(Qt::OtherFocusReason);
    };
}

// The form of both editors: "Visible" and "Text Style".
QFormLayout *makeForm(QWidget *w, QLabel *&visibleLabel, QCheckBox *&visible, QLabel *&styleLabel,
                      HLTextStyleConfigWidget *&textStyle)
{
    // The pointer parameters are references to the caller's members, which are set here. The
    // widgets become children of w, and the form is returned so that a caller can append rows.
    auto *form = new QFormLayout(w);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    visibleLabel = named(new QLabel(w), "label");
    visible = named(new QCheckBox(w), "visible");
    styleLabel = named(new QLabel(w), "label_2");
    textStyle = named(new HLTextStyleConfigWidget(w), "textStyle");
    form->addRow(visibleLabel, visible);
    form->addRow(styleLabel, textStyle);
    return form;
}
} // namespace

// The old value serves just to decide whether anything changes. The lambdas capture the new value
// by copy, because they may run after this constructor has returned.
HLGraphTitleAppearConfigSubOpSetVisible::HLGraphTitleAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible)
{
    key = QStringLiteral("title_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside name stays as it
        // is. The enable text lands in front: the word for on or off, then the name, then "title
        // display".
        return HLGraphTitleAppearConfigWidget::tr("%2 %1 title display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphTitleAppear &title, AcqError &) { title.setVisible(newVisible); };
    show = focusBox<HLConfigGraphTitleAppear>(&Title::visibleBox);
    changes = oldVisible != newVisible;
}

HLGraphLegendAppearConfigSubOpSetVisible::HLGraphLegendAppearConfigSubOpSetVisible(bool oldVisible, bool newVisible)
{
    key = QStringLiteral("legend_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        return HLGraphLegendAppearConfigWidget::tr("%2 %1 legend display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphLegendAppear &legend, AcqError &) { legend.setVisible(newVisible); };
    show = focusBox<HLConfigGraphLegendAppear>(&Legend::visibleBox);
    changes = oldVisible != newVisible;
}

// Built like the two visibility edits, but with its own key and its own box to focus, so the
// legend's two switches stay separate changes.
HLGraphLegendAppearConfigSubOpSetShowValues::HLGraphLegendAppearConfigSubOpSetShowValues(bool oldShow, bool newShow)
{
    key = QStringLiteral("legend_showvals");
    describe = [newShow](const QString &name, const std::any &) {
        return HLGraphLegendAppearConfigWidget::tr("%2 %1 graph values display on legend").arg(name, enable(newShow));
    };
    apply = [newShow](HLConfigGraphLegendAppear &legend, AcqError &) { legend.setShowValues(newShow); };
    show = focusBox<HLConfigGraphLegendAppear>(&Legend::showValuesBox);
    changes = oldShow != newShow;
}

// HLGraphTitleAppearConfigWidget

HLGraphTitleAppearConfigWidget::HLGraphTitleAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleHost(
          this, QStringLiteral("title_textstyle_"), [](const QString &name) { return HLGraphTitleAppearConfigWidget::tr("%1 title").arg(name); },
          [](HLConfigGraphTitleAppear &title, AcqError &) { return title.textStyle(); },
          focused(&Title::textStyleEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphTitleAppearConfigWidget"));
    resize(250, 62);
    makeForm(this, m_visibleLabel, m_visible, m_styleLabel, m_textStyle);
    // stateChanged also fires when updateFromConfig() sets the box. The slot then finds the same
    // value in the box and in the configuration, so the edit it would build is marked as changing
    // nothing.
    connect(m_visible, &QCheckBox::stateChanged, this, &Title::setTitleVisible);
    retranslateUi();
}

// m_styleHost is destroyed before the child editors are, so the text style editor must let go of
// it first.
HLGraphTitleAppearConfigWidget::~HLGraphTitleAppearConfigWidget()
{
    m_textStyle->setEditHost(nullptr);
}

// The text style editor gets its part, or null without a title, and its host before the boxes are
// refreshed.
void HLGraphTitleAppearConfigWidget::init(HLConfigGraphTitleAppear *appear, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(appear, editEnabled, false);
    m_textStyle->init(appear ? appear->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_styleHost);
    uiUpdate();
}

// Without a configuration the box keeps its last state.
void HLGraphTitleAppearConfigWidget::updateFromConfig()
{
    if (HLConfigGraphTitleAppear *title = titleConfig())
        m_visible->setChecked(title->isVisible());
}

void HLGraphTitleAppearConfigWidget::editEnabledChanged(bool enabled)
{
    m_visible->setEnabled(enabled);
}

void HLGraphTitleAppearConfigWidget::retranslateUi()
{
    m_visibleLabel->setText(tr("Visible"));
    m_styleLabel->setText(tr("Text Style"));
    m_visible->setText(QString());
}

void HLGraphTitleAppearConfigWidget::setTitleVisible()
{
    // This check must come first: titleConfig() is dereferenced below without a null test.
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphTitleAppearConfigSubOpSetVisible(titleConfig()->isVisible(), m_visible->isChecked()));
    // A change the host dropped or refused leaves the box as the configuration is.
    uiUpdate();
}

// HLGraphLegendAppearConfigWidget

HLGraphLegendAppearConfigWidget::HLGraphLegendAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_styleHost(
          this, QStringLiteral("legend_textstyle_"), [](const QString &name) { return HLGraphLegendAppearConfigWidget::tr("%1 legend").arg(name); },
          [](HLConfigGraphLegendAppear &legend, AcqError &) { return legend.textStyle(); },
          focused(&Legend::textStyleEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphLegendAppearConfigWidget"));
    resize(400, 102);
    // The shared helper fills rows 0 and 1, and the legend's own switch follows as row 2.
    QFormLayout *form = makeForm(this, m_visibleLabel, m_visible, m_styleLabel, m_textStyle);
    m_showValuesLabel = named(new QLabel(this), "showValuesLbl");
    m_showValues = named(new QCheckBox(this), "showValues");
    form->addRow(m_showValuesLabel, m_showValues);
    connect(m_visible, &QCheckBox::stateChanged, this, &Legend::setLegendVisible);
    connect(m_showValues, &QCheckBox::stateChanged, this, &Legend::setShowValues);
    retranslateUi();
}

HLGraphLegendAppearConfigWidget::~HLGraphLegendAppearConfigWidget()
{
    m_textStyle->setEditHost(nullptr);
}

void HLGraphLegendAppearConfigWidget::init(HLConfigGraphLegendAppear *appear, const HLConfigGraphCapInfo *caps,
                                           bool editEnabled)
{
    HLBaseConfigWidget::setConfig(appear, editEnabled, false);
    m_textStyle->init(appear ? appear->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_styleHost);
    // The label and the box are separate widgets, so both are hidden. The hidden box is still set
    // by updateFromConfig(), and the configuration's value is left alone.
    if (!offers(caps, &HLConfigGraphCapInfo::hasLegendValues)) {
        m_showValuesLabel->hide();
        m_showValues->hide();
    }
    uiUpdate();
}

void HLGraphLegendAppearConfigWidget::updateFromConfig()
{
    // Setting the first box may run setLegendVisible() before the second is set. That slot reads
    // just the visibility, so a show-values box not yet up to date cannot leak into an edit.
    if (HLConfigGraphLegendAppear *legend = legendConfig()) {
        m_visible->setChecked(legend->isVisible());
        m_showValues->setChecked(legend->showValues());
    }
}

// The text style editor is not touched here; it receives its own flag in init().
void HLGraphLegendAppearConfigWidget::editEnabledChanged(bool enabled)
{
    m_visible->setEnabled(enabled);
    m_showValues->setEnabled(enabled);
}

void HLGraphLegendAppearConfigWidget::retranslateUi()
{
    m_visibleLabel->setText(tr("Visible"));
    m_styleLabel->setText(tr("Text Style"));
    m_showValuesLabel->setText(tr("Show last graph values"));
    m_visible->setText(QString());
    m_showValues->setText(QString());
}

void HLGraphLegendAppearConfigWidget::setLegendVisible()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphLegendAppearConfigSubOpSetVisible(legendConfig()->isVisible(), m_visible->isChecked()));
    // Puts the box back if the edit was not taken. Say the legend is hidden, the user ticks the
    // box and the host refuses: the box is unticked again, and the slot this triggers compares
    // false with false, which is no change.
    uiUpdate();
}

void HLGraphLegendAppearConfigWidget::setShowValues()
{
    if (!modifyAllowed())
        return;
    // The old value is read from the configuration and the new one from the box, so the edit must
    // be built before the refresh below overwrites the box.
    submitEdit(HLGraphLegendAppearConfigSubOpSetShowValues(legendConfig()->showValues(), m_showValues->isChecked()));
    uiUpdate();
}
