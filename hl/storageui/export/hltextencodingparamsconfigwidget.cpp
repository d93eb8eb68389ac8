/*
 * Edits a text encoding and its byte order mark option. The encoding list is filled once at
 * construction; setConfig() then binds the parameters, and updateFromConfig() copies them into the
 * controls. User changes go through setEncoding() and setUseBOM(), which write only while
 * modifyAllowed() holds and set m_applying around the write.
 */
#include "hl/storageui/export/hltextencodingparamsconfigwidget.h"

#include "hl/storage/export/hlconfigdataexport.h"
#include "hl/widgets/edits/hlcombobox.h"

#include <QCheckBox>
#include <QVBoxLayout>

HLTextEncodingParamsConfigWidget::HLTextEncodingParamsConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
{
    setObjectName(QStringLiteral("HLTextEncodingParamsConfigWidget"));
    resize(332, 32);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_encoding = new HLComboBox(this);
    m_encoding->setObjectName(QStringLiteral("encoding"));
    layout->addWidget(m_encoding);
    m_useBOM = new QCheckBox(this);
    m_useBOM->setObjectName(QStringLiteral("useBOM"));
    layout->addWidget(m_useBOM);
    retranslateUi();

    for (const HLConfigTextEncoding *encoding : HLConfigTextEncodings::all())
        m_encoding->addItem(encoding->displayName(), QVariant::fromValue(encoding));
}

HLTextEncodingParamsConfigWidget::~HLTextEncodingParamsConfigWidget() = default;

void HLTextEncodingParamsConfigWidget::retranslateUi()
{
    m_useBOM->setText(tr("Use Byte Order Mark (BOM)"));
}

void HLTextEncodingParamsConfigWidget::setConfig(HLConfigTextEncodingParams *params, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(params, editEnabled, true);
    m_encoding->setEnabled(editEnabled);
    // A widget bound only for viewing never gets these connections. Qt::UniqueConnection keeps a
    // repeated setConfig() from connecting a slot twice, which would write each change twice.
    if (editEnabled) {
        connect(m_encoding, &HLComboBox::currentItemChanged, this, &HLTextEncodingParamsConfigWidget::setEncoding,
                Qt::UniqueConnection);
        connect(m_useBOM, &QCheckBox::stateChanged, this, &HLTextEncodingParamsConfigWidget::setUseBOM,
                Qt::UniqueConnection);
    }
    // Needed for null params too: updateFromConfig() returns early for them, and the mark's box
    // must still end up disabled.
    updateBOMAviability();
}

HLConfigTextEncodingParams *HLTextEncodingParamsConfigWidget::encodingParams() const
{
    // The cast relies on the configuration having been bound through setConfig(), which accepts
    // only this type.
    return static_cast<HLConfigTextEncodingParams *>(config());
}

const HLConfigTextEncoding *HLTextEncodingParamsConfigWidget::currentEncoding() const
{
    return m_encoding->currentData().value<const HLConfigTextEncoding *>();
}

void HLTextEncodingParamsConfigWidget::updateFromConfig()
{
    HLConfigTextEncodingParams *params = encodingParams();
    if (!params || m_applying)
        return;
    // The items hold pointers, so the lookup is for the very encoding object listed by
    // HLConfigTextEncodings::all(), not for an equal name. If it is not found, the first entry is
    // shown.
    const int index = m_encoding->findData(QVariant::fromValue(&params->encoding()));
    m_encoding->setCurrentIndex(index >= 0 ? index : 0);
    m_useBOM->setChecked(params->useBOM());
    updateBOMAviability();
}

void HLTextEncodingParamsConfigWidget::setEncoding()
{
    const HLConfigTextEncoding *encoding = currentEncoding();
    if (!modifyAllowed() || !encoding)
        return;
    {
        // The guard covers just the write, during which updateFromConfig() returns at once.
        HLConfigWidgetUpdateGuard guard(m_applying);
        encodingParams()->setEncoding(*encoding);
    }
    // Only the enabled state follows the encoding. The check mark stays, so going to an encoding
    // without a mark and back brings the earlier choice back into use.
    m_useBOM->setEnabled(isEditEnabled() && encoding->bomSupported());
}

void HLTextEncodingParamsConfigWidget::setUseBOM()
{
    if (!modifyAllowed())
        return;
    HLConfigWidgetUpdateGuard guard(m_applying);
    encodingParams()->setUseBOM(m_useBOM->isChecked());
}

void HLTextEncodingParamsConfigWidget::updateBOMAviability()
{
    HLConfigTextEncodingParams *params = encodingParams();
    m_useBOM->setEnabled(isEditEnabled() && params && params->encoding().bomSupported());
}
