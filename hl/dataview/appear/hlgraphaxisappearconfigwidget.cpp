/*
 * Builds the editors for a graph axis: its base line, grid, tick labels, ticks and subticks, and
 * an outer editor that groups them in two columns. A control's signal calls a slot, which compares
 * the config with the control, wraps the difference in an edit object and submits it to the host
 * set by the enclosing editor. Each enclosing level adds its key prefix and may extend the name
 * used in the undo text. The init() methods pass config parts and the editing flag downwards,
 * attach the hosts and renew the signal connections. Destructors detach the hosts before these are
 * destroyed.
 */
#include "hl/dataview/appear/hlgraphaxisappearconfigwidget.h"

#include "acq/core/acqunits.h"
#include "hl/dataview/appear/hlgraphappearhelpers.h"
#include "hl/dataview/values/hlgraphappearboxes.h"
#include "hl/edit/hlconfigmodificationopstexthelpers.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/units/hlunitvalueedit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using HLGraphAppearHelpers::focused;
using HLGraphAppearHelpers::sameName;

namespace {
// Shows an edit by focusing the control of its row.
template <class Value, class Editor, class Control>
typename HLEmbeddedEdit<Value>::Show focusOn(Control *(Editor::*control)() const)
{
    // The editor type is not checked at run time: Editor is deduced from the accessor, so the
    // accessor given must belong to the widget on which the edit will be shown.
    return [control](QWidget &widget, const HLConfigModificationOpAction &) {
        (static_cast<Editor &>(widget).*control)()->setFocus(Qt::OtherFocusReason);
    };
}

QString enable(bool on)
{
    return HLConfigModificationOpsTextHelpers::enableText(on);
}

// A row of a form: the label (object name labelName) and the control.
QLabel *addRow(QFormLayout *form, QWidget *parent, const char *labelName, QWidget *control)
{
    // The label is returned without text; the caller keeps it so that retranslateUi() can set the
    // text again after a language change.
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(labelName));
    form->addRow(label, control);
    return label;
}

// Returns the widget so that it can be created, named and stored in one expression. Only focused
// and sameName are imported from HLGraphAppearHelpers; importing its named as well would make
// these calls ambiguous.
template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

void disconnectAll(QList<QMetaObject::Connection> &connections)
{
    // qAsConst keeps the loop from detaching the shared list. A connection that no longer exists
    // is simply skipped by disconnect().
    for (const QMetaObject::Connection &c : qAsConst(connections))
        QObject::disconnect(c);
    // Emptied so that the next init() starts a fresh list instead of appending to dead handles.
    connections.clear();
}

using Grid = HLGraphAxisGridAppearConfigWidget;
using TickLabel = HLGraphAxisTickLabelConfigWidget;
using Ticks = HLGraphAxisTicksAppearConfigWidget;
using Axis = HLGraphAxisAppearConfigWidget;
} // namespace

// The grid's edits

HLGraphAxisGridAppearConfigSubOpSetVisible::HLGraphAxisGridAppearConfigSubOpSetVisible(bool oldVisible,
                                                                                       bool newVisible)
{
    key = QStringLiteral("axis_grid_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        // The pattern puts the on/off word before the name, though name is the first argument.
        // Both places are filled in one pass, so a name that itself contains "%2" is left intact.
        return HLGraphAxisGridAppearConfigWidget::tr("%2 %1 main grid display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphAxisGridAppear &grid, AcqError &) { grid.setVisible(newVisible); };
    show = focusOn<HLConfigGraphAxisGridAppear>(&Grid::visibleBox);
    // False when the box and the config already agree, for example visible before and visible
    // after.
    changes = oldVisible != newVisible;
}

HLGraphAxisGridAppearConfigSubOpSetSubgridVisible::HLGraphAxisGridAppearConfigSubOpSetSubgridVisible(
    bool oldVisible, bool newVisible)
{
    // A key of its own keeps this apart from the main grid's switch. The axis editor's grid host
    // prefixes it, giving "axis_grid_axis_subgrid_visible".
    key = QStringLiteral("axis_subgrid_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        return HLGraphAxisGridAppearConfigWidget::tr("%2 %1 subgrid display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphAxisGridAppear &grid, AcqError &) { grid.setSubgridVisible(newVisible); };
    show = focusOn<HLConfigGraphAxisGridAppear>(&Grid::subgridVisibleBox);
    changes = oldVisible != newVisible;
}

// HLGraphAxisGridAppearConfigWidget

HLGraphAxisGridAppearConfigWidget::HLGraphAxisGridAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_penHost(
          this, QStringLiteral("axis_grid_pen_"),
          [](const QString &name) { return HLGraphAxisGridAppearConfigWidget::tr("%1 main grid").arg(name); },
          [](HLConfigGraphAxisGridAppear &grid, AcqError &) { return grid.pen(); }, focused(&Grid::penEditor))
    , m_subPenHost(
          this, QStringLiteral("axis_subgrid_pen_"),
          [](const QString &name) { return HLGraphAxisGridAppearConfigWidget::tr("%1 subgrid").arg(name); },
          [](HLConfigGraphAxisGridAppear &grid, AcqError &) { return grid.subgridPen(); },
          focused(&Grid::subgridPenEditor))
    , m_zeroPenHost(
          this, QStringLiteral("axis_grid_zeroline_pen_"),
          [](const QString &name) { return HLGraphAxisGridAppearConfigWidget::tr("%1 zero line").arg(name); },
          [](HLConfigGraphAxisGridAppear &grid, AcqError &) { return grid.zeroLinePen(); },
          focused(&Grid::zeroLinePenEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisGridAppearConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    m_pen = named(new HLPenConfigWidget(this), "pen");
    m_visible = named(new QCheckBox(this), "visible");
    m_subPen = named(new HLPenConfigWidget(this), "subgrid_pen");
    m_subVisible = named(new QCheckBox(this), "subgrid_visible");
    m_zeroPen = named(new HLPenConfigWidget(this), "zeroline_pen");
    // Each row: its pen, then its switch.
    auto row = [this](const char *name, QWidget *pen, QWidget *box) {
        // Adding the pen and the box to this layout moves them from the editor to the row widget,
        // so their parent is no longer the editor itself.
        auto *w = named(new QWidget(this), name);
        auto *layout = new QHBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(pen);
        // The zero line passes null here: it has a pen but no switch.
        if (box)
            layout->addWidget(box);
        // Takes up the spare width, which keeps the pen and its switch at the left.
        layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        return w;
    };
    // The labels are stored in row order, and retranslateUi() picks them by index: 0 main grid, 1
    // subgrid, 2 zero line. A new row in between needs both places changed.
    m_labels << addRow(form, this, "label", row("mainGridRow", m_pen, m_visible))
             << addRow(form, this, "label_2", row("subgridRow", m_subPen, m_subVisible))
             << addRow(form, this, "label_3", row("zeroLineRow", m_zeroPen, nullptr));
    retranslateUi();
}

HLGraphAxisGridAppearConfigWidget::~HLGraphAxisGridAppearConfigWidget()
{
    // The three hosts are members and die before the base class deletes the pen editors, so the
    // editors must let go of them here.
    m_pen->setEditHost(nullptr);
    m_subPen->setEditHost(nullptr);
    m_zeroPen->setEditHost(nullptr);
}

void HLGraphAxisGridAppearConfigWidget::init(HLConfigGraphAxisGridAppear *grid, bool editEnabled)
{
    // Comes first so that binding another grid does not connect the boxes a second time, which
    // would call each slot twice per click.
    disconnectAll(m_connections);
    HLBaseConfigWidget::setConfig(grid, editEnabled, true);
    editEnabledChanged(editEnabled);
    // Without a grid each pen editor is bound to null. The hosts are the same objects on every
    // call; only the pens they lead to change with the config.
    m_pen->init(grid ? grid->pen() : nullptr, editEnabled);
    m_pen->setEditHost(&m_penHost);
    m_subPen->init(grid ? grid->subgridPen() : nullptr, editEnabled);
    m_subPen->setEditHost(&m_subPenHost);
    m_zeroPen->init(grid ? grid->zeroLinePen() : nullptr, editEnabled);
    m_zeroPen->setEditHost(&m_zeroPenHost);
    // While editing is disabled the boxes stay unconnected, so their signals cannot reach the
    // slots.
    if (editEnabled)
        m_connections << connect(m_visible, &QCheckBox::stateChanged, this, &Grid::setMainGridVisible)
                      << connect(m_subVisible, &QCheckBox::stateChanged, this, &Grid::setSubgridVisible);
}

void HLGraphAxisGridAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    // All three kinds of line are previewed over the same background.
    m_pen->setPreviewBackground(background);
    m_subPen->setPreviewBackground(background);
    m_zeroPen->setPreviewBackground(background);
}

void HLGraphAxisGridAppearConfigWidget::updateFromConfig()
{
    // With no grid bound the boxes keep their last state.
    if (HLConfigGraphAxisGridAppear *grid = gridConfig()) {
        m_visible->setChecked(grid->isVisible());
        m_subVisible->setChecked(grid->isSubgridVisible());
    }
}

void HLGraphAxisGridAppearConfigWidget::editEnabledChanged(bool editable)
{
    // Covers only the two switches; the pen editors receive the same flag through their own
    // init().
    m_visible->setEnabled(editable);
    m_subVisible->setEnabled(editable);
}

void HLGraphAxisGridAppearConfigWidget::retranslateUi()
{
    // Indexes follow the order in which the constructor filled m_labels.
    m_labels.at(0)->setText(tr("Main grid"));
    m_labels.at(1)->setText(tr("Subgrid"));
    m_labels.at(2)->setText(tr("Zero Line"));
}

void HLGraphAxisGridAppearConfigWidget::setMainGridVisible()
{
    if (!modifyAllowed())
        return;
    // The config still holds the old state at this point, which is why it can supply the "before"
    // value while the box supplies the new one.
    submitEdit(HLGraphAxisGridAppearConfigSubOpSetVisible(gridConfig()->isVisible(), m_visible->isChecked()));
    // Refreshes the editor after submitting, so that it shows the config's state and not merely
    // what was clicked.
    uiUpdate();
}

void HLGraphAxisGridAppearConfigWidget::setSubgridVisible()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphAxisGridAppearConfigSubOpSetSubgridVisible(gridConfig()->isSubgridVisible(),
                                                                 m_subVisible->isChecked()));
    uiUpdate();
}

// The tick labels' edits

HLGraphAxisTickLabelConfigSubOpSetVisible::HLGraphAxisTickLabelConfigSubOpSetVisible(bool oldVisible,
                                                                                     bool newVisible)
{
    // Prefixes add up on the way out: the axis editor contributes "tick_label_" and the graph
    // editor "graph_appear_axes_", so the owner sees
    // "graph_appear_axes_tick_label_tick_labels_visible".
    key = QStringLiteral("tick_labels_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        // The name arrives already extended by the axis editor's host: "Voltage" reaches this text
        // as "Voltage tick label".
        return HLGraphAxisTickLabelConfigWidget::tr("%2 %1 display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphAxisTickLabelAppear &labels, AcqError &) { labels.setVisible(newVisible); };
    show = focusOn<HLConfigGraphAxisTickLabelAppear>(&TickLabel::visibleBox);
    changes = oldVisible != newVisible;
}

HLGraphAxisTickLabelConfigSubOpSetSide::HLGraphAxisTickLabelConfigSubOpSetSide(
    const HLConfigGraphAxisTickLabelSide &oldSide, const HLConfigGraphAxisTickLabelSide &newSide)
{
    // The edit keeps pointers to the two sides, not copies, so both objects must live as long as
    // the edit can still be described or applied.
    key = QStringLiteral("tick_labels_side");
    describe = [from = &oldSide, to = &newSide](const QString &name, const std::any &) {
        return HLGraphAxisTickLabelConfigWidget::tr("Change %1 position from '%2' to '%3'").arg(name, from->displayName(), to->displayName());
    };
    apply = [to = &newSide](HLConfigGraphAxisTickLabelAppear &labels, AcqError &) { labels.setSide(*to); };
    show = focusOn<HLConfigGraphAxisTickLabelAppear>(&TickLabel::sideBox);
    // Sides are compared by address: two objects count as different even if they show the same
    // name, so a side has to be represented by one shared object.
    changes = &oldSide != &newSide;
}

HLGraphAxisTickLabelConfigSubOpSetRotation::HLGraphAxisTickLabelConfigSubOpSetRotation(double oldRotation,
                                                                                       double newRotation)
{
    key = QStringLiteral("tick_labels_rotation");
    describe = [oldRotation, newRotation](const QString &name, const std::any &) {
        // %4 occurs twice, so one argument puts the degree symbol after both angles. The 'g'
        // format drops trailing zeros: 45.00 is written as 45 and 12.50 as 12.5.
        return HLGraphAxisTickLabelConfigWidget::tr("Change %1 rotation from %2%4 to %3%4")
            .arg(name, QString::number(oldRotation, 'g'), QString::number(newRotation, 'g'),
                 Acq::Units::Angle::degree().symbol());
    };
    apply = [newRotation](HLConfigGraphAxisTickLabelAppear &labels, AcqError &) { labels.setRotation(newRotation); };
    show = focusOn<HLConfigGraphAxisTickLabelAppear>(&TickLabel::rotationEdit);
    // Compared with a tolerance, because an exact comparison would take a mere rounding difference
    // for a change.
    changes = !hlConfigAppearSameDouble(oldRotation, newRotation);
}

// HLGraphAxisTickLabelConfigWidget

HLGraphAxisTickLabelConfigWidget::HLGraphAxisTickLabelConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_textStyleHost(
          this, QStringLiteral("text_"), sameName(),
          [](HLConfigGraphAxisTickLabelAppear &labels, AcqError &) { return labels.textStyle(); },
          focused(&TickLabel::textStyleEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisTickLabelConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_visible = named(new QCheckBox(this), "visible");
    m_textStyle = named(new HLTextStyleConfigWidget(this), "textStyle");
    m_side = named(new HLGraphAxisTickLabelSideBox(this), "side");
    m_rotation = named(new HLUnitValueEdit(this), "rotation");
    // Angles run from -90 to 90 in hundredths of a degree, while the arrows move by a whole
    // degree.
    m_rotation->setRange(-90, 90);
    m_rotation->setDecimals(2);
    m_rotation->setSingleStep(1);
    // Typing 45 is reported once, when the entry is finished, and not as 4 and then 45. Each
    // report would otherwise become an edit of its own.
    m_rotation->setKeyboardTracking(false);
    m_rotation->setUnit(Acq::Units::Angle::degree());
    // Rows and labels share this order, which retranslateUi() relies on for indexes 0 to 3.
    m_labels << addRow(form, this, "label", m_visible) << addRow(form, this, "label_2", m_textStyle)
             << addRow(form, this, "label_3", m_side) << addRow(form, this, "label_4", m_rotation);
    retranslateUi();
}

HLGraphAxisTickLabelConfigWidget::~HLGraphAxisTickLabelConfigWidget()
{
    // The text style editor outlives m_textStyleHost, so the link is cut before the members are
    // destroyed.
    m_textStyle->setEditHost(nullptr);
}

void HLGraphAxisTickLabelConfigWidget::init(HLConfigGraphAxisTickLabelAppear *tickLabel, bool editEnabled)
{
    disconnectAll(m_connections);
    // The last argument is false here, unlike in the grid editor, and uiUpdate() is called
    // explicitly at the end, once the text style editor is bound too.
    HLBaseConfigWidget::setConfig(tickLabel, editEnabled, false);
    editEnabledChanged(editEnabled);
    m_textStyle->init(tickLabel ? tickLabel->textStyle() : nullptr, editEnabled);
    m_textStyle->setEditHost(&m_textStyleHost);
    if (editEnabled)
        m_connections << connect(m_visible, &QCheckBox::stateChanged, this, &TickLabel::setVisible)
                      << connect(m_side, &HLComboBox::currentItemChanged, this, &TickLabel::setSide)
                      << connect(m_rotation, &HLDoubleSpinBox::currentNumberChanged, this, &TickLabel::setRotation);
    // The slots are already connected at this point. If loading flips the visible box,
    // setVisible() would find the box equal to the config, and an edit built from that has changes
    // set to false.
    uiUpdate();
}

void HLGraphAxisTickLabelConfigWidget::updateFromConfig()
{
    // Without tick labels bound, all controls keep what they last showed.
    if (HLConfigGraphAxisTickLabelAppear *labels = tickLabelConfig()) {
        m_visible->setChecked(labels->isVisible());
        m_side->setCurrentSide(&labels->side());
        m_rotation->setValue(labels->rotation());
    }
}

void HLGraphAxisTickLabelConfigWidget::editEnabledChanged(bool editable)
{
    // The rotation becomes read-only instead of disabled, so its text can still be selected and
    // copied. The text style editor is not touched here, as init() hands it the flag.
    m_visible->setEnabled(editable);
    m_side->setEnabled(editable);
    m_rotation->setReadOnly(!editable);
}

void HLGraphAxisTickLabelConfigWidget::retranslateUi()
{
    m_labels.at(0)->setText(tr("Visible"));
    m_labels.at(1)->setText(tr("Text Style"));
    m_labels.at(2)->setText(tr("Side"));
    m_labels.at(3)->setText(tr("Rotation"));
}

void HLGraphAxisTickLabelConfigWidget::setVisible()
{
    if (!modifyAllowed())
        return;
    // The old state has to be read before submitting, since applying the edit overwrites it in the
    // config.
    submitEdit(HLGraphAxisTickLabelConfigSubOpSetVisible(tickLabelConfig()->isVisible(), m_visible->isChecked()));
    uiUpdate();
}

void HLGraphAxisTickLabelConfigWidget::setSide()
{
    // The box may have no side selected; currentSide() is then null and must not be dereferenced
    // below, so nothing is submitted.
    if (!modifyAllowed() || !m_side->currentSide())
        return;
    submitEdit(HLGraphAxisTickLabelConfigSubOpSetSide(tickLabelConfig()->side(), *m_side->currentSide()));
    uiUpdate();
}

void HLGraphAxisTickLabelConfigWidget::setRotation()
{
    if (!modifyAllowed())
        return;
    // Unlike the switch and the side, no refresh follows, so the control keeps the value just
    // entered.
    submitEdit(HLGraphAxisTickLabelConfigSubOpSetRotation(tickLabelConfig()->rotation(), m_rotation->value()));
}

// The ticks' edits

HLGraphAxisTicksAppearConfigSubOpSetVisible::HLGraphAxisTicksAppearConfigSubOpSetVisible(bool oldVisible,
                                                                                         bool newVisible)
{
    // Main ticks and subticks share this edit type and key. The axis editor's hosts tell them
    // apart: "mainticks_ticks_visible" against "subticks_ticks_visible", with names ending in
    // "ticks" or "subticks".
    key = QStringLiteral("ticks_visible");
    describe = [newVisible](const QString &name, const std::any &) {
        return HLGraphAxisTicksAppearConfigWidget::tr("%2 %1 display").arg(name, enable(newVisible));
    };
    apply = [newVisible](HLConfigGraphAxisTickAppear &ticks, AcqError &) { ticks.setVisible(newVisible); };
    show = focusOn<HLConfigGraphAxisTickAppear>(&Ticks::visibleBox);
    changes = oldVisible != newVisible;
}

HLGraphAxisTicksAppearConfigSubOpSetInnerLen::HLGraphAxisTicksAppearConfigSubOpSetInnerLen(int oldLength,
                                                                                           int newLength)
{
    // Only the new length is applied; the old one serves the text and the check for a change.
    // Going from 4 to 6 gives "... inner length from 4 to 6" and changes is true, while 4 to 4
    // leaves it false.
    key = QStringLiteral("ticks_inner_len");
    describe = [oldLength, newLength](const QString &name, const std::any &) {
        return HLGraphAxisTicksAppearConfigWidget::tr("Change %1 inner length from %2 to %3").arg(name).arg(oldLength).arg(newLength);
    };
    apply = [newLength](HLConfigGraphAxisTickAppear &ticks, AcqError &) { ticks.setInnerLength(newLength); };
    show = focusOn<HLConfigGraphAxisTickAppear>(&Ticks::innerLenBox);
    changes = oldLength != newLength;
}

HLGraphAxisTicksAppearConfigSubOpSetOuterLen::HLGraphAxisTicksAppearConfigSubOpSetOuterLen(int oldLength,
                                                                                           int newLength)
{
    // Inner and outer length are separate edits with separate keys, so changing one never writes
    // the other.
    key = QStringLiteral("ticks_outer_len");
    describe = [oldLength, newLength](const QString &name, const std::any &) {
        return HLGraphAxisTicksAppearConfigWidget::tr("Change %1 outer length from %2 to %3").arg(name).arg(oldLength).arg(newLength);
    };
    apply = [newLength](HLConfigGraphAxisTickAppear &ticks, AcqError &) { ticks.setOuterLength(newLength); };
    show = focusOn<HLConfigGraphAxisTickAppear>(&Ticks::outerLenBox);
    changes = oldLength != newLength;
}

// HLGraphAxisTicksAppearConfigWidget

HLGraphAxisTicksAppearConfigWidget::HLGraphAxisTicksAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisTicksAppearConfigWidget"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    m_visible = named(new QCheckBox(this), "visible");
    auto lengthBox = [this](const char *name) {
        auto *box = named(new HLSpinBox(this), name);
        // Lengths are whole numbers from 0 to 20, the same for both boxes because one lambda
        // creates them.
        box->setRange(0, 20);
        box->setSingleStep(1);
        // Here typing counts at once: entering 12 reports 1 and then 12, so the length takes
        // effect while the user types. The rotation box does the opposite.
        box->setKeyboardTracking(true);
        return box;
    };
    m_inner = lengthBox("innerLen");
    m_outer = lengthBox("outerLen");
    // Both length boxes sit in one widget so that they take a single form row under a common
    // label.
    auto *lengths = named(new QWidget(this), "lengths");
    auto *row = new QHBoxLayout(lengths);
    row->setContentsMargins(0, 0, 0, 0);
    m_innerLabel = named(new QLabel(lengths), "label_3");
    m_outerLabel = named(new QLabel(lengths), "label_4");
    row->addWidget(m_innerLabel);
    row->addWidget(m_inner);
    row->addWidget(m_outerLabel);
    row->addWidget(m_outer);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_visibleLabel = addRow(form, this, "label", m_visible);
    m_lengthLabel = addRow(form, this, "label_2", lengths);
    retranslateUi();
}

void HLGraphAxisTicksAppearConfigWidget::init(HLConfigGraphAxisTickAppear *ticks, bool editEnabled)
{
    // Old connections are removed before the new ticks are bound, so repeated calls leave one
    // connection per control.
    disconnectAll(m_connections);
    HLBaseConfigWidget::setConfig(ticks, editEnabled, true);
    // The editable state is set directly here. This editor embeds no other editor, so there is no
    // host to attach and none to detach in a destructor.
    m_visible->setEnabled(editEnabled);
    m_inner->setReadOnly(!editEnabled);
    m_outer->setReadOnly(!editEnabled);
    if (editEnabled)
        m_connections << connect(m_visible, &QCheckBox::stateChanged, this, &Ticks::setVisible)
                      << connect(m_inner, &HLSpinBox::currentNumberChanged, this, &Ticks::setInnerLen)
                      << connect(m_outer, &HLSpinBox::currentNumberChanged, this, &Ticks::setOuterLen);
}

void HLGraphAxisTicksAppearConfigWidget::updateFromConfig()
{
    // A null config leaves the box and both lengths unchanged.
    if (HLConfigGraphAxisTickAppear *ticks = ticksConfig()) {
        m_visible->setChecked(ticks->isVisible());
        m_inner->setValue(ticks->innerLength());
        m_outer->setValue(ticks->outerLength());
    }
}

void HLGraphAxisTicksAppearConfigWidget::retranslateUi()
{
    m_visibleLabel->setText(tr("Visible"));
    m_lengthLabel->setText(tr("Length"));
    m_innerLabel->setText(tr("Inner "));
    m_outerLabel->setText(tr("Outer"));
}

void HLGraphAxisTicksAppearConfigWidget::setVisible()
{
    if (!modifyAllowed())
        return;
    submitEdit(HLGraphAxisTicksAppearConfigSubOpSetVisible(ticksConfig()->isVisible(), m_visible->isChecked()));
    // The switch is refreshed after its edit; the two length slots leave this out.
    uiUpdate();
}

void HLGraphAxisTicksAppearConfigWidget::setInnerLen()
{
    if (!modifyAllowed())
        return;
    // The spin box keeps the typed value: a refresh now would move the cursor while the user types.
    submitEdit(HLGraphAxisTicksAppearConfigSubOpSetInnerLen(ticksConfig()->innerLength(), m_inner->value()));
}

void HLGraphAxisTicksAppearConfigWidget::setOuterLen()
{
    if (!modifyAllowed())
        return;
    // No refresh here either, for the same reason as in setInnerLen().
    submitEdit(HLGraphAxisTicksAppearConfigSubOpSetOuterLen(ticksConfig()->outerLength(), m_outer->value()));
}

// HLGraphAxisBaseLineAppearConfigWidget

HLGraphAxisBaseLineAppearConfigWidget::HLGraphAxisBaseLineAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_lineHost(
          this, QStringLiteral("axis_baseline_line_"),
          [](const QString &name) { return HLGraphAxisBaseLineAppearConfigWidget::tr("%1 baseline").arg(name); },
          [](HLConfigGraphAxisBaseLineAppear &baseLine, AcqError &) { return baseLine.line(); },
          focused(&HLGraphAxisBaseLineAppearConfigWidget::lineEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisBaseLineAppearConfigWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = named(new QLabel(this), "label");
    m_line = named(new HLGraphLineAppearConfigWidget(this), "line");
    layout->addWidget(m_label);
    layout->addWidget(m_line);
    // Keeps the label and the line editor together at the left when the group gets wider.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    retranslateUi();
}

HLGraphAxisBaseLineAppearConfigWidget::~HLGraphAxisBaseLineAppearConfigWidget()
{
    // m_lineHost is destroyed before the line editor, which must not keep pointing to it.
    m_line->setEditHost(nullptr);
}

void HLGraphAxisBaseLineAppearConfigWidget::init(HLConfigGraphAxisBaseLineAppear *baseLine, bool editEnabled)
{
    // Nothing is connected in this editor: every change comes from the embedded line editor
    // through m_lineHost. As with the tick labels, the refresh is made at the end, after the child
    // is bound.
    HLBaseConfigWidget::setConfig(baseLine, editEnabled, false);
    m_line->init(baseLine ? baseLine->line() : nullptr, editEnabled);
    m_line->setEditHost(&m_lineHost);
    uiUpdate();
}

void HLGraphAxisBaseLineAppearConfigWidget::retranslateUi()
{
    m_label->setText(tr("Line Style"));
}

// HLGraphAxisAppearConfigWidget

HLGraphAxisAppearConfigWidget::HLGraphAxisAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_baseLineHost(
          this, QStringLiteral("axis_baseline_"),
          [](const QString &name) { return HLGraphAxisAppearConfigWidget::tr("%1 base line").arg(name); },
          [](HLConfigGraphAxisAppear &axis, AcqError &) { return axis.baseLine(); }, focused(&Axis::baseLineEditor))
    , m_gridHost(
          this, QStringLiteral("axis_grid_"), sameName(),
          [](HLConfigGraphAxisAppear &axis, AcqError &) { return axis.grid(); }, focused(&Axis::gridEditor))
    , m_tickLabelHost(
          this, QStringLiteral("tick_label_"),
          [](const QString &name) { return HLGraphAxisAppearConfigWidget::tr("%1 tick label").arg(name); },
          [](HLConfigGraphAxisAppear &axis, AcqError &) { return axis.tickLabels(); }, focused(&Axis::tickLabelEditor))
    , m_ticksHost(
          this, QStringLiteral("mainticks_"),
          [](const QString &name) { return HLGraphAxisAppearConfigWidget::tr("%1 ticks").arg(name); },
          [](HLConfigGraphAxisAppear &axis, AcqError &) { return axis.ticks(); }, focused(&Axis::ticksEditor))
    , m_subticksHost(
          this, QStringLiteral("subticks_"),
          [](const QString &name) { return HLGraphAxisAppearConfigWidget::tr("%1 subticks").arg(name); },
          [](HLConfigGraphAxisAppear &axis, AcqError &) { return axis.subticks(); }, focused(&Axis::subticksEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphAxisAppearConfigWidget"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    // Puts a child editor in a titled box at the bottom of a column. The child is created without
    // a parent and given to the box here. The column must already have its layout, so both columns
    // are made before the first call. Because child is auto, the concrete editor type is returned
    // and can be stored without a cast.
    auto group = [this](const char *name, QWidget *column, auto *child, const char *childName) {
        auto *box = named(new QGroupBox(column), name);
        auto *layout = new QVBoxLayout(box);
        child->setParent(box);
        child->setObjectName(QLatin1String(childName));
        layout->addWidget(child);
        column->layout()->addWidget(box);
        // Titles are set later by position in this list, so the order of the group() calls
        // matters, not the column a box stands in.
        m_groups << box;
        return child;
    };
    auto column = [this](const char *name) {
        auto *w = named(new QWidget(this), name);
        auto *layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        return w;
    };
    QWidget *left = column("leftColumn");
    // Limits only the left column; further width goes to the rest of the grid.
    left->setMaximumWidth(500);
    QWidget *right = column("rightColumn");
    // The five calls give group indexes 0 base line, 1 grid, 2 tick label, 3 ticks and 4 subticks.
    // The last two are instances of one class and differ only in the config part and the host they
    // get from init().
    m_baseLine = group("baseLineGroup", left, new HLGraphAxisBaseLineAppearConfigWidget, "baseline");
    m_grid = group("gridGroup", left, new HLGraphAxisGridAppearConfigWidget, "grid");
    m_tickLabel = group("tickLabelGroup", left, new HLGraphAxisTickLabelConfigWidget, "tickLabel");
    m_ticks = group("ticksGroup", right, new HLGraphAxisTicksAppearConfigWidget, "ticks");
    m_subticks = group("subticksGroup", right, new HLGraphAxisTicksAppearConfigWidget, "subticks");
    // Added after the groups so that the stretch lies below them and pushes them to the top when a
    // column is taller than its contents.
    for (QWidget *w : {left, right})
        static_cast<QVBoxLayout *>(w->layout())
            ->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    // An empty third column that absorbs spare width and keeps the two real columns at the left.
    grid->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    retranslateUi();
}

HLGraphAxisAppearConfigWidget::~HLGraphAxisAppearConfigWidget()
{
    // All five editors are children that are deleted after the host members, so each one is
    // detached first.
    m_baseLine->setEditHost(nullptr);
    m_grid->setEditHost(nullptr);
    m_tickLabel->setEditHost(nullptr);
    m_ticks->setEditHost(nullptr);
    m_subticks->setEditHost(nullptr);
}

void HLGraphAxisAppearConfigWidget::init(HLConfigGraphAxisAppear *axis, bool editEnabled)
{
    // This level has no controls of its own to connect. It hands each editor its part of the axis,
    // or null without an axis, and then the host that leads back to the same part; a mismatched
    // pair would show one part and edit another.
    HLBaseConfigWidget::setConfig(axis, editEnabled, true);
    m_baseLine->init(axis ? axis->baseLine() : nullptr, editEnabled);
    m_baseLine->setEditHost(&m_baseLineHost);
    m_grid->init(axis ? axis->grid() : nullptr, editEnabled);
    m_grid->setEditHost(&m_gridHost);
    m_tickLabel->init(axis ? axis->tickLabels() : nullptr, editEnabled);
    m_tickLabel->setEditHost(&m_tickLabelHost);
    m_ticks->init(axis ? axis->ticks() : nullptr, editEnabled);
    m_ticks->setEditHost(&m_ticksHost);
    m_subticks->init(axis ? axis->subticks() : nullptr, editEnabled);
    m_subticks->setEditHost(&m_subticksHost);
}

void HLGraphAxisAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    // Only the base line and grid editors receive the background; the tick label and tick editors
    // are not given one.
    m_baseLine->setPreviewBackground(background);
    m_grid->setPreviewBackground(background);
}

void HLGraphAxisAppearConfigWidget::retranslateUi()
{
    // Indexes follow the order of the group() calls in the constructor.
    m_groups.at(0)->setTitle(tr("Base Line"));
    m_groups.at(1)->setTitle(tr("Grid"));
    m_groups.at(2)->setTitle(tr("Tick Label"));
    m_groups.at(3)->setTitle(tr("Ticks"));
    m_groups.at(4)->setTitle(tr("Subticks"));
}
