#ifndef HLREMOTEUDPLISTENPOINTCONFIGDIALOG_H
#define HLREMOTEUDPLISTENPOINTCONFIGDIALOG_H

#include "hl/storageui/remote/hlremoteudpparamsdialog.h"

class HLConfig;
class HLConfigUdpListenPoint;
class HLSpinBox;
class QLabel;

// Edits the port of a copy of a listen point (its groups come along), or of a new point on port 45454. The caller
// reads point() after Accepted. GUI thread only.
class HLRemoteUdpListenPointConfigDialog : public HLRemoteUdpParamsDialog
{
    Q_OBJECT
public:
    HLRemoteUdpListenPointConfigDialog(QWidget *parent, HLConfig *root, const HLConfigUdpListenPoint *point);

    // The dialog's own copy.
    HLConfigUdpListenPoint *point() const { return m_point; }
    HLSpinBox *portBox() const { return m_port; }

    void retranslateUi() override;

public slots:
    void setPort();
    void updateUi();
    void updateUiState();

private:
    HLConfigUdpListenPoint *m_point;
    QLabel *m_labelPort;
    HLSpinBox *m_port;
};

#endif // HLREMOTEUDPLISTENPOINTCONFIGDIALOG_H
