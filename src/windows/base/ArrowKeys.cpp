/*
 * Turns a plain Up or Down press in one line edit into a step of +1 or -1 and consumes it; every
 * other event goes on to the box.
 */
#include "windows/base/ArrowKeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace polvane {

ArrowKeys::ArrowKeys(QLineEdit& box, std::function<void(int)> step, QObject* owner)
    : QObject(owner != nullptr ? owner : &box), box_(box), step_(std::move(step))
{
    box_.installEventFilter(this);
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &box_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's arrows carry KeypadModifier, so it is masked out before the check that no other
    // modifier is held.
    if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    step_(key->key() == Qt::Key_Up ? 1 : -1);
    return true;
}

} // namespace polvane
