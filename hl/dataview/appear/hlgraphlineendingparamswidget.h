#ifndef HLGRAPHLINEENDINGPARAMSWIDGET_H
#define HLGRAPHLINEENDINGPARAMSWIDGET_H

#include "hl/dataview/model/hlconfiggraphlineappear.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"

#include <QList>

class HLDoubleSpinBox;
class HLGraphLineEndingStyleBox;
class QCheckBox;
class QLabel;

// The line ending parameters editor's edits, handed to its host.
using HLGraphLineEndingParamsSubOp = HLEmbeddedEdit<HLConfigGraphLineEnding>;
using HLGraphLineEndingParamsSubOpExecutor = HLEmbeddedEditHost<HLConfigGraphLineEnding>;
using HLGraphLineEndingParamsSubOpExecutorPtr = HLEmbeddedEditor<HLConfigGraphLineEnding>;
using HLGraphLineEndingParamsWidgetOpFinishUpdater = HLGraphLineEndingParamsSubOp::Show;

// Key "style", "%1 style change from '%2' to '%3'"; none of the four merges.
struct HLGraphLineEndingParamsSubOpSetStyle : HLGraphLineEndingParamsSubOp
{
    HLGraphLineEndingParamsSubOpSetStyle(const HLConfigGraphLineEndingStyle &oldStyle,
                                         const HLConfigGraphLineEndingStyle &newStyle);
};

// Key "width", "%1 width change from %2 to %3"; widths equal but for 1e-12 of their size change nothing.
struct HLGraphLineEndingParamsSubOpSetWidth : HLGraphLineEndingParamsSubOp
{
    HLGraphLineEndingParamsSubOpSetWidth(double oldWidth, double newWidth);
};

// Key "length", "%1 length change from %2 to %3".
struct HLGraphLineEndingParamsSubOpSetLength : HLGraphLineEndingParamsSubOp
{
    HLGraphLineEndingParamsSubOpSetLength(double oldLength, double newLength);
};

// Key "inverse", "Enable %1 inversion" or "Disable ...".
struct HLGraphLineEndingParamsSubOpSetInverse : HLGraphLineEndingParamsSubOp
{
    HLGraphLineEndingParamsSubOpSetInverse(bool oldInverse, bool newInverse);
};

// Style, width, length and inversion of a line ending; the controls the style does not use are disabled. Changes
// go to the owner's host. Read-only or disabled and connected to nothing while editing is disabled. GUI thread only.
class HLGraphLineEndingParamsWidget : public HLBaseConfigWidget, public HLEmbeddedEditor<HLConfigGraphLineEnding>
{
    Q_OBJECT
public:
    explicit HLGraphLineEndingParamsWidget(QWidget *parent = nullptr);

    // ending is not owned and may be null.
    void init(HLConfigGraphLineEnding *ending, bool editEnabled);
    HLConfigGraphLineEnding *endingConfig() const { return static_cast<HLConfigGraphLineEnding *>(config()); }
    HLGraphLineEndingStyleBox *styleBox() const { return m_style; }
    HLDoubleSpinBox *widthBox() const { return m_width; }
    HLDoubleSpinBox *lengthBox() const { return m_length; }
    QCheckBox *inverseBox() const { return m_inverse; }

    void updateFromConfig() override;
    void editEnabledChanged(bool editable) override;
    void retranslateUi() override;

public slots:
    // Build the change from the control's value; nothing unless modifyAllowed().
    void setStyle();
    void setWidth();
    void setLength();
    void setInverse();
    // Enables the controls the ending's style uses.
    void updateUiState();

protected:
    HLConfigGraphLineEnding *editedValue() const override { return endingConfig(); }

private:
    HLGraphLineEndingStyleBox *m_style;
    HLDoubleSpinBox *m_width;
    HLDoubleSpinBox *m_length;
    QCheckBox *m_inverse;
    QList<QLabel *> m_labels;
    QList<QMetaObject::Connection> m_connections;
};

#endif // HLGRAPHLINEENDINGPARAMSWIDGET_H
