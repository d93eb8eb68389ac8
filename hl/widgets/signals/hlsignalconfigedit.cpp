/*
 * Holds its own copy of a signal, hands it to the signal dialog and replaces it with the dialog's
 * result, refreshing the text before listeners are told.
 */
#include "hl/widgets/signals/hlsignalconfigedit.h"

#include "hl/config/signals/hlconfigsignal.h"
#include "hl/widgets/signals/hlsignalconfigdialog.h"

HLSignalConfigEdit::HLSignalConfigEdit(QWidget *parent)
    : HLConfigurableLineEdit(parent, true)
    , m_dialogParent(parent)
{
    setEditable(false);
}

void HLSignalConfigEdit::setSignalTypes(const HLConfigChannel *context, const HLConfigChannelDataDescr *valueDescr,
                                        const HLSignalPlugin::Family::List &signalTypes)
{
    m_context = context;
    m_valueDescr = valueDescr;
    m_signalTypes = signalTypes;
}

void HLSignalConfigEdit::setSignal(const HLConfigSignal *signal)
{
    // Cloned, so later changes to the caller's object do not show up here.
    m_signal.reset(signal ? signal->clone() : nullptr);
    updateText();
    emit signalConfigChanged();
}

void HLSignalConfigEdit::configure()
{
    HLSignalConfigDialog dialog(m_dialogParent, m_signal, m_context, m_valueDescr, m_signalTypes, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The shared pointer keeps the chosen signal alive after the dialog, a local object, is gone.
    m_signal = dialog.currentSignal();
    updateText();
    emit signalConfigChanged();
}

void HLSignalConfigEdit::updateText()
{
    setText(m_signal ? m_signal->displayText() : QString(), true);
}
