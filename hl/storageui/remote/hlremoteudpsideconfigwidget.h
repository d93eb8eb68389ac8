#ifndef HLREMOTEUDPSIDECONFIGWIDGET_H
#define HLREMOTEUDPSIDECONFIGWIDGET_H

#include "hl/edit/hlbaseconfigwidget.h"

class HLConfigModificationOp;
class QCheckBox;
class QGroupBox;
class QVBoxLayout;

// Base of the two columns of the remote-control page: a titled box whose "enabled" switch comes first and turns
// the column's other controls on; the kind adds them below it. Switching is one operation; without edit rights
// nothing can be changed. GUI thread only.
class HLRemoteUdpSideConfigWidget : public HLBaseConfigWidget
{
    Q_OBJECT
public:
    QCheckBox *enabledBox() const { return m_en; }

    using QWidget::setEnabled;

public slots:
    void setEnabled();
    void uiStateUpdate();

protected:
    explicit HLRemoteUdpSideConfigWidget(QWidget *parent);

    QGroupBox *groupBox() const { return m_group; }
    QVBoxLayout *groupLayout() const { return m_groupLayout; }
    // Binds side (not owned) like HLBaseConfigWidget::setConfig; bindLists binds the kind's lists before the
    // controls are updated and, with edit rights, connected.
    template <class Bind> void bindSide(HLStoredObject *side, bool editEnabled, Bind bindLists)
    {
        HLBaseConfigWidget::setConfig(side, editEnabled, true);
        bindLists();
        uiStateUpdate();
        if (editEnabled)
            connectEnabledBox();
    }

    // Whether the bound side is switched on.
    virtual bool isSideEnabled() const = 0;
    // Turns the controls below the switch on or off.
    virtual void setSideControlsEnabled(bool on) = 0;
    // The edit that switches the side.
    virtual HLConfigModificationOp *enabledOp(bool enabled) const = 0;

private:
    void connectEnabledBox();

    QGroupBox *m_group;
    QVBoxLayout *m_groupLayout;
    QCheckBox *m_en;
};

#endif // HLREMOTEUDPSIDECONFIGWIDGET_H
