#ifndef HLREMOTEUDPSENDCONFIGWIDGET_H
#define HLREMOTEUDPSENDCONFIGWIDGET_H

#include "hl/storageui/remote/hlremoteudpsideconfigwidget.h"

class HLConfigRemoteUdpSend;
class HLRemoteUdpDestPointsConfigWidget;
class QLabel;

// The sending column of the remote-control page: whether the start and stop commands are sent, and where. Every
// switch is one operation; without edit rights nothing can be changed. GUI thread only.
class HLRemoteUdpSendConfigWidget : public HLRemoteUdpSideConfigWidget
{
    Q_OBJECT
public:
    explicit HLRemoteUdpSendConfigWidget(QWidget *parent = nullptr);
    ~HLRemoteUdpSendConfigWidget() override;

    // Binds send (not owned).
    void setConfig(HLConfigRemoteUdpSend *send, bool editEnabled);
    HLConfigRemoteUdpSend *sendConfig() const;

    QGroupBox *commandsGroup() const { return m_commands; }
    QCheckBox *wrStartCmdBox() const { return m_wrStart; }
    QCheckBox *wrStopCmdBox() const { return m_wrStop; }
    HLRemoteUdpDestPointsConfigWidget *destPointsWidget() const { return m_destPoints; }

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    void setWrStartCmdEnabled();
    void setWrStopCmdEnabled();

protected:
    bool isSideEnabled() const override;
    void setSideControlsEnabled(bool on) override;
    HLConfigModificationOp *enabledOp(bool enabled) const override;

private:
    QGroupBox *m_commands;
    QLabel *m_wrStartLabel;
    QCheckBox *m_wrStart;
    QLabel *m_wrStopLabel;
    QCheckBox *m_wrStop;
    HLRemoteUdpDestPointsConfigWidget *m_destPoints;
};

#endif // HLREMOTEUDPSENDCONFIGWIDGET_H
