/*
 * Tests SpinStepper, which turns a press of a QSpinBox's arrows into one step of the number typed
 * in a paired QLineEdit and then puts the spin box back to 0. The static Step applies a rule: Rule
 * A adds or subtracts 1, and Rule B moves to the next whole number, or by 1 when the value is
 * already whole. StepperWindow binds a stepper to a ToolWindow through three callbacks: one
 * clamps, one stores and one formats. The fixture tests use it to check the stored values, the
 * refresh count, the dirty flag, and that the wheel, the keys and typing step nothing. The last
 * test uses a text-only stepper, which runs its change through a handler callback and writes the
 * result back to the box.
 */
#include "windows/base/SpinStepper.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "../ToolWindowFixture.h"
#include "model/Format.h"
#include "windows/base/ToolWindow.h"

namespace polvane {
namespace {

TEST(SpinStepperRules, StepByRule)
{
    using Rule = SpinStepper::Rule;
    struct Case {
        double x;
        Rule rule;
        double down;
        double up;
    };
    const Case cases[] = {
        {3.7, Rule::B, 3.0, 4.0},   {3.0, Rule::B, 2.0, 4.0},   {-3.2, Rule::B, -4.0, -3.0},
        {0.0, Rule::B, -1.0, 1.0},  {3.7, Rule::A, 2.7, 4.7},   {3.0, Rule::A, 2.0, 4.0},
        {-3.2, Rule::A, -4.2, -2.2},
    };
    for (const Case& c : cases) {
        // Streaming x names the failing case in the test output.
        EXPECT_DOUBLE_EQ(SpinStepper::Step(c.x, -1, c.rule), c.down) << c.x;
        EXPECT_DOUBLE_EQ(SpinStepper::Step(c.x, +1, c.rule), c.up) << c.x;
    }
}

// A tool window with a box and its stepper, bound to a distance.
class StepperWindow : public ToolWindow {
public:
    // The stepper receives focusBox as given; a later test shows that true leaves the box's text
    // selected after a step.
    StepperWindow(ToolWindowContext& context, bool focusBox)
        : ToolWindow(ToolWindowId::BumperConfiguration, context), box(new QLineEdit(this)),
          spin(new QSpinBox(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(spin);
        // The stepper gets the handler name, the update scope and Rule B. Its BoundValue clamps a
        // value with Format::BoundDistance in the venue's units, records each stored value and
        // makes it the shown one, and formats the shown value with one decimal.
        stepper = std::make_unique<SpinStepper>(*spin, *box, *this, "updAngle", UpdateScope::AllButNotesAreas, SpinStepper::Rule::B,
                                  BoundValue{[this](float value) { return Format::BoundDistance(value, VenueUnits()); },
                                             [this](float value) {
                                                 stored.push_back(value);
                                                 shown = value;
                                             },
                                             [this] { return Format::FormatNumber(shown, 1); }},
                                  focusBox);
    }
    // Counts refreshes and rewrites the box from the shown value, so a test can see the box follow
    // each store.
    void UpdateInterface() override
    {
        ++refreshes;
        box->setText(QString::fromStdString(Format::FormatNumber(shown, 1)));
    }

    QLineEdit* box;
    QSpinBox* spin;
    std::unique_ptr<SpinStepper> stepper;
    std::vector<float> stored;
    // Starts at 3.7, so the first Rule B step up gives 4.0.
    float shown = 3.7f;
    int refreshes = 0;
};

class SpinStepperTest : public ToolWindowFixture {
protected:
    void Register(StepperWindow& window) { registry_.Register(window.Id(), &window); }
};

// Refresh fills the box with "3.7" before any step, and that refresh is the first one counted.
TEST_F(SpinStepperTest, AClickStepsStoresRefreshesOnceAndRestsAtZero)
{
    StepperWindow window(context_, false);
    Register(window);
    window.Refresh();

    // 3.7 up under Rule B stores 4.0, and the spin box is set back to 0 afterwards.
    window.spin->stepUp();
    EXPECT_EQ(window.stored, std::vector<float>{4.0f});
    EXPECT_EQ(window.spin->value(), 0);
    EXPECT_EQ(window.refreshes, 2) << "the return to 0 steps nothing";
    EXPECT_EQ(window.box->text(), "4.0");
    EXPECT_TRUE(lifecycle_.IsDirty());

    // 4.0 is whole, so Rule B steps it down by a full 1, to 3.0.
    window.spin->stepDown();
    EXPECT_EQ(window.stored, (std::vector<float>{4.0f, 3.0f}));
    EXPECT_EQ(window.spin->value(), 0);
}

TEST_F(SpinStepperTest, TheStepIsClampedByTheBoxsBound)
{
    StepperWindow window(context_, false);
    Register(window);
    // The number to step comes from the box's text, with the unit ignored, not from `shown`. A
    // step up from 600 still stores 600, so the bound holds it there.
    window.box->setText(QStringLiteral("600 ft"));
    window.spin->stepUp();
    EXPECT_EQ(window.stored, std::vector<float>{600.0f});
}

TEST_F(SpinStepperTest, AStepperThatFocusesTheBoxSelectsItsText)
{
    StepperWindow window(context_, true);
    Register(window);
    window.Refresh();
    window.spin->stepDown();
    // The box showed "3.7", Rule B stepped it down to 3.0, and the refresh rewrote the box with
    // that text selected.
    EXPECT_EQ(window.box->selectedText(), "3.0");
}

TEST_F(SpinStepperTest, OnlyTheArrowsStepNotTheWheelTheKeysOrTyping)
{
    StepperWindow window(context_, false);
    Register(window);
    window.Refresh();
    // The window must be shown and active for the real mouse, wheel and key events below to reach
    // it.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Clicks near the spin box's top right corner, where its up arrow is drawn.
    QTest::mouseClick(window.spin, Qt::LeftButton, {}, QPoint(window.spin->width() - 4, 3));
    ASSERT_EQ(window.stored, std::vector<float>{4.0f}) << "the up arrow steps once";
    // Clearing the flag lets the final check show that none of the later input marked anything
    // dirty.
    lifecycle_.ClearDirty();

    const QPointF over = window.spin->mapTo(&window, window.spin->rect().center());
    for (int notch = 0; notch < 3; ++notch) {
        // Three wheel notches of 120 each, sent at the spin box's centre through the window
        // handle.
        QWheelEvent wheel(over, window.mapToGlobal(over), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.windowHandle(), &wheel);
    }
    // (Up and Down in the box step it as the arrows do.)
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_1, Qt::Key_Minus})
        QTest::keyClick(window.windowHandle(), key);
    // Up and Down sent to the spin box itself, not to the box.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(window.spin, key);
    EXPECT_EQ(window.stored, std::vector<float>{4.0f});
    EXPECT_EQ(window.spin->value(), 0);
    EXPECT_FALSE(window.spin->hasFocus());
    EXPECT_FALSE(lifecycle_.IsDirty());
}

} // namespace
} // namespace polvane

namespace polvane {
namespace {

// A dialog's box with a text-only stepper: no window, no model.
TEST_F(SpinStepperTest, ATextOnlyStepperWritesTheNumberBackAndTouchesNothingElse)
{
    // A plain widget with no ToolWindow and no registry.
    QWidget dialog;
    auto* box = new QLineEdit(&dialog);
    auto* spin = new QSpinBox(&dialog);
    std::vector<std::string> handlers;
    // This constructor takes a handler runner instead of a window: the runner records the handler
    // name, runs the action and reports success. Rule A is given through Stepping.
    SpinStepper stepper(*spin, *box,
                        [&handlers](const std::string& handler, const std::function<void()>& action) {
                            handlers.push_back(handler);
                            action();
                            return true;
                        },
                        "spnTotalCells", SpinStepper::Stepping(SpinStepper::Rule::A), nullptr, false);
    // "3.7 cells" reads as 3.7, and Rule A steps it to 4.7.
    box->setText(QStringLiteral("3.7 cells"));
    spin->stepUp();
    EXPECT_EQ(box->text(), "4.7");
    EXPECT_EQ(spin->value(), 0);
    // Two steps down: 4.7 to 3.7, then to 2.7.
    spin->stepDown();
    spin->stepDown();
    EXPECT_EQ(box->text(), "2.7");
    // The handler name is the given name with "_Change" appended.
    EXPECT_EQ(handlers.front(), "spnTotalCells_Change");
    EXPECT_FALSE(lifecycle_.IsDirty());
    // No number: the dialog's own answer, the text left for it.
    box->setText(QStringLiteral("many"));
    spin->stepUp();
    EXPECT_EQ(box->text(), "many");
    EXPECT_EQ(spin->value(), 0);
}

} // namespace
} // namespace polvane
