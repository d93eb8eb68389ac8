#ifndef HLSIGNALCONFIGDIALOG_H
#define HLSIGNALCONFIGDIALOG_H

#include "hl/config/signals/hlsignalplugin.h"
#include "hl/widgets/hldialog.h"

#include <QSharedPointer>
#include <QVector>

class HLComboBox;
class HLConfigChannel;
class HLConfigChannelDataDescr;
class HLConfigSignal;
class HLSignalConfigWidget;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// "Signal Parameters": the user picks a signal kind among the offered ones and edits its parameters. The
// dialog edits its own copies: the handed-in signal is cloned, never changed, so a cancelled dialog leaves it
// as it was; the caller takes currentSignal() after an accept and applies it through an operation of its own.
// Each kind keeps the values entered for it while the dialog lives. GUI thread only.
class HLSignalConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // signal may be null; channel and valueDescr (not owned, may be null) go to the kinds' defaults and editors.
    // With allowNoSignal the user may choose no kind (Restore Defaults); otherwise Ok needs a kind.
    HLSignalConfigDialog(QWidget *parent, const QSharedPointer<HLConfigSignal> &signal,
                         const HLConfigChannel *channel, const HLConfigChannelDataDescr *valueDescr,
                         const HLSignalPlugin::Family::List &signalTypes, bool allowNoSignal);
    ~HLSignalConfigDialog() override;

    // The signal of the selected kind; null when no kind is selected.
    QSharedPointer<HLConfigSignal> currentSignal() const;
    // The editor of the selected kind; null when it has none.
    HLSignalConfigWidget *paramsWidget() const { return m_paramsWidget; }
    HLComboBox *typeBox() const { return m_typeBox; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

    bool acceptOnEnter() const override { return false; }
    void retranslateUi() override;

public slots:
    // Makes the selected kind's signal with its defaults on first selection, then rebuilds the editor.
    void signalTypeChanged();
    void createSigUI();
    // Selects no kind.
    void resetSignal();
    void updateUiState();

private:
    const HLConfigChannel *m_channel;
    const HLConfigChannelDataDescr *m_valueDescr;
    HLConfig *m_root;
    HLSignalPlugin::Family::List m_types;
    // One per offered kind, in the box's order.
    QVector<QSharedPointer<HLConfigSignal>> m_signals;
    HLSignalConfigWidget *m_paramsWidget = nullptr;
    bool m_allowNoSignal;

    QLabel *m_typeLabel;
    HLComboBox *m_typeBox;
    QGroupBox *m_paramsGroup;
    QVBoxLayout *m_paramsLayout;
    QDialogButtonBox *m_buttonBox;
};

#endif // HLSIGNALCONFIGDIALOG_H
