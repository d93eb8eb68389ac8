#ifndef EXPERIMENTMODESELECTIONWIDGET_H
#define EXPERIMENTMODESELECTIONWIDGET_H

#include "hl/widgets/hlbasewidget.h"

#include <QHash>
#include <QList>

class AXWExperimentMode;
class HLActionComboBox;
class QAction;
class QActionGroup;
class QLabel;

// The tool-bar choice between a recorded experiment and a preview run; the choice is kept for the next time.
// GUI thread only.
class ExperimentModeSelectionWidget : public HLBaseWidget
{
    Q_OBJECT
public:
    explicit ExperimentModeSelectionWidget(QWidget *parent = nullptr);
    // Stores the current mode's id.
    ~ExperimentModeSelectionWidget() override;

    // Execution first, then preview.
    QList<QAction *> actions() const;
    const AXWExperimentMode &currentMode() const { return *m_current; }
    HLActionComboBox *comboBox() const { return m_combo; }

    void retranslateUi() override;

signals:
    void modeChanged();

public slots:
    void setActionsEnabled(bool en);
    void onModeChangeAction(QAction *action);

private:
    void updateModeTexts();

    QLabel *m_label;
    HLActionComboBox *m_combo;
    QAction *m_execAction;
    QAction *m_previewAction;
    QActionGroup *m_group;
    QHash<QAction *, const AXWExperimentMode *> m_modes;
    const AXWExperimentMode *m_current;
};

#endif // EXPERIMENTMODESELECTIONWIDGET_H
