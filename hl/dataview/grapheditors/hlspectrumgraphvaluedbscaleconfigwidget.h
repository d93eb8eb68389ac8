#ifndef HLSPECTRUMGRAPHVALUEDBSCALECONFIGWIDGET_H
#define HLSPECTRUMGRAPHVALUEDBSCALECONFIGWIDGET_H

#include "hl/dataview/model/hlspectrumgraphconfig.h"
#include "hl/edit/hlbaseconfigwidget.h"
#include "hl/edit/hlembeddededit.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QMetaType>

class QCheckBox;
class QLabel;

Q_DECLARE_METATYPE(const HLSpectrumGraphDbScaleZeroPointType *)

using HLSpectrumGraphValueDbScaleConfigSubOp = HLEmbeddedEdit<HLSpectrumGraphValueDbScaleConfig>;

// "dbscale_en": "Enable <name> decibel scale" or "Disable ..."; the same state changes nothing.
struct HLSpectrumGraphValueDbScaleConfigSubOpSetDbScaleEnabled : HLSpectrumGraphValueDbScaleConfigSubOp
{
    HLSpectrumGraphValueDbScaleConfigSubOpSetDbScaleEnabled(bool oldEnabled, bool newEnabled);
};

// "dbscale_zerotype": "Change <name> decibel zero type from '<old>' to '<new>'"; the same type changes nothing.
struct HLSpectrumGraphValueDbScaleConfigSubOpSetDbZeroType : HLSpectrumGraphValueDbScaleConfigSubOp
{
    HLSpectrumGraphValueDbScaleConfigSubOpSetDbZeroType(const HLSpectrumGraphDbScaleZeroPointType &oldType,
                                                        const HLSpectrumGraphDbScaleZeroPointType &newType);
};

// The decibel zero-point types in their list order, each item's data the type; starts on the largest signal.
class HLSpectrumGraphValueAxisDbZeroTypeBox : public HLComboBox
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphValueAxisDbZeroTypeBox(QWidget *parent = nullptr);

    const HLSpectrumGraphDbScaleZeroPointType *currentType() const;
    // The type's item; the first when none matches.
    void setCurrentType(const HLSpectrumGraphDbScaleZeroPointType &type);
    void retranslateUi() override;
};

// The decibel scale of a spectrum graph's value axis: "Enabled" and "Zero Level Type". Its edits go to the host its
// owner set; without one (the run-time settings dialog) they change the scale at once. Read-only while editing is
// disabled. GUI thread only.
class HLSpectrumGraphValueDbScaleConfigWidget : public HLBaseConfigWidget,
                                                public HLEmbeddedEditor<HLSpectrumGraphValueDbScaleConfig>
{
    Q_OBJECT
public:
    explicit HLSpectrumGraphValueDbScaleConfigWidget(QWidget *parent = nullptr);

    // dbScale is not owned and may be null.
    void setConfig(HLSpectrumGraphValueDbScaleConfig *dbScale, bool editEnabled);
    HLSpectrumGraphValueDbScaleConfig *dbScaleConfig() const
    {
        return static_cast<HLSpectrumGraphValueDbScaleConfig *>(config());
    }
    QCheckBox *enabledBox() const { return m_enabled; }
    HLSpectrumGraphValueAxisDbZeroTypeBox *zeroTypeBox() const { return m_zeroType; }

    void updateFromConfig() override;
    void editEnabledChanged(bool enabled) override;
    void retranslateUi() override;

public slots:
    // Nothing unless modifyAllowed().
    void setDbScaleEnabled();
    void setDbZeroType();

protected:
    HLSpectrumGraphValueDbScaleConfig *editedValue() const override { return dbScaleConfig(); }

private:
    QLabel *m_enabledLabel;
    QLabel *m_zeroTypeLabel;
    QCheckBox *m_enabled;
    HLSpectrumGraphValueAxisDbZeroTypeBox *m_zeroType;
};

#endif // HLSPECTRUMGRAPHVALUEDBSCALECONFIGWIDGET_H
