#ifndef HLTRANSDUCERTYPESPECIALMODECONFIGWIDGET_H
#define HLTRANSDUCERTYPESPECIALMODECONFIGWIDGET_H

#include "hl/conv/hldatameasmodeconfigwidget.h"

#include <QPointer>

class HLComboBox;
class HLConfigTransducerType;
class HLConfigTransducerTypes;
class QLabel;
class QVBoxLayout;

// The special measurement mode of a transducer type: "Not specified" or one mode kind, and below the choice the
// kind's own parameter editor, whose edits come back here to become operations on the type. GUI thread only.
class HLTransducerTypeSpecialModeConfigWidget : public HLBaseConfigWidget, public HLDataSpecMeasModeConfigSubOpExecutor
{
    Q_OBJECT
public:
    explicit HLTransducerTypeSpecialModeConfigWidget(QWidget *parent = nullptr);
    ~HLTransducerTypeSpecialModeConfigWidget() override;

    // Once, before the type is set.
    void setup(HLConfigTransducerTypes *types, bool editEnabled);
    HLConfigTransducerType *type() const;

    HLComboBox *modeBox() const { return m_modeBox; }
    // The shown mode's parameter editor, or null.
    HLDataSpecMeasModeConfigWidget *modeParamsWidget() const { return m_paramsWidget; }

    // Takes ownership of subOp; false when it was refused or failed.
    bool exec(HLConfigDataSpecMeasMode &mode, HLDataSpecMeasModeConfigSubOp edit) override;

    void updateFromConfig() override;
    void retranslateUi() override;

public slots:
    // Rebuilds the parameter editor when the type's mode changed kind.
    void specModeWidgetUpdate();
    // Runs the change to the chosen kind.
    void setSpecModeType();

private:
    void selectShownMode();

    QLabel *m_label;
    HLComboBox *m_modeBox;
    QWidget *m_params;
    QVBoxLayout *m_paramsLayout;
    QPointer<HLConfigDataSpecMeasMode> m_mode;
    HLDataSpecMeasModeConfigWidget *m_paramsWidget = nullptr;
    bool m_editing = false;
};

#endif // HLTRANSDUCERTYPESPECIALMODECONFIGWIDGET_H
