#ifndef MBXSERVICEMODULESBUFCONFIGPAGE_H
#define MBXSERVICEMODULESBUFCONFIGPAGE_H

#include "hl/devui/hldeviceconfigpage.h"

class HLConfigModificationOp;
class HLSpinBox;
class QCheckBox;
class QGroupBox;
class QLabel;

// The crate server's page "Modules data buffers": whether the server is told the modules' buffer sizes, and the
// send and receive sizes in KWords of 1024 words (the configuration holds words). Every change is one undoable
// operation. GUI thread only.
class MBXServiceModulesBufConfigPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit MBXServiceModulesBufConfigPage(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;
    void retranslateUi() override;

    QCheckBox *bufCfgEn() const { return m_bufCfgEn; }
    HLSpinBox *sendBufSize() const { return m_sendSize; }
    HLSpinBox *recvBufSize() const { return m_recvSize; }

public slots:
    void setBufCfgEnabled();
    void setSendBufSize();
    void setRecvBufSize();
    // Both sizes editable exactly when editing is on and the box is ticked.
    void updateCfgEnabled();

private:
    void submit(HLConfigModificationOp *op);

    QGroupBox *m_group;
    QLabel *m_bufCfgEnLabel;
    QLabel *m_sendLabel;
    QLabel *m_recvLabel;
    QCheckBox *m_bufCfgEn;
    HLSpinBox *m_sendSize;
    HLSpinBox *m_recvSize;
};

#endif // MBXSERVICEMODULESBUFCONFIGPAGE_H
