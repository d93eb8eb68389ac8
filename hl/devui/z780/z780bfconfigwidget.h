#ifndef Z780BFCONFIGWIDGET_H
#define Z780BFCONFIGWIDGET_H

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/widgets/hlconfigfileselectionwidget.h"

class QCheckBox;

// The signal processor's firmware file (".ldr"): typed or chosen in the open-file dialog; a run of typing within
// the tracker's merge window is one Z780BfConfigOpSetFirmwareFile edit. Makes no edit until bound.
class Z780BfFirmwareFileConfigWidget : public HLConfigFileSelectionWidget
{
    Q_OBJECT
public:
    explicit Z780BfFirmwareFileConfigWidget(QWidget *parent = nullptr);

    void setDevice(HLConfigDevice *device, bool editEnabled);

public slots:
    void updateFirmwareFile();
    void setFirmwareFile();
    void onEditingFinished();

protected:
    QString selectFile(QWidget *dialogParent, const QString &currentName) override;

private:
    HLConfigDevice *m_device = nullptr;
    bool m_updating = false;
};

// The signal processor page of a Z780 device ("Blackfin DSP"): the firmware file and the switch that uses the
// processor; the file is editable only while the processor is used. It answers "dsp". GUI thread only.
class Z780BfConfigWidget : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    explicit Z780BfConfigWidget(QWidget *parent = nullptr);

    QStringList pageIds() const override;
    QString title() const override;
    void onDeviceSet() override;
    void updateFromConfig() override;

    QCheckBox *enableBox() const { return m_enable; }
    Z780BfFirmwareFileConfigWidget *fileEdit() const { return m_file; }

public slots:
    void setBfEnabled();

private:
    Z780BfFirmwareFileConfigWidget *m_file;
    QCheckBox *m_enable;
};

#endif // Z780BFCONFIGWIDGET_H
