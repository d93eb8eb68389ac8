#ifndef HLTEXTLINEVALUECONFIGWIDGET_H
#define HLTEXTLINEVALUECONFIGWIDGET_H

#include "hl/config/values/hlconfigtextvalue.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlconfigmodificationsubop.h"
#include "hl/widgets/edits/hltextchangeinfo.h"

#include <QCoreApplication>

class HLLineEdit;
class HLTextLineValueConfigWidget;
class HLTextLineValueConfigSubOp;

using HLTextLineValueConfigWidgetOpFinishUpdater =
    HLConfigModificationSubOpWgtUpdater<HLTextLineValueConfigSubOp, HLTextLineValueConfigWidget>;

class HLTextLineValueConfigSubOp
    : public HLConfigModificationSubOp<HLConfigTextValue, HLTextLineValueConfigWidgetOpFinishUpdater,
                                       HLTextLineValueConfigSubOp>
{};

using HLTextLineValueConfigSubOpExecutor =
    HLConfigModificationSubOpExecutor<HLTextLineValueConfigSubOp, HLConfigTextValue>;
using HLTextLineValueConfigSubOpExecutorPtr =
    HLConfigModificationSubOpExecutorPtr<HLTextLineValueConfigSubOp, HLConfigTextValue>;

// One reported text change; quick successive changes merge into one step that keeps the first cursor position.
class HLTextLineValueConfigSubOpSetText final : public HLTextLineValueConfigSubOp
{
    Q_DECLARE_TR_FUNCTIONS(HLTextLineValueConfigSubOpSetText)
public:
    HLTextLineValueConfigSubOpSetText(const HLConfigTextValue &config, const HLTextChangeInfo &change);

    QString mergeKey() const override;
    QString description(const QString &parentName) const override;
    bool hasEffect() const override { return m_oldText != m_newText; }
    void exec(HLConfigTextValue &config, AcqError &err) override;
    void undo(HLConfigTextValue &config, AcqError &err) override;
    const HLTextLineValueConfigWidgetOpFinishUpdater &wgtUpdater() const override;
    bool mergeWith(HLTextLineValueConfigSubOp &previous) override;
    bool isMergeable() const override { return true; }

    const QString &oldText() const { return m_oldText; }
    const QString &newText() const { return m_newText; }
    int cursorBefore() const { return m_cursorBefore; }
    int cursorAfter() const { return m_cursorAfter; }

private:
    QString m_oldText;
    QString m_newText;
    int m_cursorBefore;
    int m_cursorAfter;
};

// Edits one text of the configuration in a line edit.
class HLTextLineValueConfigWidget : public HLBaseConfigWidget,
                                    public HLConfigSubOpWidget<HLTextLineValueConfigSubOp, HLConfigTextValue>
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
    HLConfigTextValue *subOpConfig() const override { return textConfig(); }

private:
    HLLineEdit *m_text;
    QMetaObject::Connection m_textConnection;
    // Set while an edit of this editor runs: the line edit already shows the text and its cursor.
    bool m_ownEdit = false;
};

#endif // HLTEXTLINEVALUECONFIGWIDGET_H
