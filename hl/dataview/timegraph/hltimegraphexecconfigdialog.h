#ifndef HLTIMEGRAPHEXECCONFIGDIALOG_H
#define HLTIMEGRAPHEXECCONFIGDIALOG_H

#include "hl/dataview/grapheditors/hlgraphaxisscaleconfigwidget.h"
#include "hl/dataview/timegraph/hltimegraphexecconfig.h"
#include "hl/edit/tableparameter.h"
#include "hl/edit/tableparamsmodel.h"
#include "hl/widgets/hlbasewidget.h"
#include "hl/widgets/hldialog.h"

class QDialogButtonBox;
class QGroupBox;
class QSplitter;
class TableParamsView;

// A column of the run-time value axes table.
class HLTimeGraphValueAxesExecConfigModelParam : public TableParameter<HLTimeGraphValueAxisExecConfig *>
{};

// "Name": the axis name when the entry was made; read-only.
class HLTimeGraphValueAxesExecConfigModelParamName final : public HLTimeGraphValueAxesExecConfigModelParam
{
public:
    QString name() const override;
    int defaultWidth() const override { return 250; }
    bool isReadOnly(HLTimeGraphValueAxisExecConfig *) const override { return true; }
    bool keepsReadOnlyBackground(HLTimeGraphValueAxisExecConfig *) const override { return true; }
    QVariant value(HLTimeGraphValueAxisExecConfig *item, int role) const override;
};

// The entries of run-time settings, one row each in their order. GUI thread only.
class HLTimeGraphValueAxesExecConfigModel final : public TableParamsModel<HLTimeGraphValueAxisExecConfig>
{
    Q_OBJECT
public:
    HLTimeGraphValueAxesExecConfigModel();
    ~HLTimeGraphValueAxesExecConfigModel() override;

    // Not owned; null empties the table.
    void setConfig(HLTimeGraphExecConfig *config);
    HLTimeGraphValueAxisExecConfig *entry(int row) const;
};

// The list of the value axes beside the scale of the selected one (changed at once, unrecorded; the script stays as
// saved); the table's columns and the splitter come back
// next time (group "HLTimeGraphValueAxisExecConfigWidget": "AxesView", "SplitterState"). GUI thread only.
class HLTimeGraphValueAxisExecConfigWidget final : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphValueAxisExecConfigWidget(QWidget *parent = nullptr);
    // Saves the table's and the splitter's state.
    ~HLTimeGraphValueAxisExecConfigWidget() override;

    // Not owned; selects the first axis, if any.
    void setConfig(HLTimeGraphExecConfig *config);
    // A row outside the table clears the selection.
    void selectRow(int row);

    TableParamsView *axesView() const { return m_view; }
    HLGraphAxisScaleConfigWidget *scaleEditor() const { return m_scale; }
    QSplitter *splitter() const { return m_splitter; }

    void retranslateUi() override;

public slots:
    // The scale editor on the selected entry's scale, or reset and disabled.
    void updateSelection();

private:
    HLTimeGraphValueAxesExecConfigModel m_model;
    QSplitter *m_splitter;
    QGroupBox *m_listGroup;
    QGroupBox *m_scaleGroup;
    TableParamsView *m_view;
    HLGraphAxisScaleConfigWidget *m_scale;
    HLGraphExecConfigEditHost<HLConfigGraphAxisScale> m_scaleHost;
};

// The run-time settings widget: the value axes ("axes"). GUI thread only.
class HLTimeGraphExecConfigWidget final : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit HLTimeGraphExecConfigWidget(QWidget *parent = nullptr);

    // Not owned.
    void setConfig(HLTimeGraphExecConfig *config);
    HLTimeGraphValueAxisExecConfigWidget *axesWidget() const { return m_axes; }

private:
    HLTimeGraphExecConfig *m_config = nullptr;
    HLTimeGraphValueAxisExecConfigWidget *m_axes;
};

// "Time Graph Configuration": the value axis scales of a copy of a time graph's run-time settings, which the caller
// applies when the dialog is accepted; nothing is recorded or stored. Its size comes back next time (group
// "HLTimeGraphExecConfigDialog", "DialogSize", first 600 x 500). GUI thread only.
class HLTimeGraphExecConfigDialog final : public HLDialog
{
    Q_OBJECT
public:
    HLTimeGraphExecConfigDialog(QWidget *parent, const HLTimeGraphExecConfig &config);
    // Saves the size.
    ~HLTimeGraphExecConfigDialog() override;

    // The copy as the user left it.
    const HLTimeGraphExecConfig &config() const { return m_config; }
    HLTimeGraphExecConfigWidget *configWidget() const { return m_widget; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

    bool acceptOnEnter() const override { return true; }
    bool rejectOnEscape() const override { return true; }
    bool canAccept() override { return true; }
    void retranslateUi() override;

private:
    HLTimeGraphExecConfig m_config;
    HLTimeGraphExecConfigWidget *m_widget;
    QDialogButtonBox *m_buttons;
};

#endif // HLTIMEGRAPHEXECCONFIGDIALOG_H
