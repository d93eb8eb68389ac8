#ifndef HLCONFIGFILESELECTIONWIDGET_H
#define HLCONFIGFILESELECTIONWIDGET_H

#include "hl/widgets/edits/hlconfigurablelineedit.h"

class HLTextChangeTracker;

// A file or directory name typed or chosen in a dialog that derived kinds supply.
class HLConfigFileSelectionWidget : public HLConfigurableLineEdit
{
    Q_OBJECT
public:
    explicit HLConfigFileSelectionWidget(QWidget *parent);

    QString fileName() const { return text(); }
    void setFileName(const QString &name, bool cursorToStart = true) { setText(name, cursorToStart); }
    HLTextChangeTracker *textChangeTracker() const;

    void configure() override;

signals:
    void fileNameChanged(const QString &name);

protected:
    // Called by configure in the GUI thread: shows the dialog, returns the chosen name or empty on cancel.
    virtual QString selectFile(QWidget *dialogParent, const QString &currentName) = 0;

private:
    QWidget *m_dialogParent;
};

#endif // HLCONFIGFILESELECTIONWIDGET_H
