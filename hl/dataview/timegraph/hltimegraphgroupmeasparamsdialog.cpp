/*
 * Edits one measurement in a dialog and lets the user pick markers for it. The dialog copies the
 * state it is given, and the parameters widget writes every edit into that copy at once, so the
 * caller has only to read the copy after the dialog is accepted. Markers are chosen in a selection
 * dialog, opened either from a line edit bound to a marker reference or from a table cell through
 * the delegate. On both ways a selection of nothing clears the marker.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmeasparamsdialog.h"

#include "hl/dataview/timegraph/hltimegraphgroupmarkerparamsdialog.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkersctl.h"
#include "hl/dataview/timegraph/hltimegraphgroupmarkerslistwidget.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextedit.h"
#include "hl/widgets/tables/tableparamsview.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {
// Positions are kept in the state as fractions and shown here in percent, so the upper limit of
// 100 stands for a ratio of 1.
HLDoubleSpinBox *percentBox(QWidget *parent, const char *name)
{
    auto *box = new HLDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSuffix(QStringLiteral(" %"));
    box->setMaximum(100);
    return box;
}
} // namespace

// HLTimeGraphGroupMarkerSelectionDialog

HLTimeGraphGroupMarkerSelectionDialog::HLTimeGraphGroupMarkerSelectionDialog(QWidget *parent,
                                                                             HLTimeGraphGroupMarkersCtl *ctl,
                                                                             const HLTimeFormat *format,
                                                                             HLTimeGraphGroupMarker *current)
    : HLDialog(parent)
    , m_markers(new HLTimeGraphGroupMarkersListWidget(this))
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMarkerSelectionDialog"));
    resize(403, 351);
    m_markers->setObjectName(QStringLiteral("markers"));
    m_markers->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Opened as not editable: the list serves for picking a marker, not for changing one.
    m_markers->setCtl(ctl, format, false);
    if (current)
        m_markers->setCurrentMarker(current);
    // A double click picks the marker and closes the dialog in one step.
    connect(m_markers, &HLTimeGraphGroupItemsListWidget::doubleClicked, this, &QDialog::accept);
    retranslateUi();
    hlTimeGraphSetupParamsDialog(this, m_markers);
    // Set again after the helper has run, so that the list ends up with this name whatever the
    // helper does to it.
    m_markers->setObjectName(QStringLiteral("markers"));
}

HLTimeGraphGroupMarkerSelectionDialog::~HLTimeGraphGroupMarkerSelectionDialog()
{
    // Done in the destructor, so it happens whether the dialog was accepted or cancelled.
    hlTimeGraphSaveParamsDialog(this);
}

// Null when no marker is current; callers take that as a request to clear the reference.
HLTimeGraphGroupMarker *HLTimeGraphGroupMarkerSelectionDialog::selectedMarker() const
{
    return m_markers->currentMarker();
}

void HLTimeGraphGroupMarkerSelectionDialog::retranslateUi()
{
    setWindowTitle(tr("Plot marker selection"));
}

// HLTimeGraphGroupMarkerRefConfigWidget

HLTimeGraphGroupMarkerRefConfigWidget::HLTimeGraphGroupMarkerRefConfigWidget(QWidget *parent)
    : HLConfigurableLineEdit(parent, false)
{
    // configure() opens its dialog through this callable and not by calling exec() itself, so the
    // modal step can be replaced without touching the rest.
    runDialog = [](HLTimeGraphGroupMarkerSelectionDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
}

HLTimeGraphGroupMarkerRefConfigWidget::~HLTimeGraphGroupMarkerRefConfigWidget() = default;

void HLTimeGraphGroupMarkerRefConfigWidget::setRef(HLTimeGraphGroupMarkerRef *ref, const HLTimeFormat *format)
{
    // The old reference is cut off first, otherwise its changes would go on refreshing a field
    // that now shows another one.
    if (m_ref) {
        disconnect(m_ref.data(), nullptr, this, nullptr);
        setText(QString(), true);
    }
    m_ref = ref;
    m_format = format;
    if (ref) {
        // Appending, removing or editing a marker can each alter the displayed text, so all three
        // lead to the same refresh.
        connect(ref, &HLTimeGraphGroupMarkerRef::markerAppend, this,
                &HLTimeGraphGroupMarkerRefConfigWidget::uiDataUpdate);
        connect(ref, &HLTimeGraphGroupMarkerRef::markerRemoved, this,
                &HLTimeGraphGroupMarkerRefConfigWidget::uiDataUpdate);
        connect(ref, &HLTimeGraphGroupMarkerRef::markerParamsChanged, this,
                &HLTimeGraphGroupMarkerRefConfigWidget::uiDataUpdate);
    }
    uiDataUpdate();
}

void HLTimeGraphGroupMarkerRefConfigWidget::uiDataUpdate()
{
    setText(m_ref ? m_ref->displayText() : QString(), true);
}

void HLTimeGraphGroupMarkerRefConfigWidget::configure()
{
    // Without a control there are no markers to choose from.
    if (!m_ref || !m_ref->ctl())
        return;
    // The dialog runs a nested event loop. The local guard notices if the reference is destroyed
    // meanwhile, and it keeps the result with the reference the dialog was opened for even if
    // setRef() switches m_ref.
    QPointer<HLTimeGraphGroupMarkerRef> ref(m_ref);
    HLTimeGraphGroupMarkerSelectionDialog dialog(this, ref->ctl(), m_format, ref->marker());
    if (!runDialog(dialog) || !ref)
        return;
    if (HLTimeGraphGroupMarker *marker = dialog.selectedMarker())
        ref->setMarker(marker);
    else
        ref->reset();
}

// HLTimeGraphGroupMarkerSelectionDelegate

HLTimeGraphGroupMarkerSelectionDelegate::HLTimeGraphGroupMarkerSelectionDelegate(QObject *parent)
    : DialogDelegate(parent)
{
    // A function-local static is initialised once, so the type is registered with the first
    // delegate and later ones cost nothing.
    static const int type = qRegisterMetaType<Params>("HLTimeGraphGroupMarkerSelectionDelegate::Params");
    Q_UNUSED(type)
}

HLTimeGraphGroupMarkerSelectionDelegate::~HLTimeGraphGroupMarkerSelectionDelegate() = default;

QDialog *HLTimeGraphGroupMarkerSelectionDelegate::createDialog(QWidget *dialogParent, QAbstractItemModel *,
                                                               const QModelIndex &index)
{
    const QVariant value = index.data(Qt::EditRole);
    // A cell that does not deliver Params, or whose Params name no control, gets no dialog.
    if (!value.canConvert<Params>())
        return nullptr;
    const Params params = value.value<Params>();
    if (!params.ctl)
        return nullptr;
    return new HLTimeGraphGroupMarkerSelectionDialog(dialogParent, params.ctl, params.format, params.marker);
}

void HLTimeGraphGroupMarkerSelectionDelegate::applyDialog(QDialog *dialog, QAbstractItemModel *model,
                                                          const QModelIndex &index)
{
    auto *selection = qobject_cast<HLTimeGraphGroupMarkerSelectionDialog *>(dialog);
    if (!selection)
        return;
    // The bundle is read again and only its marker replaced, so the control and format go back
    // unchanged. A null marker is passed on as well and clears the cell's reference.
    Params params = index.data(Qt::EditRole).value<Params>();
    params.marker = selection->selectedMarker();
    model->setData(index, QVariant::fromValue(params), Qt::EditRole);
}

// HLTimeGraphGroupMeasParamsWidget

HLTimeGraphGroupMeasParamsWidget::HLTimeGraphGroupMeasParamsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMeasParamsWidget"));
    resize(711, 371);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);
    // Created ahead of the panel but placed by the addWidget() calls below, which put this group
    // on the left and the panel on the right.
    m_configGroup = new HLTimeGraphGroupItemConfigGroup(m_splitter);

    auto *panel = new QWidget(m_splitter);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_positionGroup = new QGroupBox(panel);
    m_positionGroup->setObjectName(QStringLiteral("positionGroup"));
    auto *markersForm = new QFormLayout(m_positionGroup);
    m_marker1Label = new QLabel(m_positionGroup);
    m_marker1 = new HLTimeGraphGroupMarkerRefConfigWidget(m_positionGroup);
    m_marker1->setObjectName(QStringLiteral("marker1"));
    markersForm->addRow(m_marker1Label, m_marker1);
    m_marker2Label = new QLabel(m_positionGroup);
    m_marker2 = new HLTimeGraphGroupMarkerRefConfigWidget(m_positionGroup);
    m_marker2->setObjectName(QStringLiteral("marker2"));
    markersForm->addRow(m_marker2Label, m_marker2);
    panelLayout->addWidget(m_positionGroup);
    m_frameGroup = new QGroupBox(panel);
    m_frameGroup->setObjectName(QStringLiteral("groupBox"));
    auto *frameForm = new QFormLayout(m_frameGroup);
    m_horizontalLabel = new QLabel(m_frameGroup);
    m_horizontalPos = percentBox(m_frameGroup, "horizontalPos");
    frameForm->addRow(m_horizontalLabel, m_horizontalPos);
    m_verticalLabel = new QLabel(m_frameGroup);
    m_verticalPos = percentBox(m_frameGroup, "verticalPos");
    frameForm->addRow(m_verticalLabel, m_verticalPos);
    panelLayout->addWidget(m_frameGroup);
    panelLayout->addStretch(1);
    m_splitter->addWidget(m_configGroup);
    m_splitter->addWidget(panel);

    // Connected once for the widget's lifetime. The slots look up m_state when they run, so
    // setState() can swap the state without touching these connections.
    connect(m_configGroup->name(), &QLineEdit::textChanged, this, &HLTimeGraphGroupMeasParamsWidget::setName);
    connect(m_configGroup->description(), &QTextEdit::textChanged, this,
            &HLTimeGraphGroupMeasParamsWidget::setDescription);
    connect(m_configGroup->persistent(), &QCheckBox::stateChanged, this,
            &HLTimeGraphGroupMeasParamsWidget::setPersistent);
    connect(m_verticalPos, &HLDoubleSpinBox::currentNumberChanged, this,
            &HLTimeGraphGroupMeasParamsWidget::setVerticalPos);
    connect(m_horizontalPos, &HLDoubleSpinBox::currentNumberChanged, this,
            &HLTimeGraphGroupMeasParamsWidget::setHorizontalPos);
    retranslateUi();
}

HLTimeGraphGroupMeasParamsWidget::~HLTimeGraphGroupMeasParamsWidget() = default;

void HLTimeGraphGroupMeasParamsWidget::setState(HLTimeGraphGroupMeasState *state, const HLTimeFormat *format)
{
    if (m_state)
        disconnect(m_state.data(), nullptr, this, nullptr);
    m_state = state;
    // A null state hands null references to both marker fields, which empties them.
    m_marker1->setRef(state ? state->markerRef(0) : nullptr, format);
    m_marker2->setRef(state ? state->markerRef(1) : nullptr, format);
    if (state)
        connect(state, &HLTimeGraphGroupMeasState::persistentAvailabilityChanged, this,
                &HLTimeGraphGroupMeasParamsWidget::updatePersistenAvailability);
    updateUi();
}

// Loads the state into the editors. Setting an editor emits the same change signals as typing, so
// m_updating blocks the slots; otherwise they would write values back while the rest is still
// being loaded. A ratio of 0.25 is shown as 25.
void HLTimeGraphGroupMeasParamsWidget::updateUi()
{
    if (!m_state)
        return;
    m_updating = true;
    m_horizontalPos->setValue(m_state->xRatio() * 100.0);
    m_verticalPos->setValue(m_state->yRatio() * 100.0);
    m_configGroup->fill(m_state->config(), m_state->isPersistent());
    m_configGroup->persistent()->setEnabled(m_state->persistentAvailable());
    m_updating = false;
}

void HLTimeGraphGroupMeasParamsWidget::updatePersistenAvailability()
{
    if (!m_state)
        return;
    // Unticking the box below must not reach setPersistent(), which would overwrite the stored
    // flag with false.
    m_updating = true;
    // Asked before the combined flag follows: it is the flag and the availability.
    m_configGroup->persistent()->setEnabled(m_state->persistentAvailable());
    // With the flag set but saving unavailable the box is unticked and disabled. The flag itself
    // is kept, so the tick returns once saving becomes available again.
    m_configGroup->persistent()->setChecked(m_state->persistentFlag() && m_state->persistentAvailable());
    m_updating = false;
}

// Like the other edit slots, it writes straight into the state and does nothing while the editors
// are being filled or when no state is set.
void HLTimeGraphGroupMeasParamsWidget::setName()
{
    if (!m_updating && m_state)
        m_state->config()->setName(m_configGroup->name()->text());
}

void HLTimeGraphGroupMeasParamsWidget::setDescription()
{
    if (!m_updating && m_state)
        m_state->config()->setDescription(m_configGroup->description()->toPlainText());
}

void HLTimeGraphGroupMeasParamsWidget::setPersistent()
{
    // The current tick is read from the box, so the integer carried by stateChanged is not needed.
    if (!m_updating && m_state)
        m_state->setPersistent(m_configGroup->persistent()->isChecked());
}

void HLTimeGraphGroupMeasParamsWidget::setHorizontalPos()
{
    // Turns percent back into a fraction: 25 is stored as 0.25.
    if (!m_updating && m_state)
        m_state->setXRatio(m_horizontalPos->value() / 100.0);
}

void HLTimeGraphGroupMeasParamsWidget::setVerticalPos()
{
    if (!m_updating && m_state)
        m_state->setYRatio(m_verticalPos->value() / 100.0);
}

void HLTimeGraphGroupMeasParamsWidget::changeEvent(QEvent *event)
{
    // Texts set in code do not follow a language switch by themselves, so they are set again here
    // before the event goes on to the base class.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLTimeGraphGroupMeasParamsWidget::retranslateUi()
{
    m_configGroup->retranslateUi();
    m_positionGroup->setTitle(tr("Markers"));
    m_marker1Label->setText(tr("Marker 1"));
    m_marker2Label->setText(tr("Marker 2"));
    m_frameGroup->setTitle(tr("Values frame position"));
    m_horizontalLabel->setText(tr("Horizontal position"));
    m_verticalLabel->setText(tr("Vertical position"));
}

// HLTimeGraphGroupMeasParamsDialog

HLTimeGraphGroupMeasParamsDialog::HLTimeGraphGroupMeasParamsDialog(QWidget *parent,
                                                                   const HLTimeGraphGroupMeasState &source,
                                                                   const HLTimeFormat *format)
    : HLDialog(parent)
    , m_state(source, nullptr)
    , m_params(new HLTimeGraphGroupMeasParamsWidget(this))
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMeasParamsDialog"));
    resize(400, 300);
    // The widget edits m_state, a copy of the source, so the source stays as it was until the
    // caller applies state(). The widget is a child and is destroyed after the m_state member,
    // which is why it holds the state through a guarded pointer.
    m_params->setState(&m_state, format);
    retranslateUi();
    hlTimeGraphSetupParamsDialog(this, m_params);
}

HLTimeGraphGroupMeasParamsDialog::~HLTimeGraphGroupMeasParamsDialog()
{
    // Counterpart of the setup helper called at the end of the constructor.
    hlTimeGraphSaveParamsDialog(this);
}

void HLTimeGraphGroupMeasParamsDialog::retranslateUi()
{
    setWindowTitle(tr("Plot measurement configuration"));
}
