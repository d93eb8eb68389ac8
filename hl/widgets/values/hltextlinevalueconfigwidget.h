#ifndef HLTEXTLINEVALUECONFIGWIDGET_H
#define HLTEXTLINEVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

class HLLineEdit;

// The text line's edits, handed to its host.
using HLTextLineValueConfigSubOp = HLEmbeddedEdit<HLConfigTextValue>;
using HLTextLineValueConfigSubOpExecutor = HLEmbeddedEditHost<HLConfigTextValue>;
using HLTextLineValueConfigSubOpExecutorPtr = HLEmbeddedEditor<HLConfigTextValue>;
using HLTextLineValueConfigWidgetOpFinishUpdater = HLTextLineValueConfigSubOp::Show;

// One reported text change; quick successive changes merge into one step that keeps the first cursor position.
struct HLTextLineValueConfigSubOpSetText : HLTextLineValueConfigSubOp
{
    HLTextLineValueConfigSubOpSetText(const HLConfigTextValue &config, const HLTextChangeInfo &change);
};

// Edits one text of the configuration in a line edit.
class HLTextLineValueConfigWidget : public HLBaseConfigWidget,
                                    public HLEmbeddedEditor<HLConfigTextValue>
{
    Q_OBJECT
public:
    explicit HLTextLineValueConfigWidget(QWidget *parent = nullptr);

    // config is never null; without editEnabled the line edit is read-only and reports nothing.
    void setConfig(HLConfigTextValue *config, bool editEnabled);
    HLConfigTextValue *textConfig() const { return static_cast<HLConfigTextValue *>(config()); }
    HLLineEdit *textEdit() const { return m_text; }

    void editEnabledChanged(bool enabled) override;
    void updateFromConfig() override;

public slots:
    void setText(const HLTextChangeInfo &change);

protected:
    HLConfigTextValue *editedValue() const override { return textConfig(); }

private:
    HLLineEdit *m_text;
    QMetaObject::Connection m_textConnection;
    // Set while an edit of this editor runs: the line edit already shows the text and its cursor.
    bool m_ownEdit = false;
};

#endif // HLTEXTLINEVALUECONFIGWIDGET_H
