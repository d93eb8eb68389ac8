/*
 * Implements the model libraries' helpers for fault checks, error texts and bounded text copies.
 */
#include "platform/hwsim/hwsimmodellib.h"

#include <algorithm>

namespace HwSim {
namespace ModelLib {

int plainCall(Call &call)
{
    call.check();
    int code = 0;
    call.failed(&code);
    return code;
}

const char *errorString(int code, const ErrorText *texts, int count)
{
    State &s = State::instance();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.hasErrorText(code)) {
        for (int i = 0; i < count; ++i) {
            if (texts[i].code == code)
                s.setErrorText(code, QString::fromUtf8(texts[i].utf8));
        }
    }
    return s.errorString(code);
}

void copyText(char *to, int size, const QByteArray &text)
{
    // Zeroing first ends even a cut text: a size of 8 takes at most 7 bytes. The size must be at
    // least 1.
    std::memset(to, 0, size_t(size));
    std::memcpy(to, text.constData(), size_t(std::min(text.size(), size - 1)));
}

} // namespace ModelLib
} // namespace HwSim
