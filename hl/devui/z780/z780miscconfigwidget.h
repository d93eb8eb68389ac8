#ifndef Z780MISCCONFIGWIDGET_H
#define Z780MISCCONFIGWIDGET_H

#include "hl/devui/hldeviceconfigpage.h"

class HLComboBox;

// The miscellaneous page of a Z780 device ("Miscellaneous", U240 only): the range of the source that supplies
// external devices. It answers "misc"; a choice is one Z780MiscConfigOpSetExtUSrcRange edit. GUI thread only.
class Z780MiscConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780MiscConfigWidget(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    HLComboBox *rangeList() const { return m_range; }

public slots:
    void setExtUSrcRange();

private:
    HLComboBox *m_range;
    bool m_supported = false;
};

#endif // Z780MISCCONFIGWIDGET_H
