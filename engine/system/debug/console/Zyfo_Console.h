// The engine's single log and the owner of the debug console window.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ICommonBehaviour.h"
#include "engine/core/IWindow.h"
#include "engine/core/Zyfo_Singleton.h"
#include "engine/system/debug/console/Zyfo_ConsoleMessage.h"
#include "engine/system/debug/console/Zyfo_ConsoleType.h"
#include "platform/object.h"

class Zyfo_ConsoleView;

class Zyfo_Console : public rt::Object, public ICommonBehaviour, public IWindow {
public:
    static constexpr int TOTAL_MSG = 1000;

    // Only getInstance() can name the token.
    explicit Zyfo_Console(Zyfo_SingletonToken<Zyfo_Console>);
    ~Zyfo_Console() override;

    // The single console, built on the first call. A log made while the console builds
    // itself reaches the console being built, never a second one.
    static Zyfo_Console* getInstance();

    // Engine-internal: the message list, oldest first (null before the first log call),
    // and the type list in registration order (null before the first registration).
    static const std::deque<Zyfo_ConsoleMessage>* messages();
    static const std::vector<std::shared_ptr<Zyfo_ConsoleType>>* messagesTypes();

    // ICommonBehaviour: the window side's teardown and step.
    void destroy() override;
    void update() override;

    // IWindow: show opens the window when it exists and debugging is on; hide closes it
    // when it exists. Both do nothing without a window.
    void show() override;
    void hide() override;

    // Empties the message list (when it exists) and refreshes the log view. The numbering
    // goes on.
    void clearLog();

    // The log call: records the message (at most TOTAL_MSG kept), opens the window for
    // "Error" and "Framework Error", refreshes the log view and writes
    // "origin;message;type" to the debug output. Never fails. A log call nested in the
    // showing or refreshing of another one records and writes its line but skips the
    // show and the refresh.
    void addLog(const std::string& origin, const std::string& message, const std::string& type = "Log");

    // Registers a type; answers the name later log calls pass, or "Log" (with an Error)
    // for a name that fails validateString.
    std::string addMessageType(const std::string& name, uint32_t color);

    // Passed to the window's watch list while watch is on; a Framework Error otherwise.
    void addWatch(const std::shared_ptr<rt::Object>& object, const std::string& id,
                  const std::vector<std::string>& vars);
    void removeWatch(const std::shared_ptr<rt::Object>& object);

    void setWatchEnabled(bool on) { _watchEnabled = on; }
    void setDebugEnabled(bool on) { _debugEnabled = on; }

    // The key combination that opens the window; an empty list is ignored.
    void setShortcut(const std::vector<uint32_t>& keys);
    const std::vector<uint32_t>& shortcut() const { return _shortcut; }

    // The frame loop's play, pause and one-step operations; a null one keeps what is stored.
    using LoopControl = std::function<void()>;
    void setGameloopControl(LoopControl play, LoopControl pause, LoopControl nextStep);
    // Engine-internal, for the window's loop buttons.
    void playGameloop() const { if (_playGameloop) _playGameloop(); }
    void pauseGameloop() const { if (_pauseGameloop) _pauseGameloop(); }
    void nextStepGameloop() const { if (_nextStepGameloop) _nextStepGameloop(); }
    bool hasGameloopControl() const { return _playGameloop && _pauseGameloop && _nextStepGameloop; }

    // Engine-internal: run at every tick of the console's timer. Opens the window while
    // every key of the shortcut is held.
    void testShortcut();

    // Engine-internal: the window side installs its view here (null removes it). Tests
    // install a fake one.
    void setView(std::shared_ptr<Zyfo_ConsoleView> view);
    const std::shared_ptr<Zyfo_ConsoleView>& view() const { return _view; }

    void construct() override;

private:
    void showUnguarded();
    void refreshLogView();

    int32_t _msgCount = 0;
    bool _debugEnabled = false;
    bool _watchEnabled = false;
    bool _inLog = false;  // an addLog is showing or refreshing
    std::vector<uint32_t> _shortcut;
    LoopControl _playGameloop;
    LoopControl _pauseGameloop;
    LoopControl _nextStepGameloop;
    std::shared_ptr<Zyfo_ConsoleView> _view;
};
