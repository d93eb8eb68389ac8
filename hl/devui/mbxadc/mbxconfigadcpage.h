#ifndef MBXCONFIGADCPAGE_H
#define MBXCONFIGADCPAGE_H

#include "hl/devui/hldeviceconfigpage.h"
#include "hl/edit/hleditproperty.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QSignalBlocker>
#include <QVariant>

#include <cstddef>

namespace Acq {
class Unit;
}
class HLAdcChannelsConfigModel;
class HLDevChannelsConfigView;
class HLDeviceConfigTransfStatsWidget;
class HLSeqAdcFreqConfigCtl;
class HLSeqAdcFreqConfigCtlWidget;
class QFormLayout;
class QLabel;

// The ADC page of a crate ADC module, the frame the models fill: "ADC Channels" over the channel table, then one row
// with the "Data acquisition frequency" block and the model's mode lists, then the transfer speeds. It answers
// "default", "adc" and "sync". The model's page fills its lists, connects them to its edit slots (or disables them
// without the edit flag) and binds its channel table in onDeviceSet. The view state (the table's columns under
// "ChannelsView", the frequency unit under "FreqUnit", the speeds' units) is kept in the group named after the
// model's page class. A model whose frequency is one of a list of codes has no frequency block: its mode form
// stands at the left of the row, the page answers "default" and "adc" only and the table's height follows its rows.
// GUI thread only.
class MBXConfigAdcPage : public HLDeviceConfigPageWidget
{
    Q_OBJECT
public:
    // A list item: the configuration value and its text, marked for translation in the model page's context.
    struct ModeItem
    {
        int value;
        const char *text;
    };

    QStringList pageIds() const override;
    bool selectChannel(const QString &configKey) override;
    void saveUiState() override;
    void restoreUiState() override;

    HLDevChannelsConfigView *channelsView() const { return m_view; }
    // Null without the frequency block.
    HLSeqAdcFreqConfigCtlWidget *freqBlock() const { return m_freqBlock; }
    // Null until the page is bound, and without the frequency block.
    HLSeqAdcFreqConfigCtl *adcFreqCtl() const;
    HLDeviceConfigTransfStatsWidget *stats() const { return m_stats; }

    // The value an item's data stands for: the enumeration's value, else the data converted to an integer, else 0.
    template <class Enum> static int itemValue(const QVariant &data)
    {
        if (data.userType() == qMetaTypeId<Enum>())
            return int(data.value<Enum>());
        bool ok = false;
        const int value = data.toInt(&ok);
        return ok ? value : 0;
    }
    template <class Enum> static int currentValue(const HLComboBox *box) { return itemValue<Enum>(box->currentData()); }
    // Selects the first item standing for value, else the first item.
    template <class Enum> static void selectValue(HLComboBox *box, int value)
    {
        int index = 0;
        for (int i = 0; i < box->count(); ++i) {
            if (itemValue<Enum>(box->itemData(i)) == value) {
                index = i;
                break;
            }
        }
        box->setCurrentIndex(index);
    }

protected:
    // uiStateGroup: the model page's class name; defaultFreqUnit: the unit shown until one was chosen.
    MBXConfigAdcPage(QWidget *parent, const QString &uiStateGroup, const Acq::Unit &defaultFreqUnit);
    // Without the frequency block.
    MBXConfigAdcPage(QWidget *parent, const QString &uiStateGroup);

    // Appends a row of the mode form: the label and a new list.
    HLComboBox *addModeList(const QString &label, const QString &objectName);
    // The same for a declared property: its label and key.
    template <class Object> HLComboBox *addModeList(const HLEditProperty<Object, int> &property)
    {
        return addModeList(property.label(), property.key());
    }
    // Appends a row of the mode form with the editor.
    void addModeRow(const QString &label, QWidget *editor);
    // Fills the list once, silently, with the items (texts translated in context).
    template <class Enum, std::size_t N>
    static void fillList(HLComboBox *box, const char *context, const ModeItem (&items)[N])
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const ModeItem &item : items)
            box->addItem(QCoreApplication::translate(context, item.text), QVariant::fromValue(Enum(item.value)));
    }
    // Fills the list once, silently, with the property's choices.
    template <class Enum, class Object>
    static void fillList(HLComboBox *box, const HLEditProperty<Object, int> &property)
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const auto &choice : property.choices())
            box->addItem(property.choiceText(choice), QVariant::fromValue(Enum(choice.value)));
    }
    // Shows or hides a row of the mode form, its label with it.
    void setModeRowVisible(QWidget *editor, bool visible);
    // A frequency as the code lists show it: in kHz above 1000 Hz, else in Hz, 'g' form with 6 significant digits
    // in the program language's locale.
    static QString freqText(double hz);
    // Fills the list once, silently, with one item per code 0 to count - 1, the code as a plain integer.
    static void fillFreqCodeList(HLComboBox *box, int count, double (*freqByCode)(int));
    // Binds the channel table (its rows built by the model page), the frequency block and the statistics block
    // to the device, with the page's edit flag. A model without a separate channel frequency shows it disabled.
    void bindBlocks(HLAdcChannelsConfigModel *model);

private:
    void build(bool freqBlock);

    QString m_uiStateGroup;
    const Acq::Unit *m_defaultFreqUnit;
    QLabel *m_label;
    HLDevChannelsConfigView *m_view;
    HLSeqAdcFreqConfigCtlWidget *m_freqBlock = nullptr;
    QFormLayout *m_modesForm;
    HLDeviceConfigTransfStatsWidget *m_stats;
};

#endif // MBXCONFIGADCPAGE_H
