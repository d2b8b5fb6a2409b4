// Accelerator texts and the global shortcut manager.
#include <gtest/gtest.h>

#include "fw/failure.h"
#include "fw/shortcuts.h"
#include "test_app.h"

namespace fw::testing {
namespace {

using M = Accelerator::Modifier;

// The first half feeds texts to parse_accelerator and compares the modifier bits and the key's
// canonical name, or expects a Failure. The second half drives GlobalShortcutManager through a
// test application whose fake backend stands in for the system's grabs. A press is simulated by
// passing a parsed chord to the host, which leads it to the registered handler. The backend's
// grabs list then shows what was requested and released.
struct Chord {
    std::string text;
    uint32_t modifiers;
    std::string key;
};

class Readable : public ::testing::TestWithParam<Chord> {};

TEST_P(Readable, Table) {
    auto chord = parse_accelerator(GetParam().text);
    EXPECT_EQ(chord.modifiers, GetParam().modifiers) << GetParam().text;
    EXPECT_EQ(chord.key, GetParam().key) << GetParam().text;
}

// Different spellings must end in one form, since chords are compared after parsing: case, spaces
// around the plus, and the order of modifiers do not matter. Meta, Super and Cmd are one modifier,
// KeyQ equals Q, and punctuation becomes a word, such as Minus for "-".
INSTANTIATE_TEST_SUITE_P(
    Table, Readable,
    ::testing::Values(Chord{"Ctrl+Alt+z", M::Ctrl | M::Alt, "Z"}, Chord{"r", 0, "R"}, Chord{"R", 0, "R"},
                      Chord{"Control+Shift+1", M::Ctrl | M::Shift, "1"}, Chord{"Meta+A", M::Meta, "A"},
                      Chord{"Super+a", M::Meta, "A"}, Chord{"Cmd+a", M::Meta, "A"},
                      Chord{"ctrl + alt + F5", M::Ctrl | M::Alt, "F5"}, Chord{"Space", 0, "Space"},
                      Chord{"Alt+space", M::Alt, "Space"}, Chord{"UP", 0, "Up"}, Chord{"down", 0, "Down"},
                      Chord{"Left", 0, "Left"}, Chord{"ArrowRight", 0, "Right"}, Chord{"F1", 0, "F1"},
                      Chord{"f24", 0, "F24"}, Chord{"Enter", 0, "Enter"}, Chord{"Tab", 0, "Tab"},
                      Chord{"Escape", 0, "Escape"}, Chord{"Backspace", 0, "Backspace"},
                      Chord{"Delete", 0, "Delete"}, Chord{"Insert", 0, "Insert"},
                      Chord{"Home", 0, "Home"}, Chord{"End", 0, "End"}, Chord{"PageUp", 0, "PageUp"},
                      Chord{"PageDown", 0, "PageDown"}, Chord{"Ctrl+-", M::Ctrl, "Minus"},
                      Chord{"Ctrl+=", M::Ctrl, "Equal"}, Chord{"Alt+,", M::Alt, "Comma"},
                      Chord{"Alt+.", M::Alt, "Period"}, Chord{"Alt+/", M::Alt, "Slash"},
                      Chord{"Alt+;", M::Alt, "Semicolon"}, Chord{"Alt+'", M::Alt, "Quote"},
                      Chord{"Alt+[", M::Alt, "BracketLeft"}, Chord{"Alt+]", M::Alt, "BracketRight"},
                      Chord{"Alt+\\", M::Alt, "Backslash"}, Chord{"Alt+`", M::Alt, "Backquote"},
                      Chord{"Ctrl+KeyQ", M::Ctrl, "Q"}, Chord{"Shift+Digit7", M::Shift, "7"},
                      Chord{"Shift+Ctrl+s", M::Ctrl | M::Shift, "S"}));

class Unreadable : public ::testing::TestWithParam<std::string> {};

TEST_P(Unreadable, IsAFailure) { EXPECT_THROW(parse_accelerator(GetParam()), Failure) << GetParam(); }

// A chord needs exactly one key, so modifiers alone and "A+B" fail. The plus sign only separates,
// so "Ctrl++" has no key. Function keys run from F1 to F24 without leading zeros, and letters
// outside ASCII are refused.
INSTANTIATE_TEST_SUITE_P(Table, Unreadable,
                         ::testing::Values("", "Ctrl", "Ctrl+Alt", "Ctrl+", "+", "Ctrl++", "A+B", "F0",
                                           "F25", "F01", "Hyper+A", "Ctrl+Ä", "Ctrl+AB", "é"));

class Manager : public ::testing::Test {
protected:
    // Order matters here: the application is built from this folder's path, and the reference
    // below is taken from the application.
    TempDir home;
    TestApp app{home.path()};
    GlobalShortcutManager& shortcuts = app.handle().global_shortcut();
};

TEST_F(Manager, RegistersDispatchesAndUnregisters) {
    int presses = 0;
    shortcuts.register_chord("Ctrl+Alt+z", [&] { ++presses; });
    // Found under another spelling, because the lookup compares the parsed chord.
    EXPECT_TRUE(shortcuts.is_registered("control+alt+Z"));
    // The same chord with its modifiers swapped counts as a duplicate; the first handler stays and
    // still gets the press below.
    EXPECT_THROW(shortcuts.register_chord("Alt+Ctrl+z", [] {}), Failure);
    app.backend->host().shortcut_pressed(parse_accelerator("Ctrl+Alt+z"));
    // Same key without Alt, so no handler runs and the count stays at 1.
    app.backend->host().shortcut_pressed(parse_accelerator("Ctrl+z"));
    EXPECT_EQ(presses, 1);
    shortcuts.unregister("Ctrl+Alt+z");
    EXPECT_FALSE(shortcuts.is_registered("Ctrl+Alt+z"));
    EXPECT_THROW(shortcuts.unregister("Ctrl+Alt+z"), Failure);
    // One grab and one release: the refused duplicate added no entry.
    EXPECT_EQ(app.backend->grabs, (std::vector<std::string>{"grab Z", "release Z"}));
}

TEST_F(Manager, ARefusedGrabIsAFailureAndLeavesNothingRegistered) {
    app.backend->refused_chords.insert("F5");
    EXPECT_THROW(shortcuts.register_chord("F5", [] {}), Failure);
    EXPECT_FALSE(shortcuts.is_registered("F5"));
    // A text that cannot be parsed throws even in a query, and does not simply answer false.
    EXPECT_THROW(shortcuts.is_registered("Ctrl+"), Failure);
}

TEST_F(Manager, UnregisterAllReleasesEveryChordAndAFailingHandlerIsContained) {
    shortcuts.register_chord("A", [] { fail("handler failed"); });
    shortcuts.register_chord("B", [] {});
    // Replaces the hook while the handler fails on purpose; it is set back to null right after, so
    // later tests are not affected.
    set_failure_hook([](const FailureRecord&) {});
    // The handler's exception must not travel through the host into the backend that reported the
    // press.
    EXPECT_NO_THROW(app.backend->host().shortcut_pressed(parse_accelerator("A")));
    set_failure_hook(nullptr);
    shortcuts.unregister_all();
    EXPECT_FALSE(shortcuts.is_registered("A"));
    EXPECT_FALSE(shortcuts.is_registered("B"));
    // Two grabs and two releases, so the chord whose handler failed was released as well.
    EXPECT_EQ(app.backend->grabs.size(), 4u);
}

}  // namespace
}  // namespace fw::testing
