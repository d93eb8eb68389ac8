#ifndef HLAPPSTYLE_H
#define HLAPPSTYLE_H

#include <QProxyStyle>

// The application's style: the platform's own, with the mends our widgets need.
// Group box titles: some styles (Fusion) size the title rect from the ink bounds of the text, narrower than the
// advance the text is laid out with, and clip the title to it; long titles (Russian ones) lose their last letter.
// The title rect is widened to the laid-out width here.
class HLAppStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    explicit HLAppStyle(QStyle *baseStyle = nullptr);

    // Wraps the application's current style and makes this the application style; call once a QApplication exists.
    static void install();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
};

#endif // HLAPPSTYLE_H
