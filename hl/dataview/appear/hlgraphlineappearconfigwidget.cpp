/*
 * Puts the editors of a line's pen and its two endings side by side and links each one to this
 * widget's host. A child's edit goes to its sub-host, which finds the edited part through the
 * line, adds its key prefix and passes the edit on. init() hands the parts of one line to the
 * children and attaches the sub-hosts; the destructor detaches them again.
 */
#include "hl/dataview/appear/hlgraphlineappearconfigwidget.h"

#include "hl/dataview/appear/hlgraphappearhelpers.h"

#include <QHBoxLayout>

using HLGraphAppearHelpers::focused;

namespace {
// Keeps only the pointer, so end must be a string literal marked for translation. Both texts are
// translated when the name is needed: "Line" with "upper" gives "Line upper ending decoration"
// where no translation is loaded.
HLGraphLineAppearConfigOpLineEnding::Name endingName(const char *end)
{
    return [end](const QString &name) {
        return HLGraphLineAppearConfigWidget::tr("%1 %2 ending decoration")
            .arg(name, HLGraphLineAppearConfigWidget::tr(end));
    };
}
} // namespace

// The hosts are built before the child editors exist, so they get pointers to the getters and not
// the editors themselves.
HLGraphLineAppearConfigWidget::HLGraphLineAppearConfigWidget(QWidget *parent)
    : HLBaseConfigWidget(parent, true)
    , m_penHost(
          this, QStringLiteral("line_pen_"), [](const QString &name) { return name; },
          [](HLConfigGraphLineAppear &line, AcqError &) { return line.pen(); },
          focused(&HLGraphLineAppearConfigWidget::penEditor))
    , m_upperHost(this, QStringLiteral("line_ending_upper_"),
                  endingName(QT_TRANSLATE_NOOP("HLGraphLineAppearConfigWidget", "upper")),
                  [](HLConfigGraphLineAppear &line, AcqError &) { return line.upper(); },
                  focused(&HLGraphLineAppearConfigWidget::upperEditor))
    , m_lowerHost(this, QStringLiteral("line_ending_lower_"),
                  endingName(QT_TRANSLATE_NOOP("HLGraphLineAppearConfigWidget", "lower")),
                  [](HLConfigGraphLineAppear &line, AcqError &) { return line.lower(); },
                  focused(&HLGraphLineAppearConfigWidget::lowerEditor))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("HLGraphLineAppearConfigWidget"));
    resize(194, 31);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_lower = new HLGraphLineEndingConfigWidget(this);
    m_lower->setObjectName(QStringLiteral("leLower"));
    m_pen = new HLPenConfigWidget(this);
    m_pen->setObjectName(QStringLiteral("pen"));
    m_upper = new HLGraphLineEndingConfigWidget(this);
    m_upper->setObjectName(QStringLiteral("leUpper"));
    // Added from left to right: the lower preview is mirrored and points left, the upper one
    // points right, so the row reads as one line.
    layout->addWidget(m_lower);
    layout->addWidget(m_pen);
    layout->addWidget(m_upper);
}

HLGraphLineAppearConfigWidget::~HLGraphLineAppearConfigWidget()
{
    // The child editors go with this widget's children, after the hosts they point to.
    m_lower->setEditHost(nullptr);
    m_pen->setEditHost(nullptr);
    m_upper->setEditHost(nullptr);
}

void HLGraphLineAppearConfigWidget::init(HLConfigGraphLineAppear *line, bool editEnabled)
{
    HLBaseConfigWidget::setConfig(line, editEnabled, true);
    // The pen is needed twice: as the value m_pen edits and as the source of the colour for both
    // ending previews.
    HLConfigPen *pen = line ? line->pen() : nullptr;
    m_pen->init(pen, editEnabled);
    m_pen->setEditHost(&m_penHost);
    m_upper->init(line ? line->upper() : nullptr, editEnabled, false);
    m_upper->setEditHost(&m_upperHost);
    m_lower->init(line ? line->lower() : nullptr, editEnabled, true);
    m_lower->setEditHost(&m_lowerHost);
    m_upper->setLinePen(pen);
    m_lower->setLinePen(pen);
    // The lower editor is set up even for a one-ended line and merely hidden; without a line it is
    // hidden too.
    m_lower->setVisible(line && line->hasTwoEnds());
}

// The ending editors keep the background apart from the ending and the pen, so a later init() does
// not clear it there.
void HLGraphLineAppearConfigWidget::setPreviewBackground(HLStoredObject *background)
{
    m_pen->setPreviewBackground(background);
    m_upper->setPreviewBackground(background);
    m_lower->setPreviewBackground(background);
}
