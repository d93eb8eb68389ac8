#ifndef HLTIMEFORMATCONFIGWIDGETS_H
#define HLTIMEFORMATCONFIGWIDGETS_H

#include "hl/config/timeformats/hlconfigstdabsdatetimeformats.h"
#include "hl/config/timeformats/hltimeformatrelativetimeconfig.h"
#include "hl/widgets/delegates/hltabletimeintervaldelegate.h"
#include "hl/widgets/values/hltimeformatconfigwidget.h"

#include <QMetaType>

class HLComboBox;
class QLabel;

Q_DECLARE_METATYPE(const HLConfigStdAbsDateTimeFormat *)
Q_DECLARE_METATYPE(const HLTimeFormatRelativeTimePredefFmt *)

// The parameter editors of the three time formats: one box of choices each. A choice the user makes is an
// operation on the tracker's configuration (HLConfigModificationTracker) when the editor has a provider, and is
// set on the parameters directly when it has none; with editing disabled the box is disabled too. GUI thread only.

class HLTimeFormatAbsDateTimeConfigWidget : public HLTimeFormatParamsWidget
{
    Q_OBJECT
public:
    HLTimeFormatAbsDateTimeConfigWidget(QWidget *parent, HLConfigTimeFormatParams *params,
                                        const HLTimeFormatConfigOpProvider *provider, bool editEnabled);
    ~HLTimeFormatAbsDateTimeConfigWidget() override;

    HLComboBox *formatBox() const { return m_box; }
    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

private slots:
    void setDateTimeFormat();

private:
    QLabel *m_label;
    HLComboBox *m_box;
};

class HLTimeFormatIntervalsCountConfigWidget : public HLTimeFormatParamsWidget
{
    Q_OBJECT
public:
    HLTimeFormatIntervalsCountConfigWidget(QWidget *parent, HLConfigTimeFormatParams *params,
                                           const HLTimeFormatConfigOpProvider *provider, bool editEnabled);
    ~HLTimeFormatIntervalsCountConfigWidget() override;

    HLComboBox *unitsBox() const { return m_box; }
    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

private slots:
    void setTimeUnit();

private:
    QLabel *m_label;
    HLComboBox *m_box;
};

class HLTimeFormatRelativeTimeConfigWidget : public HLTimeFormatParamsWidget
{
    Q_OBJECT
public:
    HLTimeFormatRelativeTimeConfigWidget(QWidget *parent, HLConfigTimeFormatParams *params,
                                         const HLTimeFormatConfigOpProvider *provider, bool editEnabled);
    ~HLTimeFormatRelativeTimeConfigWidget() override;

    HLComboBox *formatBox() const { return m_box; }
    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

private slots:
    void setTimeFormat();

private:
    QLabel *m_label;
    HLComboBox *m_box;
};

// Attaches the three editors to their kinds (HLTimeFormatEditorHook); called from hlDataviewRegister().
void hlRegisterTimeFormatEditors();

#endif // HLTIMEFORMATCONFIGWIDGETS_H
