// The console window driven as a player would: keys, typed text and taps go through the engine's
// input into the window and its immediate interface, with no GL.

#include "devtools/console.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "engine/assets/asset_folder.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

namespace {

using DeveloperConsole::Console;
using engine::PlatformEvent;

// The expected panel heights come from this height of 1080: size 1 covers a third (360), size 2 a
// half (540) and size 3 three quarters (810).
constexpr glm::vec2 kScreen{1080.0f, 1080.0f};

// Holds a console backend, the window over it and the immediate interface, all replaced together
// by Build. Tests act through Step, which passes a list of platform events to the shared input and
// then runs one update and one drawing pass. The other helpers (Press, Type, Tap, Open, Enter) are
// built from Step, so each of them moves the window on by one or more frames.
class ConsoleWindowTest : public GameFixture {
protected:
    // Tests start in touch mode; those about keyboard completion call Build(true) first, which
    // replaces this window.
    ConsoleWindowTest() { Build(false); }
    ~ConsoleWindowTest() override {
        // The window was constructed over *backend_, so it goes before the backend.
        gui_.reset();
        backend_.reset();
        ui_.reset();
    }

    // A console as its behaviour builds it, over the fixture's preferences.
    void Build(bool keyboardMode) {
        // The old window is gone before the backend it was built over, and before the options it
        // was given are rewritten below.
        gui_.reset();
        backend_.reset();
        ui_.reset();
        // Starts from default options, so nothing set for an earlier window carries over. The
        // preferences are left alone, which is what lets a second Build stand for a restart.
        options = {};
        options.classicRegim = keyboardMode;
        // These are FFD54A and E6E6F0 as fractions, for example 0xD5 / 255 = 213 / 255, about
        // 0.835. The output test expects the same hex digits back in the colour tags and the
        // warning's colour in the drawn vertices.
        options.colors.warning = {1.0f, 0xD5 / 255.0f, 0x4A / 255.0f, 1.0f};
        options.colors.log = {0xE6 / 255.0f, 0xE6 / 255.0f, 0xF0 / 255.0f, 1.0f};
        backend_ =
            std::make_unique<DeveloperConsole::Backend::ConsoleBackend>(true, options.colors);
        gui_ = std::make_unique<DeveloperConsole::GUI::ConsoleGui>(*backend_, options, preferences);
        ui_ = std::make_unique<engine::ImmediateUi>();
        // The window has been through one update and one drawing pass, with the screen size
        // reported, before a test does anything.
        Step({Resized()});
    }

    static PlatformEvent Resized() {
        PlatformEvent event;
        event.kind = PlatformEvent::Kind::Resized;
        event.size = kScreen;
        return event;
    }
    static PlatformEvent Key(PlatformEvent::Kind kind, const std::string& name) {
        PlatformEvent event;
        event.kind = kind;
        event.key = name;
        return event;
    }
    // One frame with these events, stepped and drawn as the behaviour does.
    void Step(const std::vector<PlatformEvent>& events = {}, double seconds = 1.0 / 60.0) {
        // Starting a new input frame drops the presses of the previous one, so an event counts in
        // the Step that carries it and not again in the next.
        input.BeginFrame();
        for (const PlatformEvent& event : events) input.Handle(event);
        clock.Advance(seconds);
        // The update sees the events before the drawing pass does, so a toggle handled here is
        // already in force when the same frame is drawn.
        gui_->Update(input, kScreen, float(seconds));
        Draw();
    }
    // The drawing pass alone, over the frame's input as it stands.
    void Draw(double seconds = 1.0 / 60.0) {
        // withheldText() and ownKeys() are asked for at this point, after Step's update, so the
        // interface gets the window's answer as it stands for this frame's input.
        ui_->BeginFrame(input, kScreen, float(seconds), gui_->withheldText(), gui_->ownKeys());
        gui_->Draw(input, *ui_);
        ui_->EndFrame();
    }
    // Takes two frames, one for each half of the press, so the key is up again when the helper
    // returns and a repeated Press is a new one.
    void Press(const std::string& key) {
        Step({Key(PlatformEvent::Kind::KeyDown, key)});
        Step({Key(PlatformEvent::Kind::KeyUp, key)});
    }
    // The whole string arrives as one text event in one frame, with no key events beside it.
    // Typing a back quote this way therefore does not press the toggle key.
    void Type(const std::string& text) {
        PlatformEvent event;
        event.kind = PlatformEvent::Kind::Text;
        event.text = text;
        Step({event});
    }
    // Toggles rather than opens, so the window must be closed beforehand. The 40 idle frames at
    // 1/60 s give the slide about 0.67 s to finish, after which rows and buttons are at their
    // resting places and can be tapped.
    void Open() {
        Press("backquote");
        for (int i = 0; i < 40; ++i) Step();
    }
    // A tap at a point of the window, in its pixels from the top left.
    void Tap(glm::vec2 at) {
        PlatformEvent down;
        down.kind = PlatformEvent::Kind::FingerDown;
        down.finger = 0;
        // Finger events count y from the bottom edge while the window's rectangles count from the
        // top, so y = 100 is sent as 1080 - 100 = 980.
        down.position = glm::vec2(at.x, kScreen.y - at.y);
        // Copied once finger and position are set, so the release belongs to the same finger at
        // the same point.
        PlatformEvent up = down;
        up.kind = PlatformEvent::Kind::FingerUp;
        // The idle frame between press and release lets the interface see the finger held, and the
        // one after the release lets the result of the tap show before the caller looks.
        Step({down});
        Step();
        Step({up});
        Step();
    }
    // A row's rect is x, y, width and height, so the tap lands at its centre. The loop is left
    // straight after the tap, because the frames a tap runs can change the rows being walked. A
    // missing row is reported as a failure without stopping the test.
    void TapRow(const std::string& text) {
        for (const auto& row : gui().suggestionRows()) {
            if (row.text != text) continue;
            Tap(glm::vec2(row.rect.x + row.rect.z / 2.0f, row.rect.y + row.rect.w / 2.0f));
            return;
        }
        ADD_FAILURE() << "no row " << text;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : gui().suggestionRows()) rows.push_back(row.text);
        return rows;
    }
    // Typing adds to what the field already holds, so callers start from an empty input when the
    // line has to run as given.
    void Enter(const std::string& line) {
        Type(line);
        Press("return");
    }

    DeveloperConsole::GUI::ConsoleGui& gui() { return *gui_; }
    // Dear ImGui keeps this data valid until its next frame begins, so fetch it again after any
    // Step.
    const ImDrawData* drawData() { return ui_->drawData(); }
    DeveloperConsole::Backend::ConsoleBackend& backend() { return *backend_; }

    DeveloperConsole::GUI::Options options;

private:
    // Declared before the window, so that automatic destruction, which runs in reverse order,
    // would also take the window first.
    std::unique_ptr<DeveloperConsole::Backend::ConsoleBackend> backend_;
    std::unique_ptr<DeveloperConsole::GUI::ConsoleGui> gui_;
    std::unique_ptr<engine::ImmediateUi> ui_;
};

TEST_F(ConsoleWindowTest, TheToggleKeySlidesThePanelDownAndBackAtEachSize) {
    EXPECT_FALSE(gui().drawConsole());
    // Size 1 of a 1080-pixel screen is 1080 / 3 = 360. The closed panel rests 20 pixels further up
    // than its own height, at -380.
    EXPECT_FLOAT_EQ(gui().ConsoleHeight(), 360.0f);
    EXPECT_FLOAT_EQ(gui().ClosedPosition(), -380.0f);
    // Key down alone has to open the window. The position is read after this one frame, while the
    // panel is still on its way down and so below zero.
    Step({Key(PlatformEvent::Kind::KeyDown, "backquote")});
    EXPECT_TRUE(gui().isOpen());
    const float early = gui().currentPosition();
    Step({Key(PlatformEvent::Kind::KeyUp, "backquote")});
    EXPECT_LT(early, 0.0f);
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_NEAR(gui().currentPosition(), 0.0f, 0.5f);
    Press("backquote");
    EXPECT_FALSE(gui().isOpen());
    // The panel goes on being drawn while it slides out, so drawConsole() is checked after the
    // slide, whereas isOpen() turns false at once.
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_FALSE(gui().drawConsole());

    // Size 7 lies above the largest size and gets the height of size 3, 810.
    const std::vector<std::pair<int, float>> sizes = {{2, 540.0f}, {3, 810.0f}, {7, 810.0f}};
    for (const auto& [size, height] : sizes) {
        gui().SetSize(size);
        EXPECT_FLOAT_EQ(gui().ConsoleHeight(), height);
        EXPECT_FLOAT_EQ(gui().ClosedPosition(), -height - 20.0f);
    }
}

TEST_F(ConsoleWindowTest, TheToggleKeySeenByTheFieldClosesAtTheNextUpdate) {
    // The update that follows the drawing pass either runs in a new input frame, where the press
    // is gone, or in the same one, where it is still visible. In the second case the field's
    // request and the key itself must count as one toggle; two would leave the window open.
    for (const bool updateSeesItToo : {false, true}) {
        SCOPED_TRACE(updateSeesItToo);
        Open();
        Type("qu");
        // The press reaches the drawing pass: the field lets it go and asks for the toggle.
        input.BeginFrame();
        input.Handle(Key(PlatformEvent::Kind::KeyDown, "backquote"));
        // Drawing without an update puts the press in front of the field first, which Step cannot
        // do because it updates before it draws.
        Draw();
        EXPECT_TRUE(gui().GUIToggleConsole);
        EXPECT_TRUE(gui().isOpen());
        // The next update closes the window, once, also when it sees the same press.
        if (!updateSeesItToo) input.BeginFrame();
        gui().Update(input, kScreen, 1.0f / 60.0f);
        Draw();
        EXPECT_FALSE(gui().isOpen());
        EXPECT_FALSE(gui().GUIToggleConsole);
        // The key is let go and the panel slides out fully, because the next pass begins with
        // Open, which needs a fresh press on a closed window.
        Step({Key(PlatformEvent::Kind::KeyUp, "backquote")});
        for (int i = 0; i < 40; ++i) Step();
        EXPECT_FALSE(gui().drawConsole());
    }
}

TEST_F(ConsoleWindowTest, TheSizeTypedIsStoredAsGivenAndSurvivesARestart) {
    Open();
    Enter("console.size 2");
    EXPECT_EQ(gui().consoleSize(), 2);
    // The default of -1 differs from the sizes typed here, so a value that was not stored cannot
    // pass for one that was.
    EXPECT_EQ(preferences.GetInt("tarnwickconsole.size", -1), 2);
    EXPECT_EQ(gui().input(), "");
    Build(false);  // a restart: a new window over the same store
    EXPECT_EQ(gui().consoleSize(), 2);
    Open();
    Enter("console.size 7");
    // The window works with the limited value 3 while the store keeps the 7 that was typed.
    EXPECT_EQ(gui().consoleSize(), 3);
    EXPECT_EQ(preferences.GetInt("tarnwickconsole.size", -1), 7);
}

// The first Tab extends "con" to the dot, "console.", and the second goes on to a full name. Text
// after a name is dropped, so "console.list extra" becomes "console.list".
TEST_F(ConsoleWindowTest, KeyboardCompletionTakesTheNearestNameADotAtATime) {
    Build(true);
    Open();
    Type("con");
    Press("tab");
    EXPECT_EQ(gui().input(), "console.");
    Press("tab");
    EXPECT_EQ(gui().input(), "console.btnScale");
    gui().input("console.list extra");
    // The text was set directly, so one frame lets the window work out its suggestions for it
    // before Tab asks for one.
    Step();
    Press("tab");
    EXPECT_EQ(gui().input(), "console.list");

    gui().input("console.");
    Step();
    // In keyboard mode the rows carry full names, while in touch mode the same input lists just
    // the next segment, such as "list".
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"console.list", "console.fontSize", "console.btnScale",
                                        "console.size", "console.clr"}));
    Press("down");
    EXPECT_EQ(gui().currentSuggestionIndex(), 0);
    EXPECT_TRUE(gui().suggestionRows().front().highlighted);
    Press("return");
    // Return ran the highlighted suggestion, not the unfinished "console." still in the field.
    EXPECT_EQ(backend().commandHistory().back(), "console.list");
    EXPECT_EQ(gui().input(), "");
}

TEST_F(ConsoleWindowTest, KeysBesideTheArrowsLeaveTheHighlightAndTheHistory) {
    Build(true);
    Open();
    for (const std::string key : {"left", "right", "home", "end", "left shift"}) {
        SCOPED_TRACE(key);
        // "console.s" is not a full command name, so the history tells the typed line apart from a
        // suggestion such as "console.size".
        gui().input("console.s");
        Step();
        Press("down");
        ASSERT_EQ(gui().currentSuggestionIndex(), 0);
        Press(key);
        // -1 means that no row is highlighted.
        EXPECT_EQ(gui().currentSuggestionIndex(), -1);
        // Return runs the typed line, not the name that was highlighted.
        Press("return");
        EXPECT_EQ(backend().commandHistory().back(), "console.s");
        // Recalled from the history, then the key: Down goes back to the suggestions.
        Press("up");
        ASSERT_EQ(gui().input(), "console.s");
        Press(key);
        // Without the key in between, Down would go on walking the history. The index of 0 and the
        // unchanged text show that it chose a suggestion instead.
        Press("down");
        EXPECT_EQ(gui().currentSuggestionIndex(), 0);
        EXPECT_EQ(gui().input(), "console.s");
        // Drops the highlight again, so Return runs the typed line and leaves an empty field for
        // the next pass.
        Press("end");
        Press("return");
    }
}

TEST_F(ConsoleWindowTest, TheOutputShowsTheLogInColourAndFoldsRepeats) {
    Open();
    engine::LogWarning("careful");
    engine::LogWarning("careful");
    engine::LogWarning("careful");
    engine::LogInfo("Предмет получен");
    Step();
    const auto messages = gui().messages();
    // Other lines may precede these, so the checks count from the end of the list.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].msg, "<color=#FFD54A>[WNG]: careful</color>");
    // The count holds the repeats after the first: three equal warnings make one message with a
    // count of 2.
    EXPECT_EQ(messages[messages.size() - 2].count, 2);
    EXPECT_EQ(messages.back().msg, "<color=#E6E6F0>[LOG]: Предмет получен</color>");
    // The warning is drawn in its own colour.
    const ImDrawData* data = drawData();
    ASSERT_NE(data, nullptr);
    // One vertex in exactly the warning colour is enough; text in other colours is drawn around
    // it.
    bool yellow = false;
    for (int n = 0; n < data->CmdListsCount; ++n)
        for (const ImDrawVert& vertex : data->CmdLists[n]->VtxBuffer)
            yellow = yellow || vertex.col == IM_COL32(0xFF, 0xD5, 0x4A, 0xFF);
    EXPECT_TRUE(yellow);
    Enter("console.clr");
    EXPECT_LE(gui().messages().size(), 1u);
}

TEST_F(ConsoleWindowTest, TouchCompletionGoesSegmentBySegmentToEnter) {
    Open();
    // With an empty field the rows offer top-level choices, where "console." stands for all names
    // that begin with it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"console.", "quit"}));
    TapRow("console.");
    EXPECT_EQ(gui().input(), "console.");
    Step();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"list", "fontSize", "btnScale", "size", "clr"}));
    TapRow("size");
    EXPECT_EQ(gui().input(), "console.size");
    Step();
    // A complete name leaves nothing to suggest, and the ENTER button then has a width above zero.
    EXPECT_TRUE(Rows().empty());
    EXPECT_GT(gui().enterButton().z, 0.0f);
    // "ENTER" on the exact name runs it: the name alone sets nothing and clears the input.
    const glm::vec4 enter = gui().enterButton();
    Tap(glm::vec2(enter.x + enter.z / 2.0f, enter.y + enter.w / 2.0f));
    EXPECT_EQ(gui().input(), "");
    EXPECT_EQ(gui().messages().back().msg.find("[CMD]: console.size") != std::string::npos, true);

    Type("qu");
    const glm::vec4 del = gui().deleteButton();
    Tap(glm::vec2(del.x + 10.0f, del.y + 10.0f));
    EXPECT_EQ(gui().input(), "");
}

TEST_F(ConsoleWindowTest, TypedLinesReachTheFieldAndHistoryComesBackWithUp) {
    Open();
    Type("console.fontSize 20");
    EXPECT_EQ(gui().input(), "console.fontSize 20");
    Press("return");
    // One argument sets three sizes: 20 gives labels of 20, suggestions of 25 and a text field of
    // 28. The button scale of 2 below then takes the suggestions to 100.
    EXPECT_DOUBLE_EQ(gui().suggestionFontSize(), 25.0);
    EXPECT_DOUBLE_EQ(gui().labelFontSize(), 20.0);
    EXPECT_DOUBLE_EQ(gui().textFieldFontSize(), 28.0);
    Enter("console.btnScale 2");
    // Entered twice so that the history meets a repeat. The four Ups below outnumber the three
    // lines entered, so the walk must stop at the oldest line, and a single Down must then reach
    // the next newer one.
    Enter("console.btnScale 2");
    EXPECT_DOUBLE_EQ(gui().suggestionFontSize(), 100.0);
    Press("up");
    EXPECT_EQ(gui().input(), "console.btnScale 2");
    Press("up");
    Press("up");
    Press("up");  // stops at the oldest
    EXPECT_EQ(gui().input(), "console.fontSize 20");
    Press("down");
    EXPECT_EQ(gui().input(), "console.btnScale 2");
    // The typed back quote never reaches the field.
    Type("`");
    EXPECT_EQ(gui().input(), "console.btnScale 2");
}

TEST_F(ConsoleWindowTest, NoLineEndsTheGame) {
    Open();
    // Covers an empty line, a very long one, bytes that are not valid UTF-8, unbalanced colour
    // tags, and arguments that are not numbers or lie at the edge of their range.
    const std::vector<std::string> lines = {
        "",
        std::string(100000, 'x'),
        "\xff\xfe\xc3",
        "<color=#FF0000>unclosed",
        "</color></color> stray",
        "console.fontSize abc",
        "console.fontSize -500",
        "console.fontSize 2147483647",
        "console.btnScale nan",
        "console.btnScale 1e38",
        "console.btnScale -3",
        "console.size -2147483648",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 40));
        // Set directly instead of typed, so the bytes reach the window as they are, without
        // passing through a text event.
        gui().input(line);
        Step();
        EXPECT_NO_THROW(Press("return"));
        EXPECT_NO_THROW(Step());
        engine::LogInfo(line);  // and the same text as a log line, drawn in the output
        EXPECT_NO_THROW(Step());
    }
    EXPECT_TRUE(gui().isOpen());
    bool reported = false;
    for (const auto& message : gui().messages())
        reported = reported || message.msg.find("[ERR]: Input string was not in a correct") !=
                                   std::string::npos;
    EXPECT_TRUE(reported);
    // The size used for drawing stays between 6 and 200, and a value that is not a number gives
    // way to the second argument, here 30.
    EXPECT_EQ(DeveloperConsole::GUI::DrawnFontSize(std::nan(""), 30.0f), 30.0f);
    EXPECT_EQ(DeveloperConsole::GUI::DrawnFontSize(1e30, 30.0f), 200.0f);
    EXPECT_EQ(DeveloperConsole::GUI::DrawnFontSize(-4, 30.0f), 6.0f);
}

TEST_F(ConsoleWindowTest, ALongOutputKeepsItsLastLinesAndDrawsOnlyWhatShows) {
    Open();
    // Writes 500 lines more than are kept. The first 500 must drop out, leaving kMaxShownLines +
    // 499 as the number of the last one.
    for (size_t i = 0; i < DeveloperConsole::GUI::ConsoleGui::kMaxShownLines + 500; ++i)
        backend().WriteLine("line " + std::to_string(i));
    Step();
    EXPECT_EQ(gui().messages().size(), DeveloperConsole::GUI::ConsoleGui::kMaxShownLines);
    EXPECT_EQ(gui().messages().back().msg,
              "line " + std::to_string(DeveloperConsole::GUI::ConsoleGui::kMaxShownLines + 499));
    // A 360-pixel panel of 30-pixel lines shows a dozen lines, not thousands.
    const ImDrawData* data = drawData();
    ASSERT_NE(data, nullptr);
    // Dear ImGui draws a glyph as four vertices, so a dozen lines of about ten characters take
    // some 500. The limit leaves ample room for the rest of the panel, yet fails if thousands of
    // lines are drawn.
    EXPECT_LT(data->TotalVtxCount, 6000);
}

}  // namespace

// The behaviour in a scene: the scene's one console, and the keyboard is its own while it is open.
TEST_F(GameFixture, TheSceneConsoleTakesTheKeyboardWhileOpen) {
    engine::SceneObject& object = scene.Create("DeveloperConsole");
    object.AddBehaviour<Console>();
    ASSERT_EQ(Console::instance(), object.GetBehaviour<Console>());
    // Sends the press and the release within one frame, unlike the window fixture's Press, and
    // leaves updating and drawing to the behaviour through scene.Update.
    auto frame = [&](const char* key) {
        input.BeginFrame();
        if (key) {
            PlatformEvent event;
            event.kind = PlatformEvent::Kind::KeyDown;
            event.key = key;
            input.Handle(event);
            event.kind = PlatformEvent::Kind::KeyUp;
            input.Handle(event);
        }
        clock.Advance(1.0 / 60.0);
        scene.Update(1.0f / 60.0f);
    };
    frame(nullptr);
    EXPECT_FALSE(Console::TakesKeyboard());
    frame("backquote");
    EXPECT_TRUE(Console::TakesKeyboard());
    EXPECT_EQ(engine::ImmediateUi::Drawn(), Console::instance()->ui());
    frame("backquote");
    EXPECT_FALSE(Console::TakesKeyboard());
    scene.Destroy(&object);
    scene.EndFrame();
    EXPECT_EQ(Console::instance(), nullptr);
    EXPECT_EQ(engine::ImmediateUi::Drawn(), nullptr);
    // instance() and TakesKeyboard() are static, so their state is reset here for the tests that
    // follow.
    Console::Reset();
}

// Whatever printable key is authored as the toggle, what it types stays out of the field, also
// when the text comes in a frame after the press, as a browser may send it.
TEST_F(GameFixture, WhatTheAuthoredToggleKeyTypesNeverReachesTheField) {
    engine::testing::AssetFolder folder;
    // The pair of "f" and "F" covers one key typing two characters, and "keypad 5" a key whose
    // name differs from what it types.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"backquote", "`"}, {"f", "f"}, {"f", "F"}, {"slash", "/"}, {"keypad 5", "5"}};
    for (const auto& [key, typed] : cases) {
        SCOPED_TRACE(key + " types " + typed);
        // The key name is pasted into the JSON unescaped, so a case must not use one that contains
        // quotes or backslashes. The same file is overwritten on every pass.
        folder.Write("scenes/console.json",
                     R"({"type": "Scene", "objects": [{"name": "DeveloperConsole", "behaviours": [
                         {"type": "Console", "consoleOptions": {"ConsoleKey": ")" +
                         key + R"("}}]}]})");
        engine::Assets authored(folder.root());
        scene.Load(authored, "scenes/console.json");
        auto frame = [&](PlatformEvent::Kind kind, const std::string& text) {
            input.BeginFrame();
            PlatformEvent event;
            event.kind = kind;
            (kind == PlatformEvent::Kind::Text ? event.text : event.key) = text;
            input.Handle(event);
            clock.Advance(1.0 / 60.0);
            scene.Update(1.0f / 60.0f);
        };
        frame(PlatformEvent::Kind::KeyDown, key);
        frame(PlatformEvent::Kind::KeyUp, key);
        // No new input frame is started here: half a second of updates runs over the input left by
        // the key's release.
        for (int i = 0; i < 30; ++i) scene.Update(1.0f / 60.0f);
        ASSERT_TRUE(Console::TakesKeyboard());
        // The toggle's character comes in twice, long after the press and between wanted letters.
        // Just "qu" may remain, so blocking it for the frame of the press alone would not do.
        for (const std::string& text : {std::string("q"), typed, std::string("u"), typed})
            frame(PlatformEvent::Kind::Text, text);
        EXPECT_EQ(Console::instance()->gui()->input(), "qu");
        // The scene is emptied before the static state is reset, so the next pass loads a console
        // of its own with another key.
        scene.Clear();
        Console::Reset();
    }
}
