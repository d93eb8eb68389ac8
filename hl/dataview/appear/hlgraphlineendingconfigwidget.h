#ifndef HLGRAPHLINEENDINGCONFIGWIDGET_H
#define HLGRAPHLINEENDINGCONFIGWIDGET_H

#include "hl/dataview/appear/hlgraphlineendingparamswidget.h"
#include "hl/widgets/edits/hlconfigurablelineedit.h"
#include "hl/widgets/hldialog.h"

#include <QLineEdit>
#include <QPointer>

class HLConfigPen;
class HLStoredObject;

// "Line Ending Decoration Parameters": the parameters of one line ending, edited as they change; Close ends it.
// Its size comes back next time (400 x 200 the first time).
class HLGraphLineEndingConfigDialog : public HLDialog
{
    Q_OBJECT
public:
    // host: where the parameters' edits go; null applies them at once.
    HLGraphLineEndingConfigDialog(QWidget *parent, HLConfigGraphLineEnding *ending, bool editEnabled,
                                  HLGraphLineEndingParamsSubOpExecutor *host);
    ~HLGraphLineEndingConfigDialog() override;

    HLGraphLineEndingParamsWidget *paramsEditor() const { return m_params; }

private:
    HLGraphLineEndingParamsWidget *m_params;
};

// A line ending as the graph draws it: a stroke of the line pen's colour from the side to the centre, ending there
// in the decoration (mirrored: from the right, pointing left). Without an ending only the field's background.
class HLGraphLineEndingView : public QLineEdit
{
    Q_OBJECT
public:
    explicit HLGraphLineEndingView(QWidget *parent = nullptr);

    // Neither is owned; both may be null.
    void setLineEnding(HLConfigGraphLineEnding *ending);
    void setLinePen(HLConfigPen *pen);
    void setMirrored(bool mirrored);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<HLConfigGraphLineEnding> m_ending;
    QPointer<HLConfigPen> m_pen;
    bool m_mirrored = false;
};

// The preview of a line ending; a left click on it opens the parameters dialog (also read-only, then nothing
// changes).
class HLGraphLineEndingEdit : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLGraphLineEndingEdit(QWidget *parent = nullptr);
    ~HLGraphLineEndingEdit() override;

    // Not owned, may be null; the preview follows their changes.
    void setLineEnding(HLConfigGraphLineEnding *ending, bool editEnabled);
    void setLinePen(HLConfigPen *pen);
    // The object whose style sheet gives the background the ending is drawn on; not owned, may be null.
    void setPreviewBackground(HLStoredObject *background);
    void setMirrored(bool mirrored) { m_preview->setMirrored(mirrored); }
    void setSubOpExecutor(HLGraphLineEndingParamsSubOpExecutor *host) { m_host = host; }
    HLGraphLineEndingParamsSubOpExecutor *subOpExecutor() const { return m_host; }
    HLGraphLineEndingView *preview() const { return m_preview; }
    HLConfigGraphLineEnding *lineEnding() const { return m_ending; }
    bool isEditEnabled() const { return m_editEnabled; }

public slots:
    void viewUpdate();
    void bgUpdate();
    // Runs the parameters dialog modally; nothing without an ending.
    void configure() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    HLGraphLineEndingView *m_preview;
    QPointer<HLConfigGraphLineEnding> m_ending;
    QPointer<HLConfigPen> m_pen;
    QPointer<HLStoredObject> m_background;
    bool m_editEnabled = true;
    HLGraphLineEndingParamsSubOpExecutor *m_host = nullptr;
    QMetaObject::Connection m_endingConnection;
    QMetaObject::Connection m_penConnection;
    QMetaObject::Connection m_bgConnection;
};

// The line ending editor's edits, handed to its host.
using HLGraphLineEndingConfigSubOp = HLEmbeddedEdit<HLConfigGraphLineEnding>;
using HLGraphLineEndingConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphLineEnding>;
using HLGraphLineEndingConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphLineEnding>;

// The host of the dialog's parameters editor: its changes on the same ending, key prefix "params_", the name
// unchanged; after undo and redo the line ending editor's preview gets the focus (the dialog is gone).
using HLGraphLineEndingConfigOpParams = HLEmbeddedSubHost<HLConfigGraphLineEnding, HLConfigGraphLineEnding>;
using HLGraphLineEndingConfigOpExecParams = HLGraphLineEndingConfigOpParams;
using HLGraphLineEndingConfigWidgetOpFinishUpdaterParams = HLGraphLineEndingConfigOpParams::Editor;

// A line ending, one row high: its preview, which opens the parameters dialog. Changes go to the owner's host.
// GUI thread only.
class HLGraphLineEndingConfigWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphLineEnding>
{
    Q_OBJECT
public:
    explicit HLGraphLineEndingConfigWidget(QWidget *parent = nullptr);

    // ending is not owned and may be null; mirrored: the lower end of a line.
    void init(HLConfigGraphLineEnding *ending, bool editEnabled, bool mirrored);
    HLConfigGraphLineEnding *endingConfig() const { return static_cast<HLConfigGraphLineEnding *>(config()); }
    HLGraphLineEndingEdit *endingEdit() const { return m_edit; }
    void setPreviewBackground(HLStoredObject *background) { m_edit->setPreviewBackground(background); }
    void setLinePen(HLConfigPen *pen) { m_edit->setLinePen(pen); }

protected:
    HLConfigGraphLineEnding *editedValue() const override { return endingConfig(); }

private:
    HLGraphLineEndingEdit *m_edit;
    HLGraphLineEndingConfigOpParams m_paramsHost;
};

#endif // HLGRAPHLINEENDINGCONFIGWIDGET_H
