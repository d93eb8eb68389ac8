/*
 * Edits a marker's name, description, persistence and position in a dialog that works on its own
 * state object. The dialog builds that state from the source and hands its address to the
 * parameter widget, which fills the editors from it and writes each change straight back. A flag
 * keeps the filling from being taken for user input. The configuration group and the two dialog
 * helper functions know nothing of markers' positions, only of the text settings and of the
 * layout, buttons and stored size.
 */
#include "hl/dataview/timegraph/hltimegraphgroupmarkerparamsdialog.h"

#include "hl/dataview/timeformats/hltimeeditwidget.h"
#include "hl/exec/views/hltimeformat.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hldoublespinbox.h"
#include "hl/widgets/edits/hllineedit.h"
#include "hl/widgets/edits/hltextedit.h"
#include "hl/widgets/hluistatehelpers.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

// HLTimeGraphGroupItemConfigGroup

HLTimeGraphGroupItemConfigGroup::HLTimeGraphGroupItemConfigGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_nameLabel(new QLabel(this))
    , m_name(new HLLineEdit(this))
    , m_persistentLabel(new QLabel(this))
    , m_persistent(new QCheckBox(this))
    , m_descriptionLabel(new QLabel(this))
    , m_description(new HLTextEdit(this))
{
    setObjectName(QStringLiteral("configGroup"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout();
    m_name->setObjectName(QStringLiteral("name"));
    form->addRow(m_nameLabel, m_name);
    m_persistent->setObjectName(QStringLiteral("persistent"));
    form->addRow(m_persistentLabel, m_persistent);
    layout->addLayout(form);
    layout->addWidget(m_descriptionLabel);
    m_description->setObjectName(QStringLiteral("description"));
    layout->addWidget(m_description);
    retranslateUi();
}

HLTimeGraphGroupItemConfigGroup::~HLTimeGraphGroupItemConfigGroup() = default;

// Each setter here can emit a change signal, so a caller with slots on these editors must block
// them meanwhile, as updateUi does with m_updating.
void HLTimeGraphGroupItemConfigGroup::fill(const HLGraphItemTextConfig *config, bool persistent)
{
    m_persistent->setChecked(persistent);
    m_name->setText(config->name());
    m_description->setPlainText(config->description());
}

void HLTimeGraphGroupItemConfigGroup::retranslateUi()
{
    setTitle(tr("Configuration"));
    m_nameLabel->setText(tr("Name"));
    m_persistentLabel->setText(tr("Persistent"));
    m_descriptionLabel->setText(tr("Description"));
}

// The dialog's object name must be set before this call, since it is the group under which the
// size is stored. The object name of params is replaced by "params".
void hlTimeGraphSetupParamsDialog(QDialog *dialog, QWidget *params)
{
    auto *layout = new QVBoxLayout(dialog);
    params->setObjectName(QStringLiteral("params"));
    layout->addWidget(params);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    HLUiStateWidgetSettings settings(dialog->objectName());
    HLUiStateHelpers::restoreSize(dialog, settings, QStringLiteral("DialogSize"), QSize(800, 500));
}

// The object name must still be the one used in hlTimeGraphSetupParamsDialog, or the size goes to
// another group and is not restored.
void hlTimeGraphSaveParamsDialog(QDialog *dialog)
{
    HLUiStateWidgetSettings settings(dialog->objectName());
    HLUiStateHelpers::saveSize(dialog, settings, QStringLiteral("DialogSize"));
}

// HLTimeGraphGroupMarkerParamsWidget

HLTimeGraphGroupMarkerParamsWidget::HLTimeGraphGroupMarkerParamsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HLTimeGraphGroupMarkerParamsWidget"));
    resize(539, 305);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    layout->addWidget(m_splitter);

    m_configGroup = new HLTimeGraphGroupItemConfigGroup(m_splitter);

    auto *panel = new QWidget(m_splitter);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_positionGroup = new QGroupBox(panel);
    m_positionGroup->setObjectName(QStringLiteral("positionGroup"));
    auto *posForm = new QFormLayout(m_positionGroup);
    m_timeLabel = new QLabel(m_positionGroup);
    m_timePos = new HLTimeEditWidget(m_positionGroup);
    m_timePos->setObjectName(QStringLiteral("timePos"));
    posForm->addRow(m_timeLabel, m_timePos);
    m_verticalLabel = new QLabel(m_positionGroup);
    m_verticalPos = new HLDoubleSpinBox(m_positionGroup);
    m_verticalPos->setObjectName(QStringLiteral("verticalPos"));
    // The editor shows percent while the state holds a ratio, so 25 % stands for a yRatio of 0.25.
    m_verticalPos->setSuffix(QStringLiteral(" %"));
    m_verticalPos->setMaximum(100);
    posForm->addRow(m_verticalLabel, m_verticalPos);
    panelLayout->addWidget(m_positionGroup);
    panelLayout->addStretch(1);
    // Adding them in this order fixes the sides: configuration on the left, position on the right.
    m_splitter->addWidget(m_configGroup);
    m_splitter->addWidget(panel);

    // The slots return early while m_state is null, so signals that come before setState change
    // nothing.
    connect(m_timePos, &HLTimeEditWidget::relTimeChanged, this, &HLTimeGraphGroupMarkerParamsWidget::setTimePos);
    connect(m_verticalPos, &HLDoubleSpinBox::currentNumberChanged, this,
            &HLTimeGraphGroupMarkerParamsWidget::setVerticalPos);
    connect(m_configGroup->name(), &QLineEdit::textChanged, this, &HLTimeGraphGroupMarkerParamsWidget::setName);
    connect(m_configGroup->description(), &QTextEdit::textChanged, this,
            &HLTimeGraphGroupMarkerParamsWidget::setDescription);
    connect(m_configGroup->persistent(), &QCheckBox::stateChanged, this,
            &HLTimeGraphGroupMarkerParamsWidget::setPersistent);
    retranslateUi();
}

HLTimeGraphGroupMarkerParamsWidget::~HLTimeGraphGroupMarkerParamsWidget() = default;

// Keeps the pointer without taking ownership, so state must outlive its use here. The format is
// set before updateUi so that the time is filled in with it already in place.
void HLTimeGraphGroupMarkerParamsWidget::setState(HLTimeGraphGroupMarkerState *state, const HLTimeFormat *format)
{
    m_state = state;
    m_timePos->setTimeFormat(format);
    updateUi();
}

// With a null state the editors keep what they last showed.
void HLTimeGraphGroupMarkerParamsWidget::updateUi()
{
    if (!m_state)
        return;
    // Filling an editor emits the same signals as typing. Without the flag, the slots would write
    // the values back while the rest is still being filled, and a value rounded by an editor would
    // replace the exact one in the state.
    m_updating = true;
    m_timePos->setRelTime(m_state->position().time);
    m_verticalPos->setValue(m_state->position().yRatio * 100.0);
    m_configGroup->fill(m_state->config(), m_state->isPersistent());
    m_updating = false;
}

// Runs on every change of the text, so the state follows each keystroke and there is nothing to
// apply later.
void HLTimeGraphGroupMarkerParamsWidget::setName()
{
    if (!m_updating && m_state)
        m_state->config()->setName(m_configGroup->name()->text());
}

void HLTimeGraphGroupMarkerParamsWidget::setDescription()
{
    if (!m_updating && m_state)
        m_state->config()->setDescription(m_configGroup->description()->toPlainText());
}

void HLTimeGraphGroupMarkerParamsWidget::setPersistent()
{
    if (!m_updating && m_state)
        m_state->setPersistent(m_configGroup->persistent()->isChecked());
}

// A position is set as a whole, so the vertical part is taken from the state and not from its
// editor, where it may be rounded.
void HLTimeGraphGroupMarkerParamsWidget::setTimePos()
{
    if (!m_updating && m_state)
        m_state->setPosition({m_timePos->relTime(), m_state->position().yRatio});
}

// The counterpart of setTimePos: the time comes unchanged from the state, and the percentage goes
// back to a ratio, so 37.5 becomes 0.375.
void HLTimeGraphGroupMarkerParamsWidget::setVerticalPos()
{
    if (!m_updating && m_state)
        m_state->setPosition({m_state->position().time, m_verticalPos->value() / 100.0});
}

// Qt sends LanguageChange when a translator is installed or removed; the texts are then set anew.
void HLTimeGraphGroupMarkerParamsWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void HLTimeGraphGroupMarkerParamsWidget::retranslateUi()
{
    // The group does not react to a language change itself, so its texts are renewed from here.
    m_configGroup->retranslateUi();
    m_positionGroup->setTitle(tr("Position"));
    m_timeLabel->setText(tr("Time"));
    m_verticalLabel->setText(tr("Vertical position"));
}

// HLTimeGraphGroupMarkerParamsDialog

HLTimeGraphGroupMarkerParamsDialog::HLTimeGraphGroupMarkerParamsDialog(QWidget *parent,
                                                                       const HLTimeGraphGroupMarkerState &source,
                                                                       const HLTimeFormat *format)
    : HLDialog(parent)
    , m_state(source, nullptr)
    , m_params(new HLTimeGraphGroupMarkerParamsWidget(this))
{
    // Set first because hlTimeGraphSetupParamsDialog reads it as the settings group. m_state was
    // built from source in the initialiser list, so edits go to the dialog's own object and
    // source, a const reference, is left as it was.
    setObjectName(QStringLiteral("HLTimeGraphGroupMarkerParamsDialog"));
    resize(606, 357);
    m_params->setState(&m_state, format);
    retranslateUi();
    hlTimeGraphSetupParamsDialog(this, m_params);
}

HLTimeGraphGroupMarkerParamsDialog::~HLTimeGraphGroupMarkerParamsDialog()
{
    // Runs in the destructor body, while the object name and size are still there, and so after OK
    // and cancel alike.
    hlTimeGraphSaveParamsDialog(this);
}

void HLTimeGraphGroupMarkerParamsDialog::retranslateUi()
{
    setWindowTitle(tr("Plot marker parameters"));
}
