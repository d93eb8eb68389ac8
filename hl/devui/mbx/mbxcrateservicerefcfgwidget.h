#ifndef MBXCRATESERVICEREFCFGWIDGET_H
#define MBXCRATESERVICEREFCFGWIDGET_H

#include "acq/mbx/acqmbxserviceref.h"
#include "hl/widgets/hlbasewidget.h"

#include <QMetaType>

class HLComboBox;
class HLConfig;

// The choice of a crate's server: "Not specified" (the local default server), then the servers configured in the
// script. Items hold the configured servers' references, which must outlive the widget. GUI thread only.
class MBXCrateServiceRefCfgWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit MBXCrateServiceRefCfgWidget(QWidget *parent = nullptr);

    void retranslateUi() override;

    // "Not specified", then every top-level configured server in order, by custom name or reference text.
    void fillServers(HLConfig *config);
    // The item of the crate reference's server; "Not specified" when it has none or it is not configured.
    void selectServerOf(const Acq::DeviceRef *crateRef);
    // The chosen server's reference, or null for "Not specified".
    const Acq::MBXServiceRef *selectedServerRef() const;

    HLComboBox *svc() const { return m_svc; }

private:
    HLComboBox *m_svc;
};

Q_DECLARE_METATYPE(const Acq::MBXServiceRef *)

#endif // MBXCRATESERVICEREFCFGWIDGET_H
