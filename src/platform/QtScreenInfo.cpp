/*
 * Every query looks up the primary screen again and uses a fixed value when there is none. Twips
 * per pixel come from each axis's logical dpi.
 */
#include "platform/QtScreenInfo.h"

#include <cmath>

#include <QGuiApplication>
#include <QScreen>

namespace polvane {

namespace {
// primaryScreen belongs to QGuiApplication, so the cast rules out a mere QCoreApplication or no
// application at all.
QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}
} // namespace

int QtScreenInfo::TwipsPerPixelFor(double dotsPerInch)
{
    // The negated test also catches NaN, which fails every comparison.
    if (!(dotsPerInch > 0))
        return 15;
    // At 96 dpi 1440 / 96 gives 15 and at 144 dpi 10. Above 2880 dpi the quotient falls below 0.5
    // and would round to 0.
    const double twips = std::round(1440.0 / dotsPerInch);
    return twips < 1 ? 1 : static_cast<int>(twips);
}

int QtScreenInfo::Width() const
{
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->size().width() : 1024;
}

int QtScreenInfo::Height() const
{
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->size().height() : 768;
}

int QtScreenInfo::WorkAreaWidth() const
{
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->availableGeometry().width() : Width();
}

int QtScreenInfo::WorkAreaHeight() const
{
    const QScreen* screen = PrimaryScreen();
    return screen ? screen->availableGeometry().height() : Height();
}

int QtScreenInfo::TwipsPerPixelX() const
{
    const QScreen* screen = PrimaryScreen();
    return TwipsPerPixelFor(screen ? screen->logicalDotsPerInchX() : 96.0);
}

int QtScreenInfo::TwipsPerPixelY() const
{
    const QScreen* screen = PrimaryScreen();
    return TwipsPerPixelFor(screen ? screen->logicalDotsPerInchY() : 96.0);
}

} // namespace polvane
