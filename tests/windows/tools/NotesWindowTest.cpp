/*
 * Drives the notes tool window with simulated key presses and checks what the box shows, what the
 * venue stores and what the window changes elsewhere. The fixture opens the window through its
 * View menu action and keeps pointers to the window and its text box. It also installs a caps-lock
 * probe that reads the fixture's own flag. Accent keys go through the window's composer: a prefix
 * key leaves it pending until a letter, another key or a symbol ends it. Other tests cover
 * encodings and line ends through a save and reopen, storing on focus-out, help and state keys,
 * the hidden mode and placement in twips.
 */
#include "windows/tools/NotesWindow.h"

#include <string>
#include <vector>

#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QtGlobal>

#include "../ToolWindowFixture.h"
#include "engine/Environment.h"
#include "files/VenueFile.h"
#include "shell/session/UpdateGuard.h"
#include "support/TestFiles.h"
#include "windows/base/ToolWindowHost.h"

namespace polvane {
namespace {

using Mods = Qt::KeyboardModifiers;
constexpr Mods kNone = Qt::NoModifier;
constexpr Mods kShift = Qt::ShiftModifier;
constexpr Mods kCtrl = Qt::ControlModifier;
constexpr Mods kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Mods kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

class NotesWindowTest : public ToolWindowFixture {
protected:
    NotesWindowTest()
    {
        // host_ is a member of this class and so is built before this body runs, which lets it be
        // registered as the Notes slot here. The tests rely on the View menu action, triggered
        // next, to make host_.Window() return the notes window.
        window_.SetToolWindowSlot(ToolWindowId::Notes, &host_);
        window_.findChild<QAction*>(QStringLiteral("mnuViewNotes"))->trigger();
        notes_ = dynamic_cast<NotesWindow*>(host_.Window());
        // Caps lock comes from capsLock_ rather than the keyboard, so a case sets it by plain
        // assignment before pressing its keys.
        notes_->SetCapsLockProbe([this] { return capsLock_; });
        box_ = notes_->txtNotes();
    }

    void Key(Qt::Key key, Mods modifiers = kNone) { QTest::keyClick(box_, key, modifiers); }
    // Types only the first count codes, so a caller can stop partway through a sequence; count
    // must not exceed codes.size(). A '\r' code is pressed as the Return key, and any other code
    // is typed as its one character.
    void Type(const std::vector<int>& codes, std::size_t count)
    {
        for (std::size_t index = 0; index < count; ++index) {
            if (codes[index] == '\r')
                Key(Qt::Key_Return);
            else
                QTest::keyClicks(box_, QString(QChar(codes[index])));
        }
    }
    std::string Text() const { return box_->toPlainText().toStdString(); }
    // Panel 1 of the main window's status bar is where an edit's "(Unsaved)" mark appears.
    std::string Status() const { return window_.StatusPanel(1)->text().toStdString(); }

    // The host builds its window through this factory, so a reload after Unload yields a new
    // NotesWindow on the same context.
    ToolWindowHost host_{context_, [](ToolWindowContext& context) { return new NotesWindow(context); }};
    NotesWindow* notes_ = nullptr;
    QPlainTextEdit* box_ = nullptr;
    bool capsLock_ = false;
};

TEST_F(NotesWindowTest, AccentKeysTypeTheAccentedLetters)
{
    struct Case {
        Qt::Key prefix;
        Mods prefixMods;
        Qt::Key letter;
        Mods letterMods;
        bool capsLock;
        const char* typed; // UTF-8
    };
    // Each row presses a prefix, then a letter. With caps lock on, Shift inverts the case: Ctrl+`
    // then A gives à, with caps lock À, and with caps lock and Shift à again. An empty expectation
    // marks a pair with no accented letter, such as Shift+S after Ctrl+Shift+& or B after Ctrl+`.
    // Nothing is typed for such a pair, yet the pending state still ends.
    const Case cases[] = {
        {Qt::Key_QuoteLeft, kCtrl, Qt::Key_A, kNone, false, "à"},
        {Qt::Key_QuoteLeft, kCtrl, Qt::Key_A, kNone, true, "À"},
        {Qt::Key_QuoteLeft, kCtrl, Qt::Key_A, kShift, true, "à"},
        {Qt::Key_Ampersand, kCtrlShift, Qt::Key_A, kShift, false, "Æ"},
        {Qt::Key_Ampersand, kCtrlShift, Qt::Key_O, kNone, false, "œ"},
        {Qt::Key_Ampersand, kCtrlShift, Qt::Key_O, kShift, false, "Œ"},
        {Qt::Key_Ampersand, kCtrlShift, Qt::Key_S, kNone, false, "ß"},
        {Qt::Key_Ampersand, kCtrlShift, Qt::Key_S, kShift, false, ""},
        {Qt::Key_Apostrophe, kCtrl, Qt::Key_D, kShift, false, "Ð"},
        {Qt::Key_At, kCtrlShift, Qt::Key_A, kNone, false, "å"},
        {Qt::Key_AsciiCircum, kCtrlShift, Qt::Key_U, kNone, false, "û"},
        {Qt::Key_Colon, kCtrlShift, Qt::Key_Y, kShift, false, "Ÿ"},
        {Qt::Key_Colon, kCtrlShift, Qt::Key_Y, kNone, false, "ÿ"},
        {Qt::Key_Comma, kCtrl, Qt::Key_C, kNone, true, "Ç"},
        {Qt::Key_Slash, kCtrl, Qt::Key_O, kNone, false, "ø"},
        {Qt::Key_AsciiTilde, kCtrlShift, Qt::Key_N, kNone, false, "ñ"},
        {Qt::Key_QuoteLeft, kCtrl, Qt::Key_B, kNone, false, ""},
    };
    for (const Case& c : cases) {
        // Clearing the box each round makes Text() hold only this case's output.
        box_->clear();
        capsLock_ = c.capsLock;
        Key(c.prefix, c.prefixMods);
        EXPECT_TRUE(notes_->Composer().IsPending()) << c.typed;
        Key(c.letter, c.letterMods);
        EXPECT_EQ(Text(), c.typed);
        EXPECT_FALSE(notes_->Composer().IsPending()) << c.typed;
    }
}

// Ctrl+` then Shift+A: the letter's case is Shift's at the letter's press, whichever of the
// two keys the hand lifts first.
TEST_F(NotesWindowTest, TheLettersCaseIsTakenAtItsPressWhicheverKeyComesUpFirst)
{
    for (const bool shiftUpFirst : {true, false}) {
        SCOPED_TRACE(shiftUpFirst ? "Shift lifted first" : "A lifted first");
        box_->clear();
        Key(Qt::Key_QuoteLeft, kCtrl);
        // Shift goes down as a key of its own first, so A's press already carries the Shift
        // modifier. The two release orders that follow carry differing modifiers and must not
        // change the case.
        QTest::keyPress(box_, Qt::Key_Shift, kNone);
        QTest::keyPress(box_, Qt::Key_A, kShift);
        if (shiftUpFirst) {
            QTest::keyRelease(box_, Qt::Key_Shift, kNone);
            QTest::keyRelease(box_, Qt::Key_A, kNone);
        } else {
            QTest::keyRelease(box_, Qt::Key_A, kShift);
            QTest::keyRelease(box_, Qt::Key_Shift, kNone);
        }
        EXPECT_EQ(Text(), "À");
        EXPECT_FALSE(notes_->Composer().IsPending());
    }
    // And the other way round: Shift pressed only after the letter types it in lower case.
    box_->clear();
    Key(Qt::Key_QuoteLeft, kCtrl);
    QTest::keyPress(box_, Qt::Key_A, kNone);
    // Here Shift goes down after A, and A's release carries Shift; an À would mean the case had
    // been taken at the release.
    QTest::keyPress(box_, Qt::Key_Shift, kShift);
    QTest::keyRelease(box_, Qt::Key_A, kShift);
    QTest::keyRelease(box_, Qt::Key_Shift, kNone);
    EXPECT_EQ(Text(), "à");
}

// A key pressed in another window and let go in the notes types nothing there, and a key
// pressed here and let go elsewhere leaves nothing behind for a later release here.
TEST_F(NotesWindowTest, AReleaseWhosePressWentToAnotherWindowTypesNothing)
{
    // The line edit becomes a second subwindow of the MDI area, so focus can move between it and
    // the notes.
    auto* other = new QLineEdit;
    window_.MdiArea()->addSubWindow(other)->show();
    window_.show();
    // Waits for the main window to be active, so that the setFocus calls below really move the
    // keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

    // Pressed with Shift in the notes, let go in the other window.
    box_->setFocus();
    Key(Qt::Key_QuoteLeft, kCtrl);
    QTest::keyPress(box_, Qt::Key_A, kShift);
    other->setFocus();
    // This release goes to the other widget, so the notes never see A come up.
    QTest::keyRelease(other, Qt::Key_A, kShift);
    // Pressed without Shift in the other window, let go in the notes.
    QTest::keyPress(other, Qt::Key_A, kNone);
    box_->setFocus();
    // The notes get only a release whose press they never saw; it must neither type a letter nor
    // end the pending accent.
    QTest::keyRelease(box_, Qt::Key_A, kNone);
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(notes_->Composer().IsPending()) << "no letter was typed here yet";

    // The prefix pressed at the start is still pending, so E becomes è.
    Key(Qt::Key_E);
    EXPECT_EQ(Text(), "è");
}

TEST_F(NotesWindowTest, ThePrefixAgainKeepsTheAccentPendingAndTypesNothing)
{
    // A second press of the same prefix neither types anything nor cancels the accent; the acute
    // accent then applies to E and gives é.
    Key(Qt::Key_Apostrophe, kCtrl);
    Key(Qt::Key_Apostrophe, kCtrl);
    EXPECT_TRUE(notes_->Composer().IsPending());
    EXPECT_EQ(Text(), "");
    Key(Qt::Key_E);
    EXPECT_EQ(Text(), "é");
}

TEST_F(NotesWindowTest, CtrlAltSymbolsAndTheirEffectOnAPendingAccent)
{
    // With no accent pending, Ctrl+Alt+0, Ctrl+Alt+Shift+! and Ctrl+Alt+Shift+? each type their
    // symbol at once.
    Key(Qt::Key_0, kCtrlAlt);
    Key(Qt::Key_Exclam, kCtrlAlt | kShift);
    Key(Qt::Key_Question, kCtrlAlt | kShift);
    EXPECT_EQ(Text(), "°¡¿");
    EXPECT_FALSE(notes_->Composer().IsPending());

    box_->clear();
    Key(Qt::Key_QuoteLeft, kCtrl);
    // A Ctrl+Alt symbol after a prefix cancels the accent and types neither the accent nor the
    // symbol.
    Key(Qt::Key_0, kCtrlAlt);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(notes_->Composer().IsPending());
}

TEST_F(NotesWindowTest, CtrlASelectsTheWholeText)
{
    QTest::keyClicks(box_, QStringLiteral("line one"));
    Key(Qt::Key_A, kCtrl);
    EXPECT_EQ(box_->textCursor().selectedText(), "line one");
}

TEST_F(NotesWindowTest, TypingStoresTheNotesAndMarksTheVenueUnsaved)
{
    // No focus change is needed: each keystroke already stores the text in the venue and marks the
    // venue unsaved.
    QTest::keyClicks(box_, QStringLiteral("Hall B"));
    EXPECT_EQ(lifecycle_.Venue().Notes(), "Hall B");
    EXPECT_TRUE(lifecycle_.IsDirty());
    EXPECT_EQ(Status(), "(Unsaved)");
}

TEST_F(NotesWindowTest, ARefreshShowsTheNotesInTheOptionsFontWithoutMarkingTheVenue)
{
    options_.SetNotesFont("Courier");
    options_.SetNotesSize(14.0f);
    options_.SetNotesBold(true);
    // The stored notes use CR LF; the box, which uses LF, shows them with a single line break.
    lifecycle_.Venue().SetNotes("Rig from the\r\nfront truss");
    // A refresh fills the box and applies the options' font, and must not count as an edit.
    hub_.UpdateInterfaces(UpdateScope::All, false);
    EXPECT_EQ(Text(), "Rig from the\nfront truss");
    EXPECT_EQ(box_->font().family(), "Courier");
    EXPECT_DOUBLE_EQ(box_->font().pointSizeF(), 14.0);
    EXPECT_TRUE(box_->font().bold());
    EXPECT_FALSE(box_->font().italic());
    EXPECT_FALSE(lifecycle_.IsDirty());

    // Line ends are no change of the notes.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box_, &out);
    EXPECT_FALSE(lifecycle_.IsDirty());
    // The venue keeps its CR LF rather than taking the box's LF form.
    EXPECT_EQ(lifecycle_.Venue().Notes(), "Rig from the\r\nfront truss");
}

// Notes the earlier Windows program wrote in Windows-1252, or notes in UTF-8, show as typed;
// an edit with the accent keys (which type that code page) keeps them, and so do a save and
// an opening again.
TEST_F(NotesWindowTest, NotesOfEitherEncodingShowEditSaveAndReopenAsTyped)
{
    struct Case {
        const char* name;
        std::string stored; // the file's bytes
    };
    const Case cases[] = {
        {"Windows1252", "Caf\xE9, B\xFChne \x96 3 \xD7 2 m\xB2"},
        {"Utf8", "Café, Bühne – 3 × 2 m²"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment written;
        written.Clear();
        // A placeholder note lets the test put raw bytes into an otherwise valid file. The single
        // '@' before its CR LF is swapped for the case's bytes, which bypasses whatever encoding
        // SaveToString would choose.
        written.SetNotes("@");
        std::string text = VenueFile::SaveToString(written);
        text.replace(text.find("@\r\n"), 1, c.stored);
        const std::string path = Path(std::string(c.name) + ".venue");
        ASSERT_TRUE(WriteAll(path, text));

        ASSERT_TRUE(lifecycle_.OpenVenue(path));
        // Both files must show the same text, whichever encoding held it.
        EXPECT_EQ(Text(), "Café, Bühne – 3 × 2 m²");
        // Ctrl+End puts the caret after the notes, so the space and the É are appended.
        Key(Qt::Key_End, kCtrl);
        Key(Qt::Key_Space);
        Key(Qt::Key_Apostrophe, kCtrl);
        Key(Qt::Key_E, kShift);
        const std::string edited = "Café, Bühne – 3 × 2 m² É";
        EXPECT_EQ(Text(), edited);
        EXPECT_EQ(lifecycle_.Venue().Notes(), edited);

        ASSERT_TRUE(lifecycle_.SaveVenue());
        // For both cases the saved line is the first case's single-byte text plus a space and one
        // byte for É. Notes read as UTF-8 therefore go back to disk in the single-byte code page.
        EXPECT_NE(ReadAll(path).find("Caf\xE9, B\xFChne \x96 3 \xD7 2 m\xB2 \xC9\r\n"), std::string::npos);
        lifecycle_.NewVenue();
        // Makes sure the reopen below really reloads the notes, instead of the edited text simply
        // staying in the box.
        ASSERT_NE(Text(), edited);
        ASSERT_TRUE(lifecycle_.OpenVenue(path));
        EXPECT_EQ(Text(), edited);
        EXPECT_EQ(lifecycle_.Venue().Notes(), edited);
    }
}

// A no-break space keeps a number with its unit ("12\u00a0ft"): one from the file or typed
// stays one through an edit, a save and an opening again, and the lines keep the breaks
// the file gave them.
TEST_F(NotesWindowTest, NoBreakSpacesAndLineBreaksStayThroughEditsAndSaves)
{
    struct Case {
        const char* name;
        std::string notes; // as the file holds them
        std::string saved; // after the edit
    };
    const Case cases[] = {
        // Every character has a Windows-1252 byte, so the file is written in that code page.
        {"Windows1252 with CR LF", "Trim 12\u00a0" "ft\r\nPin 3", "Trim 12\u00a0" "ft\r\nPin 3\r\n4\u00a0m"},
        {"Utf8 with LF", "Trim \u2248 12\u00a0" "ft\nPin 3", "Trim \u2248 12\u00a0" "ft\nPin 3\n4\u00a0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Environment written;
        written.Clear();
        written.SetNotes(c.notes);
        // One path serves both cases, and each case writes the file afresh.
        const std::string path = Path("notes.venue");
        ASSERT_TRUE(WriteAll(path, VenueFile::SaveToString(written)));

        ASSERT_TRUE(lifecycle_.OpenVenue(path));
        ASSERT_EQ(lifecycle_.Venue().Notes(), c.notes);
        Key(Qt::Key_End, kCtrl);
        // Return after the last line adds a break in the file's own style: CR LF in the first case
        // and LF in the second, as c.saved shows.
        Key(Qt::Key_Return);
        QTest::keyClicks(box_, QStringLiteral("4"));
        // Sends a key event whose text is U+00A0 itself, so the box receives a no-break space and
        // not a plain one.
        QTest::sendKeyEvent(QTest::Click, box_, Qt::Key_nobreakspace, QString(QChar::Nbsp), kNone);
        QTest::keyClicks(box_, QStringLiteral("m"));
        EXPECT_EQ(lifecycle_.Venue().Notes(), c.saved);

        ASSERT_TRUE(lifecycle_.SaveVenue());
        lifecycle_.NewVenue();
        ASSERT_TRUE(lifecycle_.OpenVenue(path));
        EXPECT_EQ(lifecycle_.Venue().Notes(), c.saved);
        // Shown as held: the box's own text is where a no-break space was lost before.
        QString shown = QString::fromStdString(c.saved).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
        // toRawText keeps U+00A0 as it is and writes each block break as a paragraph separator.
        // That is why the expected string maps CR LF, then LF, to that separator. Plain text
        // output would turn the no-break space into an ordinary space.
        EXPECT_EQ(box_->document()->toRawText().toStdString(), shown.toStdString());
    }
}

// Every Qt warning while it lives, kept instead of printed; the handler before is back at
// the end, whatever the test did.
class WarningsCaught {
public:
    // Installing returns the handler already in place, which is kept so the destructor can put it
    // back.
    WarningsCaught() { previous_ = qInstallMessageHandler(&WarningsCaught::Catch); }
    ~WarningsCaught() { qInstallMessageHandler(previous_); }
    // Copying is deleted so that only one destructor restores the earlier handler.
    WarningsCaught(const WarningsCaught&) = delete;
    WarningsCaught& operator=(const WarningsCaught&) = delete;
    // One function-local vector outlives every instance and is shared by all of them. Installing a
    // handler does not clear it, so each test clears it itself.
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    // Static, because qInstallMessageHandler takes a plain function pointer. Debug and info output
    // is dropped; warnings and more severe messages are kept.
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages().push_back(message.toStdString());
    }
    QtMessageHandler previous_ = nullptr;
};

// A venue with notes opened while the box holds a longer text with the caret at its end,
// the box having the keyboard: the notes show with no warning about the caret.
TEST_F(NotesWindowTest, OpeningAVenueWithNotesPrintsNoWarning)
{
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    box_->setFocus();
    // A text longer than the notes about to open, with the caret at its end, so the opening must
    // place the caret inside a shorter document.
    QTest::keyClicks(box_, QStringLiteral("Rigging checked 12 May, the motors on the upstage truss."));
    Key(Qt::Key_End, kCtrl);
    Environment written;
    written.Clear();
    // A CR LF and a lone CR both become line breaks in the box, as the final check shows.
    written.SetNotes("Short notes.\r\nTwo lines\rand a third");
    const std::string path = Path("notes.venue");
    ASSERT_TRUE(WriteAll(path, VenueFile::SaveToString(written)));

    WarningsCaught caught;
    // Clears whatever an earlier test left in the shared list.
    WarningsCaught::Messages().clear();
    ASSERT_TRUE(lifecycle_.OpenVenue(path));
    // Lets queued events run, so any warning they print is caught before the check.
    QCoreApplication::processEvents();
    Key(Qt::Key_End, kCtrl);
    // Typing '!' makes the box differ from the notes again before the second opening, once more
    // with the caret at the end.
    QTest::keyClicks(box_, QStringLiteral("!"));
    ASSERT_TRUE(lifecycle_.OpenVenue(path));
    QCoreApplication::processEvents();
    EXPECT_EQ(Text(), "Short notes.\nTwo lines\nand a third");
    EXPECT_EQ(WarningsCaught::Messages(), std::vector<std::string>{});
}

TEST_F(NotesWindowTest, LosingTheFocusStoresATextThatDiffers)
{
    {
        // Text set while the guard lives counts as a refresh and is not stored.
        UpdateGuard guard;
        box_->setPlainText(QStringLiteral("set while refreshing"));
    }
    EXPECT_FALSE(lifecycle_.IsDirty());
    QFocusEvent out(QEvent::FocusOut);
    // Focus-out compares the box with the venue's notes and stores the box's text because the two
    // differ.
    QApplication::sendEvent(box_, &out);
    EXPECT_EQ(lifecycle_.Venue().Notes(), "set while refreshing");
    EXPECT_TRUE(lifecycle_.IsDirty());
}

TEST_F(NotesWindowTest, F1OpensTheNotesTopicAndStateKeysWorkFromTheBox)
{
    Key(Qt::Key_F1);
    ASSERT_EQ(help_.Calls().size(), 1u);
    EXPECT_EQ(help_.Calls()[0].topic, "reference_notes");
    // Ctrl+Shift+% stores state slot 5 and types nothing into the box; % is Shift+5 on a US
    // layout.
    Key(Qt::Key_Percent, kCtrlShift);
    EXPECT_TRUE(lifecycle_.SlotUsed(5));
    EXPECT_EQ(Text(), "");
}

TEST_F(NotesWindowTest, AccentPrefixesOnDigitKeysStoreNoState)
{
    // @, ^ and & sit on the 2, 6 and 7 keys of a US layout. With Ctrl+Shift they are accent
    // prefixes here, so the state slots for those digits must stay unused.
    for (const Qt::Key prefix : {Qt::Key_At, Qt::Key_AsciiCircum, Qt::Key_Ampersand}) {
        Key(prefix, kCtrlShift);
        EXPECT_TRUE(notes_->Composer().IsPending());
        Key(Qt::Key_A);
    }
    // Each prefix was applied to A: a ring, a circumflex and the æ ligature.
    EXPECT_EQ(Text(), "åâæ");
    for (int slot : {2, 6, 7})
        EXPECT_FALSE(lifecycle_.SlotUsed(slot)) << slot;
}

TEST_F(NotesWindowTest, TheHiddenModeSwitchesOnWithTheCodeAndOffWithTheOffPhrase)
{
    const HiddenModeRecogniser& recogniser = notes_->Recogniser();
    QTest::keyClicks(box_, QStringLiteral("Mains: "));
    // The whole on-phrase turns the text blue while the access code is awaited.
    Type(recogniser.OnPhrase(), recogniser.OnPhrase().size());
    EXPECT_EQ(box_->palette().color(QPalette::Text), QColor(0, 0, 255));
    // Only the first three code characters are typed here; they show as stars, not as typed.
    Type(recogniser.AccessCode(), 3);
    EXPECT_TRUE(Text().ends_with("***")) << "the code shows as stars";
    // The remaining six characters complete the code.
    Type(std::vector<int>(recogniser.AccessCode().begin() + 3, recogniser.AccessCode().end()), 6);

    // A correct code turns the mode on and removes the phrase and the code from both box and
    // venue, leaving the earlier text. The colour returns to normal, and nothing is written to the
    // settings store.
    EXPECT_TRUE(options_.GodMode());
    EXPECT_EQ(lifecycle_.Venue().Notes(), "Mains: ");
    EXPECT_EQ(Text(), "Mains: ");
    EXPECT_NE(box_->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_FALSE(store_.ReadSetting(SettingsStore::kOptions, "God mode").has_value())
        << "the mode is for this run only";

    // The off-phrase turns the mode off and is itself removed.
    Type(recogniser.OffPhrase(), recogniser.OffPhrase().size());
    EXPECT_FALSE(options_.GodMode());
    EXPECT_EQ(lifecycle_.Venue().Notes(), "Mains: ");
    EXPECT_EQ(Text(), "Mains: ");
}

TEST_F(NotesWindowTest, AWrongCodeRemovesThePhraseButLeavesTheModeOff)
{
    const HiddenModeRecogniser& recogniser = notes_->Recogniser();
    Type(recogniser.OnPhrase(), recogniser.OnPhrase().size());
    // Eight wrong characters and Return end the attempt.
    QTest::keyClicks(box_, QStringLiteral("xxxxxxxx"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(options_.GodMode());
    // The phrase and the wrong code are removed just as a right code's would be, but the mode
    // stays off.
    EXPECT_EQ(lifecycle_.Venue().Notes(), "");
    EXPECT_EQ(Text(), "");

    // The off-phrase means nothing while the mode is off.
    Type(recogniser.OffPhrase(), recogniser.OffPhrase().size());
    EXPECT_FALSE(options_.GodMode());
    // With the mode off, the off-phrase stays in the box as ordinary typed text, every character
    // of it.
    EXPECT_EQ(Text().size(), recogniser.OffPhrase().size());
}

TEST_F(NotesWindowTest, IsSizableAndPlacedInTwips)
{
    // Left, top, width and height are given in twips. At the 15 twips per pixel this test implies,
    // 600, 900, 6000 and 4500 become the frame's 40, 60, 400 and 300.
    notes_->Move(600, 900, 6000, 4500);
    auto* frame = qobject_cast<QMdiSubWindow*>(notes_->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->geometry(), QRect(40, 60, 400, 300));
    EXPECT_EQ(frame->windowTitle(), "Notes");
    // Width and Height report twips, not the frame's pixels.
    EXPECT_EQ(notes_->Width(), 6000);
    EXPECT_EQ(notes_->Height(), 4500);
}

TEST_F(NotesWindowTest, TheStartReopensTheWindowWhereItWasLeftOpen)
{
    // Once unloaded, only ShowWindows with the stored position can bring the window back.
    host_.Unload();
    ASSERT_FALSE(registry_.IsLoaded(ToolWindowId::Notes));
    // The test checks two of these fields: Left reads 150 from the second and Width reads 4500
    // from the fourth.
    store_.SaveSetting(SettingsStore::kWindowPositions, "Notes", "1,150,300,4500,3000");
    window_.ShowWindows();
    ASSERT_TRUE(registry_.IsLoaded(ToolWindowId::Notes));
    ToolWindow* reopened = host_.Window();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Left(), 150);
    EXPECT_EQ(reopened->Width(), 4500);
}

} // namespace
} // namespace polvane
