#ifndef HLREMOTEUDPPARAMSDIALOG_H
#define HLREMOTEUDPPARAMSDIALOG_H

#include "hl/widgets/hldialog.h"

class HLConfigNetworkIface;
class HLNetworkInterfaceEdit;
class QDialogButtonBox;
class QFormLayout;
class QLabel;

// Base of the remote-control parameter dialogs: a form of labelled rows above Ok and Cancel; the dialog's size is
// kept under its object name. The kinds edit a copy that the caller reads after Accepted. GUI thread only.
class HLRemoteUdpParamsDialog : public HLDialog
{
    Q_OBJECT
public:
    ~HLRemoteUdpParamsDialog() override;

    QDialogButtonBox *buttonBox() const { return m_buttons; }

protected:
    HLRemoteUdpParamsDialog(QWidget *parent, const QString &name);

    // The parent of the rows' fields.
    QWidget *formWidget() const { return m_formWidget; }
    // Appends field under a label named labelName; returns the label.
    QLabel *addRow(const char *labelName, QWidget *field);
    // Called once the rows are in: sets the texts and restores the size (defaultSize the first time).
    void finishForm(const QSize &defaultSize);
    void setOkEnabled(bool enabled);
    // Copies the interface chosen in edit to target unless the dialog is filling its controls.
    void copyNetIface(const HLNetworkInterfaceEdit *edit, HLConfigNetworkIface *target) const;

    // True while the dialog fills its controls from the copy.
    bool m_updating = false;

private:
    QString m_stateGroup;
    QWidget *m_formWidget;
    QFormLayout *m_form;
    QDialogButtonBox *m_buttons;
};

#endif // HLREMOTEUDPPARAMSDIALOG_H
