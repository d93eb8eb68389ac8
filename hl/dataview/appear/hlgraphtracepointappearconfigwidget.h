#ifndef HLGRAPHTRACEPOINTAPPEARCONFIGWIDGET_H
#define HLGRAPHTRACEPOINTAPPEARCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphtracepointappearparamswidget.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"
#include "hl/widgets/hldialog.h"

#include <QLineEdit>
#include <QPointer>

// "Anchor point appearance parameters": the parameters of a trace point, edited as they change; Close ends it,
// Return in a field does not. Its size comes back next time (400 x 200 the first time).
class HLGraphTracePointAppearConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // background: of the pen's preview, may be null; host: where the edits go, null applies them at once.
    HLGraphTracePointAppearConfigDialog(QWidget *parent, HLConfigGraphTracePointAppear *point, bool editEnabled,
                                        HLStoredObject *background, HLGraphTracePointAppearParamsSubOpExecutor *host);
    ~HLGraphTracePointAppearConfigDialog() override;

    HLGraphTracePointAppearParamsWidget *paramsEditor() const { return m_params; }

private:
    HLGraphTracePointAppearParamsWidget *m_params;
};

// A trace point as the graph draws it, centred on the field's background; without a point only the background.
class HLGraphTracePointAppearView : public QLineEdit
{
    Q_OBJECT
public:
    explicit HLGraphTracePointAppearView(QWidget *parent = nullptr);

    // Not owned, may be null.
    void setConfig(HLConfigGraphTracePointAppear *point);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<HLConfigGraphTracePointAppear> m_point;
};

// The preview of a trace point; a left click on it opens the parameters dialog (also read-only, then nothing
// changes).
class HLGraphTracePointAppearEdit : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLGraphTracePointAppearEdit(QWidget *parent = nullptr);
    ~HLGraphTracePointAppearEdit() override;

    // Not owned, may be null; the preview follows its changes.
    void setConfig(HLConfigGraphTracePointAppear *point, bool editEnabled);
    // The object whose style sheet gives the background the point is drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    void setSubOpExecutor(HLGraphTracePointAppearParamsSubOpExecutor *host) { m_host = host; }
    HLGraphTracePointAppearParamsSubOpExecutor *subOpExecutor() const { return m_host; }
    HLGraphTracePointAppearView *preview() const { return m_preview; }
    HLStoredObject *previewBackground() const { return m_background; }

public slots:
    void viewUpdate();
    void bgUpdate();
    // Runs the parameters dialog modally; nothing without a point.
    void configure() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    HLGraphTracePointAppearView *m_preview;
    QPointer<HLConfigGraphTracePointAppear> m_point;
    QPointer<HLStoredObject> m_background;
    bool m_editEnabled = true;
    HLGraphTracePointAppearParamsSubOpExecutor *m_host = nullptr;
    QMetaObject::Connection m_pointConnection;
    QMetaObject::Connection m_bgConnection;
};

// The trace point editor's edits, handed to its host.
using HLGraphTracePointAppearConfigSubOp = HLEmbeddedEdit<HLConfigGraphTracePointAppear>;
using HLGraphTracePointAppearConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphTracePointAppear>;
using HLGraphTracePointAppearConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphTracePointAppear>;

// The host of the dialog's parameters editor: its changes on the same point, key prefix "params_", the name
// unchanged; after undo and redo the trace point editor's preview gets the focus (the dialog is gone).
using HLGraphTracePointAppearConfigOpParams =
    HLEmbeddedSubHost<HLConfigGraphTracePointAppear, HLConfigGraphTracePointAppear>;
using HLGraphTracePointAppearConfigOpExecParams = HLGraphTracePointAppearConfigOpParams;
using HLGraphTracePointAppearConfigWidgetOpFinishUpdaterParams = HLGraphTracePointAppearConfigOpParams::Editor;

// A trace point ("anchor point"), one row high: its preview, which opens the parameters dialog. Changes go to the
// owner's host. GUI thread only.
class HLGraphTracePointAppearConfigWidget : public HLBaseConfigWidget,
                                            public HLEmbeddedEditor<HLConfigGraphTracePointAppear>
{
    Q_OBJECT
public:
    explicit HLGraphTracePointAppearConfigWidget(QWidget *parent = nullptr);

    // point is not owned and may be null.
    void init(HLConfigGraphTracePointAppear *point, bool editEnabled);
    HLConfigGraphTracePointAppear *pointConfig() const { return static_cast<HLConfigGraphTracePointAppear *>(config()); }
    HLGraphTracePointAppearEdit *pointEdit() const { return m_edit; }
    void setPreviewBackground(HLStoredObject *background) { m_edit->setPreviewBackground(background); }

protected:
    HLConfigGraphTracePointAppear *editedValue() const override { return pointConfig(); }

private:
    HLGraphTracePointAppearEdit *m_edit;
    HLGraphTracePointAppearConfigOpParams m_paramsHost;
};

#endif // HLGRAPHTRACEPOINTAPPEARCONFIGWIDGET_H
