#ifndef HLNETWORKINTERFACECONFIGDIALOG_H
#define HLNETWORKINTERFACECONFIGDIALOG_H

#include "hl/widgets/network/hlnetworkinterfacesmodel.h"

#include <QDialog>

class HLConfigNetworkIface;
class HLLineEdit;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class TableParamsView;

// Chooses the network interface to use from the computer's interfaces.
class HLNetworkInterfaceConfigDialog : public QDialog
{
    Q_OBJECT
public:
    HLNetworkInterfaceConfigDialog(QWidget *parent, const HLConfigNetworkIface &iface);
    ~HLNetworkInterfaceConfigDialog() override;

    // The edited copy, read after exec.
    HLConfigNetworkIface *netIface() const { return m_iface; }
    HLNetworkInterfacesModel *model() { return &m_model; }
    TableParamsView *view() const { return m_view; }
    QCheckBox *enabledBox() const { return m_en; }
    HLLineEdit *selectedIfaceEdit() const { return m_selIface; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    // Selects the configured interface among the listed ones, or clears the selection.
    void selectConfigured();

public slots:
    void uiStateUpdate();
    void setEnabled();
    void ifaceSelectionChanged();
    void onDoubleClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QLabel *m_label2;
    HLLineEdit *m_selIface;
    QCheckBox *m_en;
    QLabel *m_label;
    TableParamsView *m_view;
    QDialogButtonBox *m_buttonBox;
    HLConfigNetworkIface *m_iface;
    HLNetworkInterfacesModel m_model;
    bool m_updating = false;
};

#endif // HLNETWORKINTERFACECONFIGDIALOG_H
