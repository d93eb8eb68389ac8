/*
 * Builds the editor that belongs to an export format and moves values between its controls and the
 * format configuration. registerEditors attaches one factory per format id to the plugin family,
 * and create looks the factory up by the configuration's plugin, so it must run after the
 * registration. Each editor sets up its controls, connects them and then calls uiUpdate to show
 * the stored values. From then on a control's signal runs a slot that writes to the configuration
 * if modifyAllowed agrees, and updateFromConfig carries values the other way.
 */
#include "hl/storageui/export/hldataexportformatparamswidget.h"

#include "hl/config/values/hlconfigdatadisplayformatreal.h"
#include "hl/core/hlpluginfamily.h"
#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/storage/export/hldataexportcsv.h"
#include "hl/storage/export/hldataexportformat.h"
#include "hl/storage/export/hldataexportlvm.h"
#include "hl/storage/export/hldataexportmera.h"
#include "hl/storage/export/hldataexportxlsx.h"
#include "hl/storageui/export/hltextencodingparamsconfigwidget.h"
#include "hl/widgets/edits/hlcombobox.h"
#include "hl/widgets/edits/hlspinbox.h"
#include "hl/widgets/values/hlchannelvaluedisplayformatconfigwidget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
using Family = HLPluginFamily<HLDataExportFormatPlugin>;

// The label gets the form's parent widget as its parent, so the form must already be installed on
// a widget, as formOf does. It is returned without text: the editor's retranslateUi fills it in,
// and so has to run after the rows are added.
QLabel *addRow(QFormLayout *form, int row, const char *labelName, QWidget *field)
{
    auto *label = new QLabel(form->parentWidget());
    label->setObjectName(QLatin1String(labelName));
    form->setWidget(row, QFormLayout::LabelRole, label);
    form->setWidget(row, QFormLayout::FieldRole, field);
    return label;
}

// The widget must not have a layout yet, since Qt refuses a second one. Zero margins keep the rows
// in line with the form of the surrounding format editor.
QFormLayout *formOf(QWidget *widget)
{
    auto *form = new QFormLayout(widget);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    return form;
}

// Shows text unless the edit holds it already (keeps the cursor where the user types).
void showText(QLineEdit *edit, const QString &text)
{
    // Typing changes the configuration, which may bring an update back here with the same text.
    // Setting it again would move the cursor to the end after a keystroke in the middle.
    if (edit->text() != text)
        edit->setText(text);
}

// ---- CSV

class HLDataExportFormatCSVConfigWidget final : public HLDataExportFormatParamsWidget
{
    Q_OBJECT
public:
    // Only the delimiter controls are handled by this class. The encoding and the value format are
    // parts of the same configuration, each with an editor of its own that is bound directly to
    // its part.
    HLDataExportFormatCSVConfigWidget(QWidget *parent, HLDataExportFormatCSVConfig *format, bool editEnabled)
        : HLDataExportFormatParamsWidget(parent, format, editEnabled)
    {
        setObjectName(QStringLiteral("HLDataExportFormatCSVConfigWidget"));
        auto *layout = new QVBoxLayout(this);
        layout->setObjectName(QStringLiteral("verticalLayout"));
        layout->setContentsMargins(0, 0, 0, 0);

        m_delimiterGroup = new QGroupBox(this);
        m_delimiterGroup->setObjectName(QStringLiteral("delimiterGroup"));
        auto *delimiterLayout = new QVBoxLayout(m_delimiterGroup);
        m_delimiter = new HLComboBox(m_delimiterGroup);
        m_delimiter->setObjectName(QStringLiteral("delimeter"));
        delimiterLayout->addWidget(m_delimiter);
        m_spaceAfter = new QCheckBox(m_delimiterGroup);
        m_spaceAfter->setObjectName(QStringLiteral("spaceAfterDelimiter"));
        delimiterLayout->addWidget(m_spaceAfter);
        layout->addWidget(m_delimiterGroup);

        m_encodingGroup = new QGroupBox(this);
        m_encodingGroup->setObjectName(QStringLiteral("encodingGroup"));
        auto *encodingLayout = new QVBoxLayout(m_encodingGroup);
        m_encoding = new HLTextEncodingParamsConfigWidget(m_encodingGroup);
        m_encoding->setObjectName(QStringLiteral("encodingParams"));
        encodingLayout->addWidget(m_encoding);
        layout->addWidget(m_encodingGroup);

        m_valsFmtGroup = new QGroupBox(this);
        m_valsFmtGroup->setObjectName(QStringLiteral("valsFmtGroup"));
        auto *valsFmtLayout = new QVBoxLayout(m_valsFmtGroup);
        m_valsFmt = new HLChannelValueDisplayFormatConfigWidget(m_valsFmtGroup);
        m_valsFmt->setObjectName(QStringLiteral("valsFmt"));
        valsFmtLayout->addWidget(m_valsFmt);
        layout->addWidget(m_valsFmtGroup);
        retranslateUi();

        // The items hold pointers to the shared delimiter objects, not copies, and
        // updateFromConfig finds them by address. Filling comes before connecting, so the first
        // item added is not written to the configuration as if the user had chosen it.
        for (const HLConfigTextFieldsDelimiter *delimiter : HLConfigTextFieldsDelimiters::all())
            m_delimiter->addItem(delimiter->displayName(), QVariant::fromValue(delimiter));
        m_encoding->setConfig(format->encoding(), editEnabled);
        m_valsFmt->setConfig(format->valueFormat(), editEnabled);
        // The slots test the edit flag themselves: these controls stay enabled read-only.
        connect(m_delimiter, &HLComboBox::currentItemChanged, this, &HLDataExportFormatCSVConfigWidget::setDelimiter);
        connect(m_spaceAfter, &QCheckBox::stateChanged, this,
                &HLDataExportFormatCSVConfigWidget::setSpaceAfterDelimiter);
        // Comes last because updateFromConfig needs the items and both controls.
        uiUpdate();
    }

    void updateFromConfig() override
    {
        const HLConfigTextFieldsDelimiterParams *params = csv()->delimiter();
        // The address of the stored delimiter is compared with the pointers in the items. If it is
        // not among them, findData gives -1 and the first entry is shown.
        const int index = m_delimiter->findData(QVariant::fromValue(&params->delimiter()));
        m_delimiter->setCurrentIndex(index >= 0 ? index : 0);
        m_spaceAfter->setChecked(params->spaceAfterDelim());
    }

    void retranslateUi() override
    {
        m_delimiterGroup->setTitle(tr("Delimiter"));
        m_spaceAfter->setText(tr("Space after delimiter"));
        m_encodingGroup->setTitle(tr("Encoding"));
        m_valsFmtGroup->setTitle(tr("Values Format"));
        const QList<const HLConfigTextFieldsDelimiter *> delimiters = HLConfigTextFieldsDelimiters::all();
        // Texts are matched to items by position, which works because the constructor added them
        // in the order of all(). On the first call the list is still empty and the loop does
        // nothing.
        for (int i = 0; i < m_delimiter->count() && i < delimiters.size(); ++i)
            m_delimiter->setItemText(i, delimiters.at(i)->displayName());
    }

    void setDelimiter()
    {
        const auto *delimiter = m_delimiter->currentData().value<const HLConfigTextFieldsDelimiter *>();
        // An empty selection has a null delimiter and is treated like a refused edit, so the combo
        // box goes back to the stored one.
        if (modifyAllowed() && delimiter)
            csv()->delimiter()->setDelimiter(*delimiter);
        else
            showStored();
    }

    void setSpaceAfterDelimiter()
    {
        // The check box can be clicked even when editing is off; the refused click is undone by
        // showing the stored state again.
        if (modifyAllowed())
            csv()->delimiter()->setSpaceAfterDelim(m_spaceAfter->isChecked());
        else
            showStored();
    }

private:
    // The factory has checked the configuration's class with qobject_cast before making this
    // editor, which is what the cast relies on.
    HLDataExportFormatCSVConfig *csv() const { return static_cast<HLDataExportFormatCSVConfig *>(formatConfig()); }
    // A refused edit shows the stored value again.
    void showStored()
    {
        // uiUpdate moves the controls, their signals reach the slots, and a slot refused during
        // that time would come here. Without this test it would call uiUpdate again from within
        // itself.
        if (!isUpdating())
            uiUpdate();
    }

    QGroupBox *m_delimiterGroup;
    HLComboBox *m_delimiter;
    QCheckBox *m_spaceAfter;
    QGroupBox *m_encodingGroup;
    HLTextEncodingParamsConfigWidget *m_encoding;
    QGroupBox *m_valsFmtGroup;
    HLChannelValueDisplayFormatConfigWidget *m_valsFmt;
};

// ---- LVM

class HLDataExportFormatLvmConfigWidget final : public HLDataExportFormatParamsWidget
{
    Q_OBJECT
public:
    // The edit flag is taken once, here: it decides whether the line is connected or disabled. A
    // later change of the flag is met by HLDataExportFormatConfigWidget, which builds a new
    // editor.
    HLDataExportFormatLvmConfigWidget(QWidget *parent, HLDataExportFormatLvmConfig *format, bool editEnabled)
        : HLDataExportFormatParamsWidget(parent, format, editEnabled)
    {
        setObjectName(QStringLiteral("HLDataExportFormatLvmConfigWidget"));
        QFormLayout *form = formOf(this);
        m_description = new QLineEdit(this);
        m_description->setObjectName(QStringLiteral("description"));
        m_label = addRow(form, 0, "label", m_description);
        retranslateUi();
        // The connection is made before the uiUpdate below, so filling the line may already call
        // setDescription; its modifyAllowed test decides whether anything is written.
        if (editEnabled)
            connect(m_description, &QLineEdit::textChanged, this, &HLDataExportFormatLvmConfigWidget::setDescription);
        else
            m_description->setEnabled(false);
        uiUpdate();
    }

    void updateFromConfig() override { showText(m_description, lvm()->description()); }
    void retranslateUi() override { m_label->setText(tr("Description")); }

    void setDescription()
    {
        // Nothing is restored on refusal, unlike in the CSV editor: without edit the line is
        // disabled and its signal is not connected.
        if (modifyAllowed())
            lvm()->setDescription(m_description->text());
    }

private:
    HLDataExportFormatLvmConfig *lvm() const { return static_cast<HLDataExportFormatLvmConfig *>(formatConfig()); }

    QLabel *m_label;
    QLineEdit *m_description;
};

// ---- Mera

class HLDataExportFormatMeraValueFormatBox final : public HLComboBox
{
    Q_OBJECT
public:
    // Offers the Mera value formats as pointers to their shared objects, which lets a stored
    // format be found by address.
    explicit HLDataExportFormatMeraValueFormatBox(QWidget *parent)
        : HLComboBox(parent)
    {
        for (const HLDataExportFormatMeraValueFormat *format : HLDataExportFormatMeraValueFormats::all())
            addItem(format->displayName(), QVariant::fromValue(format));
        // This is only a starting selection. No slot is connected yet, and the editor's
        // updateFromConfig replaces it with the configuration's format.
        setCurrentIndex(findData(QVariant::fromValue(&HLDataExportFormatMeraValueFormats::r8())));
    }

    // Gives null when no item is selected, so callers have to test the result.
    const HLDataExportFormatMeraValueFormat *currentFormat() const
    {
        return currentData().value<const HLDataExportFormatMeraValueFormat *>();
    }

    // The box renews its own item names; retranslateUi of the Mera editor sets only the row
    // labels.
    void retranslateUi() override
    {
        for (int i = 0; i < count(); ++i) {
            if (const auto *format = itemData(i).value<const HLDataExportFormatMeraValueFormat *>())
                setItemText(i, format->displayName());
        }
    }
};

class HLDataExportFormatMeraConfigWidget final : public HLDataExportFormatParamsWidget
{
    Q_OBJECT
public:
    // Without edit no signal is connected and the controls are disabled, so the slots can run only
    // in an editor built with editing on.
    HLDataExportFormatMeraConfigWidget(QWidget *parent, HLDataExportFormatMeraConfig *format, bool editEnabled)
        : HLDataExportFormatParamsWidget(parent, format, editEnabled)
    {
        setObjectName(QStringLiteral("HLDataExportFormatMeraConfigWidget"));
        QFormLayout *form = formOf(this);
        m_experimentName = new QLineEdit(this);
        m_experimentName->setObjectName(QStringLiteral("experimentName"));
        m_labelExperiment = addRow(form, 0, "label", m_experimentName);
        m_productName = new QLineEdit(this);
        m_productName->setObjectName(QStringLiteral("productName"));
        m_labelProduct = addRow(form, 1, "label_2", m_productName);
        m_valuesFormat = new HLDataExportFormatMeraValueFormatBox(this);
        m_valuesFormat->setObjectName(QStringLiteral("valuesFormat"));
        m_labelFormat = addRow(form, 2, "label_3", m_valuesFormat);
        m_createDir = new QCheckBox(this);
        m_createDir->setObjectName(QStringLiteral("createDir"));
        m_labelCreateDir = addRow(form, 3, "label_4", m_createDir);
        retranslateUi();
        if (editEnabled) {
            connect(m_experimentName, &QLineEdit::textChanged, this,
                    &HLDataExportFormatMeraConfigWidget::setExpremientName);
            connect(m_productName, &QLineEdit::textChanged, this, &HLDataExportFormatMeraConfigWidget::setProductName);
            connect(m_valuesFormat, &HLComboBox::currentItemChanged, this,
                    &HLDataExportFormatMeraConfigWidget::setValueFormat);
            connect(m_createDir, &QCheckBox::stateChanged, this, &HLDataExportFormatMeraConfigWidget::setCreateDir);
        } else {
            // The casts give the list one element type; the controls are of different classes and
            // the loop could not deduce a common one.
            for (QWidget *control : {static_cast<QWidget *>(m_experimentName), static_cast<QWidget *>(m_productName),
                                     static_cast<QWidget *>(m_valuesFormat), static_cast<QWidget *>(m_createDir)})
                control->setEnabled(false);
        }
        uiUpdate();
    }

    void updateFromConfig() override
    {
        const HLDataExportFormatMeraConfig *format = mera();
        showText(m_experimentName, format->experimentName());
        showText(m_productName, format->productName());
        // valueFormat returns a reference to a shared object, and its address is the key of the
        // item. An address that is not in the list selects the first entry.
        const int index = m_valuesFormat->findData(QVariant::fromValue(&format->valueFormat()));
        m_valuesFormat->setCurrentIndex(index >= 0 ? index : 0);
        // The box shows the same property that HLDataExportDialog::accept reads to choose between
        // asking for a directory and asking for a file. Ticking it therefore changes which kind of
        // target the user is asked for.
        m_createDir->setChecked(format->exportsToDirectory());
    }

    void retranslateUi() override
    {
        m_labelExperiment->setText(tr("Experiment name"));
        m_labelProduct->setText(tr("Product name"));
        m_labelFormat->setText(tr("Values format"));
        m_labelCreateDir->setText(tr("Create new directory"));
    }

    void setExpremientName()
    {
        if (modifyAllowed())
            mera()->setExperimentName(m_experimentName->text());
    }
    void setProductName()
    {
        if (modifyAllowed())
            mera()->setProductName(m_productName->text());
    }
    void setValueFormat()
    {
        const HLDataExportFormatMeraValueFormat *format = m_valuesFormat->currentFormat();
        // currentFormat is null while nothing is selected, and the setter takes a reference, so
        // the test must come before the dereference.
        if (modifyAllowed() && format)
            mera()->setValueFormat(*format);
    }
    void setCreateDir()
    {
        if (modifyAllowed())
            mera()->setCreateDir(m_createDir->isChecked());
    }

private:
    HLDataExportFormatMeraConfig *mera() const { return static_cast<HLDataExportFormatMeraConfig *>(formatConfig()); }

    QLabel *m_labelExperiment;
    QLineEdit *m_experimentName;
    QLabel *m_labelProduct;
    QLineEdit *m_productName;
    QLabel *m_labelFormat;
    HLDataExportFormatMeraValueFormatBox *m_valuesFormat;
    QLabel *m_labelCreateDir;
    QCheckBox *m_createDir;
};

// ---- XLSX

class HLDataExportFormatXlsxConfigWidget final : public HLDataExportFormatParamsWidget
{
    Q_OBJECT
public:
    // Upper end of the lines-per-page range; the lower end is 1, so a page without data lines
    // cannot be entered.
    static constexpr int maxLinesOnPage = 1048575;

    HLDataExportFormatXlsxConfigWidget(QWidget *parent, HLDataExportFormatXlsxConfig *format, bool editEnabled)
        : HLDataExportFormatParamsWidget(parent, format, editEnabled)
    {
        setObjectName(QStringLiteral("HLDataExportFormatXlsxConfigWidget"));
        QFormLayout *form = formOf(this);
        m_wsName = new QLineEdit(this);
        m_wsName->setObjectName(QStringLiteral("wsName"));
        m_labelWsName = addRow(form, 0, "label", m_wsName);
        m_linesOnPage = new HLSpinBox(this);
        m_linesOnPage->setObjectName(QStringLiteral("linesOnPage"));
        // The range is set before the first value, so that the default and later the stored number
        // are taken within 1 to 1048575 and not within the control's initial range.
        m_linesOnPage->setRange(1, maxLinesOnPage);
        // Shown only until the uiUpdate at the end of the constructor puts the configuration's own
        // number in its place. The signal is not connected yet, so the default is not written to
        // the configuration.
        m_linesOnPage->setValue(HLDataExportFormatXlsxConfig::defaultMaxDataLines);
        m_labelLines = addRow(form, 1, "label_2", m_linesOnPage);
        retranslateUi();
        if (editEnabled) {
            connect(m_wsName, &QLineEdit::textChanged, this, &HLDataExportFormatXlsxConfigWidget::setWorksheetName);
            connect(m_linesOnPage, &HLSpinBox::currentNumberChanged, this,
                    &HLDataExportFormatXlsxConfigWidget::setMaxDataLinesOnPage);
        } else {
            m_wsName->setEnabled(false);
            m_linesOnPage->setEnabled(false);
        }
        // The base constructor has already bound the configuration, but the controls did not exist
        // then; they get their values here.
        uiUpdate();
    }

    void updateFromConfig() override
    {
        // The name goes through showText because an update may arrive while the user is typing it.
        showText(m_wsName, xlsx()->worksheetName());
        m_linesOnPage->setValue(xlsx()->maxDataLines());
    }

    void retranslateUi() override
    {
        m_labelWsName->setText(tr("Worksheet name"));
        m_labelLines->setText(tr("Maximum data lines on page "));
    }

    void setWorksheetName()
    {
        if (modifyAllowed())
            xlsx()->setWorksheetName(m_wsName->text());
    }
    void setMaxDataLinesOnPage()
    {
        // modifyAllowed is tested at each change, because the control also reports numbers that
        // updateFromConfig sets.
        if (modifyAllowed())
            xlsx()->setMaxDataLines(m_linesOnPage->value());
    }

private:
    HLDataExportFormatXlsxConfig *xlsx() const { return static_cast<HLDataExportFormatXlsxConfig *>(formatConfig()); }

    QLabel *m_labelWsName;
    QLineEdit *m_wsName;
    QLabel *m_labelLines;
    HLSpinBox *m_linesOnPage;
};

// The factory of an editor of Widget over the format configuration Config.
template <class Widget, class Config> HLDataExportFormatParamsWidgetHook::Factory editorFactory()
{
    // The lambda captures nothing; both classes are fixed by the template arguments, so each pair
    // gives its own factory. Note the different order of arguments in the factory and in the
    // editors' constructors.
    return [](HLConfigDataExportFormat *format, bool editEnabled, QWidget *parent) -> HLDataExportFormatParamsWidget * {
        // A configuration of another class gives null here, and so no editor. The editors' later
        // static_casts depend on this check.
        auto *config = qobject_cast<Config *>(format);
        return config ? new Widget(parent, config, editEnabled) : nullptr;
    };
}
} // namespace

// While this constructor runs, virtual calls do not reach the derived class yet, so a refresh made
// from here cannot fill a derived editor's controls. That is why each editor ends its own
// constructor with uiUpdate.
HLDataExportFormatParamsWidget::HLDataExportFormatParamsWidget(QWidget *parent, HLConfigDataExportFormat *format,
                                                               bool editEnabled)
    : HLBaseConfigWidget(parent, editEnabled)
    , m_format(format)
{
    setConfig(format, editEnabled, true);
}

HLDataExportFormatParamsWidget::~HLDataExportFormatParamsWidget() = default;

// Null is a normal result and callers must expect it: there may be no format, no factory attached
// to its plugin, or a configuration the factory does not accept. Otherwise the new editor belongs
// to parent in the usual Qt way.
HLDataExportFormatParamsWidget *HLDataExportFormatParamsWidget::create(HLConfigDataExportFormat *format,
                                                                       bool editEnabled, QWidget *parent)
{
    if (!format)
        return nullptr;
    const auto make = Family::instance().hook<HLDataExportFormatParamsWidgetHook>(format->plugin());
    return make ? make(format, editEnabled, parent) : nullptr;
}

// Has to run before the first call of create, which finds only the factories attached here. A new
// format gets its editor by one more attach with its plugin id, its editor class and its
// configuration class.
void HLDataExportFormatParamsWidget::registerEditors()
{
    // The pointer types are registered under these names so that Qt can also find them by name at
    // run time. The delimiter and value format pointers are the ones kept as item data in the
    // combo boxes above.
    qRegisterMetaType<const HLConfigTextFieldsDelimiter *>("const HLConfigTextFieldsDelimiter *");
    qRegisterMetaType<const HLDataExportFormatMeraValueFormat *>("const HLDataExportFormatMeraValueFormat *");
    qRegisterMetaType<const HLConfigTextEncoding *>("const HLConfigTextEncoding *");
    Family &family = Family::instance();
    // The id and the configuration class must belong together: a mismatched pair still compiles,
    // but the factory's qobject_cast then fails and the format shows no editor.
    family.attach<HLDataExportFormatParamsWidgetHook>(
        HLDataExportFormatPlugin::csvId(),
        editorFactory<HLDataExportFormatCSVConfigWidget, HLDataExportFormatCSVConfig>());
    family.attach<HLDataExportFormatParamsWidgetHook>(
        HLDataExportFormatPlugin::xlsxId(),
        editorFactory<HLDataExportFormatXlsxConfigWidget, HLDataExportFormatXlsxConfig>());
    family.attach<HLDataExportFormatParamsWidgetHook>(
        HLDataExportFormatPlugin::meraId(),
        editorFactory<HLDataExportFormatMeraConfigWidget, HLDataExportFormatMeraConfig>());
    family.attach<HLDataExportFormatParamsWidgetHook>(
        HLDataExportFormatPlugin::lvmId(),
        editorFactory<HLDataExportFormatLvmConfigWidget, HLDataExportFormatLvmConfig>());
}

#include "hldataexportformatparamswidget.moc"
