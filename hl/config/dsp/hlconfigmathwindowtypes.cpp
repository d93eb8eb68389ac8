/*
 * Supplies the window types as constant objects shared by the whole program. Each accessor builds
 * its entry in a function-local static on the first call and returns the same object afterwards,
 * so references and pointers to it stay usable without ownership. An entry ties an id and a
 * translatable name to the code from dspwindowcode.h. The list function gathers the addresses of
 * these same objects.
 */
#include "hl/config/dsp/hlconfigmathwindowtypes.h"

#include "hl/config/dsp/dspwindowcode.h"

#include <QCoreApplication>

namespace {
// Keeps the bare pointers it is given and copies no text, so id and name must be string literals
// or other storage that lives as long as the entry.
class HLConfigMathWindowTypeEntry final : public HLConfigMathWindowType
{
public:
    HLConfigMathWindowTypeEntry(const char *id, const char *name, int code)
        : m_id(id)
        , m_name(name)
        , m_code(code)
    {}

    QString id() const override { return QLatin1String(m_id); }
    // Translates at each call, so the result follows the translator installed at that moment. The
    // context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup finds
    // nothing.
    QString displayName() const override { return QCoreApplication::translate("HLConfigMathWindowTypes", m_name); }
    int windowCode() const override { return m_code; }

private:
    const char *m_id;
    const char *m_name;
    int m_code;
};
} // namespace

const HLConfigMathWindowType &HLConfigMathWindowTypes::rectangle()
{
    // The stored display text is spelled so.
    static const HLConfigMathWindowTypeEntry v("win_rect", QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Ractangle"),
                                               DSP_WINDOW_RECTANGLE);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::hanning()
{
    static const HLConfigMathWindowTypeEntry v(
        "win_hanning", QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Hann (Hanning)"), DSP_WINDOW_HANN);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::hamming()
{
    static const HLConfigMathWindowTypeEntry v("win_hamming", QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Hamming"),
                                               DSP_WINDOW_HAMMING);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::exact_blackman()
{
    static const HLConfigMathWindowTypeEntry v(
        "win_exact_blkmn", QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Exact Blackman"), DSP_WINDOW_EXACT_BLACKMAN);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::blackman_nuttal()
{
    static const HLConfigMathWindowTypeEntry v("win_blkmn_nuttal",
                                               QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Blackman-Nuttall"),
                                               DSP_WINDOW_BLACKMAN_NUTTALL);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::blackman()
{
    static const HLConfigMathWindowTypeEntry v("win_blkmn", QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "Blackman"),
                                               DSP_WINDOW_BLACKMAN);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::bh4term()
{
    // The dash in the name is not ASCII. translate() reads source text as UTF-8, so this file has
    // to keep that encoding.
    static const HLConfigMathWindowTypeEntry v("win_bh4term",
                                               QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "4-Term Blackman–Harris"),
                                               DSP_WINDOW_BLACKMAN_HARRIS_4);
    return v;
}

const HLConfigMathWindowType &HLConfigMathWindowTypes::bh7term()
{
    static const HLConfigMathWindowTypeEntry v("win_bh7term",
                                               QT_TRANSLATE_NOOP("HLConfigMathWindowTypes", "7-Term Blackman–Harris"),
                                               DSP_WINDOW_BLACKMAN_HARRIS_7);
    return v;
}

const QList<const HLConfigMathWindowType *> &HLConfigMathWindowTypes::all()
{
    // Calling the accessors here constructs their statics before the list is complete, so the list
    // is destroyed before the entries it points to.
    static const QList<const HLConfigMathWindowType *> list{&rectangle(),      &hanning(),         &hamming(),
                                                            &exact_blackman(), &blackman_nuttal(), &blackman(),
                                                            &bh4term(),        &bh7term()};
    return list;
}
