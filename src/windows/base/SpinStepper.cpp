/*
 * Drives a spin control as a stepper for a number typed in a line edit. Connect holds the control
 * in the range -1..1, resting at 0. It blocks the control's wheel, keys and typing, and maps Up
 * and Down in the box to setting the control to +1 or -1. Each change of value runs Changed under
 * the guard, which reads the box, steps the number and puts the control back to 0. A window stores
 * the clamped result and refreshes its scope; the text-only form only writes it back as text.
 */
#include "windows/base/SpinStepper.h"

#include <cmath>

#include <QEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "model/Format.h"
#include "shell/session/UpdateGuard.h"
#include "shell/session/UpdateHub.h"
#include "shell/session/VenueLifecycle.h"
#include "windows/base/ArrowKeys.h"
#include "windows/base/ToolWindow.h"
#include "windows/base/TypedNumber.h"

namespace polvane {

namespace {

// Keeps the wheel and the keys from a spin control and its text part.
class ArrowsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Returning true keeps the event from the control. Marking it ignored lets Qt offer a
            // key or wheel event to the parent widgets instead.
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void SpinStepper::ArrowsOnly(QSpinBox& spin)
{
    // The filter is a child of the spin box, so it is deleted with it. The box's inner line edit
    // is found among its children and filtered the same way.
    auto* filter = new ArrowsOnlyFilter(&spin);
    spin.setFocusPolicy(Qt::NoFocus);
    spin.installEventFilter(filter);
    for (QLineEdit* text : spin.findChildren<QLineEdit*>()) {
        text->setFocusPolicy(Qt::NoFocus);
        text->setReadOnly(true);
        text->installEventFilter(filter);
    }
}

SpinStepper::SpinStepper(QSpinBox& spin, QLineEdit& box, ToolWindow& window, std::string name,
                         UpdateScope scope, Rule rule, BoundValue value, bool focusBox)
    : spin_(spin), box_(box), window_(&window), name_(std::move(name)), scope_(scope), step_(Stepping(rule)),
      value_(std::move(value)), focusBox_(focusBox)
{
    Connect([this](const std::string& procedure, const std::function<void()>& action) {
        return window_->Guard(procedure, action);
    });
}

SpinStepper::SpinStepper(QSpinBox& spin, QLineEdit& box, HandlerGuard guard, std::string name, StepRule step,
                         std::function<void()> noNumber, bool focusBox)
    : spin_(spin), box_(box), window_(nullptr), name_(std::move(name)), scope_(UpdateScope::All),
      step_(std::move(step)), noNumber_(std::move(noNumber)), focusBox_(focusBox)
{
    Connect(std::move(guard));
}

SpinStepper::StepRule SpinStepper::Stepping(Rule rule)
{
    return [rule](double x, int direction) { return Step(x, direction, rule); };
}

void SpinStepper::Connect(HandlerGuard guard)
{
    // With the control resting at 0 inside -1..1, each arrow click reports exactly +1 or -1.
    spin_.setRange(-1, 1);
    spin_.setValue(0);
    ArrowsOnly(spin_);
    new ArrowKeys(box_, [this](int direction) {
        // As a click on the arrow: the control moves off its rest and its change handler steps.
        if (spin_.isEnabled())
            spin_.setValue(direction);
    }, this);
    connect(&spin_, &QSpinBox::valueChanged, this, [this, guard = std::move(guard)](int value) {
        guard(name_ + "_Change", [this, value] { Changed(value); });
    });
}

double SpinStepper::Step(double x, int direction, Rule rule)
{
    // Rule B, for example: 2.3 steps down to 2 and up to 3, while 2 steps to 1 or 3 as under A. A
    // NaN or an infinity falls through to x + direction.
    if (rule == Rule::B && std::isfinite(x) && std::floor(x) != x)
        return direction < 0 ? std::floor(x) : std::ceil(x);
    return x + direction;
}

void SpinStepper::Changed(int value)
{
    // 0 is the control's own return to rest.
    if (value != -1 && value != 1)
        return;
    const std::optional<double> typed = TypedNumber::Read(box_.text().toStdString());
    if (!typed) {
        // The control goes back to rest here too. Left at +1, another up click would change
        // nothing and so step nothing.
        spin_.setValue(0);
        NoNumber();
        if (focusBox_) {
            box_.selectAll();
            box_.setFocus();
        }
        return;
    }
    // Adding +0 makes a negative zero (the ceiling of -0.5) a zero like any other.
    const double stepped = step_(*typed, value) + 0.0;
    if (window_ == nullptr) {
        box_.setText(QString::fromStdString(Format::ShortestText(value_.Clamp(stepped))));
        spin_.setValue(0);
    } else {
        value_.store(value_.Clamp(stepped));
        spin_.setValue(0);
        window_->VenueEdited(scope_);
    }
    if (focusBox_) {
        box_.selectAll();
        box_.setFocus();
    }
}

void SpinStepper::NoNumber()
{
    if (window_ != nullptr) {
        // The model's value, shown as a refresh shows it: the box is not marked as typed.
        const UpdateGuard guard;
        box_.setText(QString::fromStdString(value_.shown()));
    } else if (noNumber_) {
        noNumber_();
    }
}

} // namespace polvane
