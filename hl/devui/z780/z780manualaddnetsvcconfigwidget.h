#ifndef Z780MANUALADDNETSVCCONFIGWIDGET_H
#define Z780MANUALADDNETSVCCONFIGWIDGET_H

#include "hl/widgets/hlbasewidget.h"

namespace Acq {
class DeviceInfo;
class z780DeviceRefNetSvc;
} // namespace Acq
class HLServiceInstNameEdit;
class HLSpinBox;
class QGroupBox;
class QLabel;

// The parameters of a U780 / U240 found by the instance name of its network service: the name (not empty, at
// most 64 bytes in UTF-8) and the connection time-out. Restores them from the view-state group
// "Z780ManualAddNetSvcConfigWidget" and saves them there when destroyed. GUI thread only.
class Z780ManualAddNetSvcConfigWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit Z780ManualAddNetSvcConfigWidget(QWidget *parent = nullptr);
    ~Z780ManualAddNetSvcConfigWidget() override;

    void retranslateUi() override;
    bool isNameSet() const { return m_ok; }
    // A new reference (caller owns) for info with the name as typed and the time-out.
    Acq::z780DeviceRefNetSvc *createRef(const Acq::DeviceInfo &info) const;
    void loadRef(const Acq::z780DeviceRefNetSvc &ref);

    HLServiceInstNameEdit *nameEdit() const { return m_name; }
    HLSpinBox *timeoutBox() const { return m_timeout; }

signals:
    void okStateChanged(bool ok);

public slots:
    void checkOkState();

private:
    QGroupBox *m_group;
    QLabel *m_nameLbl;
    QLabel *m_timeoutLbl;
    HLServiceInstNameEdit *m_name;
    HLSpinBox *m_timeout;
    bool m_ok = false;
};

#endif // Z780MANUALADDNETSVCCONFIGWIDGET_H
