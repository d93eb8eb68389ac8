/*
 * Shows the offered signal kinds in a combo box and swaps the parameter editor below it whenever
 * the selection changes. The box's index is the key to everything: it addresses the plugin in
 * m_types and the signal in m_signals, so both lists must stay in the box's order. Signals are
 * made lazily, on a kind's first selection, and the editor works directly on the selected one. The
 * size of the dialog is restored at construction and saved at destruction.
 */
#include "hl/widgets/signals/hlsignalconfigdialog.h"

#include "hl/config/channels/hlconfigchannel.h"
#include "hl/config/signals/hlconfigsignal.h"
#include "hl/edit/hluistatekeys.h"
#include "hl/edit/hluistatesettings.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/hluistatehelpers.h"
#include "hl/widgets/signals/hlsignalconfigwidget.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One group name for both restoring and saving; if the two differed, the stored size would not be
// found again.
QString uiStateGroup()
{
    return QStringLiteral("HLSignalConfigDialog");
}
} // namespace

HLSignalConfigDialog::HLSignalConfigDialog(QWidget *parent, const QSharedPointer<HLConfigSignal> &signal,
                                           const HLConfigChannel *channel, const HLConfigChannelDataDescr *valueDescr,
                                           const HLSignalPlugin::Family::List &signalTypes, bool allowNoSignal)
    : HLDialog(parent)
    , m_channel(channel)
    , m_valueDescr(valueDescr)
    , m_root(channel ? channel->root() : (signal ? signal->root() : nullptr))
    , m_types(signalTypes)
    , m_allowNoSignal(allowNoSignal)
{
    // A name set before this point is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLSignalConfigDialog"));
    resize(298, 443);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto *form = new QFormLayout;
    form->setObjectName(QStringLiteral("formLayout"));
    m_typeLabel = new QLabel(this);
    m_typeLabel->setObjectName(QStringLiteral("label"));
    m_typeBox = new HLComboBox(this);
    m_typeBox->setObjectName(QStringLiteral("signalTypeBox"));
    form->addRow(m_typeLabel, m_typeBox);
    layout->addLayout(form);

    m_paramsGroup = new QGroupBox(this);
    m_paramsGroup->setObjectName(QStringLiteral("sigParamsGroup"));
    QSizePolicy groupPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The group takes the spare height when the dialog grows, because the form and the buttons
    // have no stretch of their own.
    groupPolicy.setVerticalStretch(10);
    m_paramsGroup->setSizePolicy(groupPolicy);
    m_paramsLayout = new QVBoxLayout(m_paramsGroup);
    m_paramsLayout->setObjectName(QStringLiteral("sigParamsLout"));
    layout->addWidget(m_paramsGroup);

    m_buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HLSignalConfigDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Needs the label and the group to exist already. A virtual call in a constructor runs this
    // class's version, not that of a derived class.
    retranslateUi();

    // The handed-in signal is copied: the editors change their signal in place, and the caller's object must
    // stay as it was when the dialog is cancelled.
    int current = -1;
    // Null entries mark kinds that have not been selected yet.
    m_signals.resize(m_types.size());
    for (int i = 0; i < m_types.size(); ++i) {
        const HLSignalPlugin *type = m_types.at(i);
        m_typeBox->addItem(type->displayName());
        // Only the first matching kind takes the clone. With kinds const, sine, pulse and a sine
        // handed in, current becomes 1 and entries 0 and 2 stay null; without a match it stays -1
        // and the dialog starts with no kind selected.
        if (current < 0 && signal && signal->typeKey() == type->typeKey()) {
            current = i;
            m_signals[i].reset(signal->clone());
        }
    }
    m_typeBox->setCurrentIndex(current);
    // Called by hand because the box is not connected yet.
    signalTypeChanged();

    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::restoreSize(this, settings, HLUiStateKeys::dialogSize(), QSize(350, 500));
    // Connected after the box is filled, so adding items cannot create signals for kinds the user
    // did not pick.
    connect(m_typeBox, &HLComboBox::currentItemChanged, this, &HLSignalConfigDialog::signalTypeChanged);

    // The standard button serves here as the way to choose no signal.
    QPushButton *restore = m_buttonBox->button(QDialogButtonBox::RestoreDefaults);
    if (m_allowNoSignal) {
        connect(restore, &QPushButton::clicked, this, &HLSignalConfigDialog::resetSignal);
    } else {
        m_buttonBox->removeButton(restore);
        // QDialogButtonBox::removeButton only detaches the button, so it has to be deleted here.
        delete restore;
    }
    updateUiState();
}

HLSignalConfigDialog::~HLSignalConfigDialog()
{
    HLUiStateWidgetSettings settings(uiStateGroup());
    HLUiStateHelpers::saveSize(this, settings, HLUiStateKeys::dialogSize());
}

QSharedPointer<HLConfigSignal> HLSignalConfigDialog::currentSignal() const
{
    const int index = m_typeBox->currentIndex();
    return index >= 0 && index < m_signals.size() ? m_signals.at(index) : QSharedPointer<HLConfigSignal>();
}

void HLSignalConfigDialog::retranslateUi()
{
    setWindowTitle(tr("Signal Parameters"));
    m_typeLabel->setText(tr("Signal Type"));
    m_paramsGroup->setTitle(tr("Signal Parameters"));
}

void HLSignalConfigDialog::signalTypeChanged()
{
    const int index = m_typeBox->currentIndex();
    // Only an empty entry is filled, so coming back to a kind shows what was entered before
    // instead of the defaults.
    if (index >= 0 && index < m_signals.size() && !m_signals.at(index)) {
        const HLSignalPlugin *type = m_types.at(index);
        HLConfigSignal *signal = type->createSignalConfig(m_root);
        if (signal)
            type->setDefaults(signal, m_channel, m_valueDescr);
        m_signals[index].reset(signal);
    }
    createSigUI();
    updateUiState();
}

void HLSignalConfigDialog::createSigUI()
{
    // The old editor goes first, which also takes it out of the layout. The pointer is cleared
    // because the return below would otherwise leave paramsWidget() dangling.
    delete m_paramsWidget;
    m_paramsWidget = nullptr;
    const QSharedPointer<HLConfigSignal> signal = currentSignal();
    if (!signal)
        return;
    m_paramsWidget = HLSignalConfigWidget::create(signal.data(), m_channel, m_valueDescr, true, m_paramsGroup);
    if (m_paramsWidget)
        m_paramsLayout->addWidget(m_paramsWidget);
}

void HLSignalConfigDialog::resetSignal()
{
    // Only moves the box; removing the editor is left to the connected signalTypeChanged. The
    // entries of m_signals are kept.
    m_typeBox->setCurrentIndex(-1);
}

void HLSignalConfigDialog::updateUiState()
{
    if (QPushButton *ok = m_buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(m_allowNoSignal || m_typeBox->currentIndex() >= 0);
}
