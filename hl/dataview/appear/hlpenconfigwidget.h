#ifndef HLPENCONFIGWIDGET_H
#define HLPENCONFIGWIDGET_H

#include "hl/dataview/appear/hlpenconfigparamswidget.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"
#include "hl/widgets/hldialog.h"

#include <QPointer>

class HLPenParamsViewWidget;
class HLStoredObject;

// "Pen parameters configuration": the parameters of a pen, edited as they change; Close ends it. Its size comes
// back next time (400 x 200 the first time).
class HLPenConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // host: where the parameters' edits go; null applies them at once.
    HLPenConfigDialog(QWidget *parent, HLConfigPen *pen, bool editEnabled, HLPenConfigParamsSubOpExecutor *host);
    ~HLPenConfigDialog() override;

    HLPenConfigParamsWidget *paramsEditor() const { return m_params; }
    void retranslateUi() override;

private:
    HLPenConfigParamsWidget *m_params;
};

// The preview of a pen; a left click on it opens the pen dialog (also read-only, then nothing changes).
class HLPenConfigEdit : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLPenConfigEdit(QWidget *parent = nullptr);
    ~HLPenConfigEdit() override;

    // pen is not owned and may be null.
    void setPenConfig(HLConfigPen *pen, bool editEnabled);
    void setSubOpExecutor(HLPenConfigParamsSubOpExecutor *host) { m_host = host; }
    HLPenConfigParamsSubOpExecutor *subOpExecutor() const { return m_host; }
    // The object whose style sheet gives the background the pen is drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    HLPenParamsViewWidget *preview() const { return m_preview; }

public slots:
    void penViewUpdate();
    void bgUpdate();
    // Runs the pen dialog modally; nothing without a pen.
    void configure() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    HLPenParamsViewWidget *m_preview;
    QPointer<HLConfigPen> m_pen;
    QPointer<HLStoredObject> m_background;
    bool m_editEnabled = true;
    HLPenConfigParamsSubOpExecutor *m_host = nullptr;
    QMetaObject::Connection m_penConnection;
    QMetaObject::Connection m_bgConnection;
};

// The pen editor's edits, handed to its host.
using HLPenConfigSubOp = HLEmbeddedEdit<HLConfigPen>;
using HLPenConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigPen>;
using HLPenConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigPen>;
using HLPenConfigWidgetOpFinishUpdater = HLPenConfigSubOp::Show;

// The host of the dialog's parameters editor: its changes seen from the pen, key prefix "pen_manual_", the owner's
// name passed on unchanged; after undo and redo the pen editor's preview gets the focus (the dialog is gone).
using HLPenManualParamsConfigOp = HLEmbeddedSubHost<HLConfigPen, HLConfigPenParams>;
using HLPenConfigOpExecManualParams = HLPenManualParamsConfigOp;
using HLPenConfigWidgetOpFinishUpdaterManualParams = HLPenManualParamsConfigOp::Editor;

// A pen, one row high: its preview, which opens the pen dialog. Changes go to the owner's host. GUI thread only.
class HLPenConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigPen>
{
    Q_OBJECT
public:
    explicit HLPenConfigWidget(QWidget *parent = nullptr);

    // config is not owned and may be null.
    void init(HLConfigPen *config, bool editEnabled);
    HLConfigPen *penConfig() const { return static_cast<HLConfigPen *>(config()); }
    HLPenConfigEdit *penEdit() const { return m_pen; }
    void setPreviewBackground(HLStoredObject *background) { m_pen->setPreviewBackground(background); }

protected:
    HLConfigPen *editedValue() const override { return penConfig(); }

private:
    HLPenConfigEdit *m_pen;
    HLPenManualParamsConfigOp m_paramsHost;
};

#endif // HLPENCONFIGWIDGET_H
