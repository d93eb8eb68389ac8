#ifndef HLPROCCHMODULEWINDOWEDCONFIGWIDGET_H
#define HLPROCCHMODULEWINDOWEDCONFIGWIDGET_H

#include "hl/chui/modules/hlprocchmodulegenparamswidget.h"

#include <QWidget>

#include <memory>

class HLConfigProcChModuleWindowed;
class HLConfigWindowParamChangeOpExecutor;
class HLMathWindowConfigWidget;
class QGroupBox;

// "General module configuration" of a windowed module: the window editor, whose picks become undoable window
// changes of the module. GUI thread only.
class HLProcChModuleWindowGenConfigWidget : public QWidget
{
    Q_OBJECT
public:
    ~HLProcChModuleWindowGenConfigWidget() override;

    // Binds the module's window once, with an executor of the kind's operation.
    void setModuleConfig(HLConfigProcChModuleWindowed *module, bool editEnabled);
    HLMathWindowConfigWidget *windowWidget() const { return m_window; }

protected:
    HLProcChModuleWindowGenConfigWidget(QWidget *parent, const QString &name);
    void changeEvent(QEvent *event) override;
    virtual void retranslateUi() = 0;
    virtual HLConfigWindowParamChangeOpExecutor *createExecutor(HLConfigProcChModuleWindowed *module) const = 0;

    QGroupBox *m_group;

private:
    HLMathWindowConfigWidget *m_window;
    std::unique_ptr<HLConfigWindowParamChangeOpExecutor> m_executor;
};

class HLProcChModuleFFTGenConfigWidget final : public HLProcChModuleWindowGenConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleFFTGenConfigWidget(QWidget *parent = nullptr);

protected:
    void retranslateUi() override;
    HLConfigWindowParamChangeOpExecutor *createExecutor(HLConfigProcChModuleWindowed *module) const override;
};

class HLProcChModuleACDCGenConfigWidget final : public HLProcChModuleWindowGenConfigWidget
{
    Q_OBJECT
public:
    explicit HLProcChModuleACDCGenConfigWidget(QWidget *parent = nullptr);

protected:
    void retranslateUi() override;
    HLConfigWindowParamChangeOpExecutor *createExecutor(HLConfigProcChModuleWindowed *module) const override;
};

// "FFT": the input channels over the window and the spectrum outputs.
class HLProcChModuleFFTConfigWidget final : public HLProcChModuleGenParamsWidget
{
    Q_OBJECT
public:
    HLProcChModuleFFTConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    HLProcChModuleFFTGenConfigWidget *gen() const { return m_gen; }

private:
    HLProcChModuleFFTGenConfigWidget *m_gen;
};

// "ACDC": the input channels over the window, the calculated parameters and the outputs.
class HLProcChModuleACDCConfigWidget final : public HLProcChModuleGenParamsWidget
{
    Q_OBJECT
public:
    HLProcChModuleACDCConfigWidget(QWidget *parent, HLConfigProcChModule *module, bool editEnabled);
    HLProcChModuleACDCGenConfigWidget *gen() const { return m_gen; }

private:
    HLProcChModuleACDCGenConfigWidget *m_gen;
};

#endif // HLPROCCHMODULEWINDOWEDCONFIGWIDGET_H
