// The key tracker: the keys held down, in ascending order of code, and the key press and
// release of the stage passed to every subscriber before the held list changes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Zyfo_Singleton.h"
#include "engine/system/input/IKeyPressed.h"
#include "platform/display.h"

class Zyfo_InputKeyboard : public rt::Object {
public:
    explicit Zyfo_InputKeyboard(Zyfo_SingletonToken<Zyfo_InputKeyboard>);
    ~Zyfo_InputKeyboard() override;

    static Zyfo_InputKeyboard* getInstance();

    // The first call listens to the stage's key events; later calls do nothing.
    void init(const std::shared_ptr<rt::Stage>& stage);
    void init(rt::Stage* stage);

    // A null subscriber, or a subscribe of one already listed, is ignored; so is an
    // unsubscribe of one not listed.
    void suscribe(const std::shared_ptr<IKeyPressed>& subscriber);
    void unsuscribe(const std::shared_ptr<IKeyPressed>& subscriber);

    bool isKeyDown(uint32_t keyCode) const;
    // Every code held; true for an empty list.
    bool isComboDown(const std::vector<uint32_t>& keyCodes) const;
    void clearKeys();
    // A copy of the held keys, ascending.
    std::vector<uint32_t> getPressedKeys() const;

private:
    void onKeyDown(uint32_t keyCode);
    void onKeyUp(uint32_t keyCode);
    void deliver(bool down, uint32_t keyCode);

    std::weak_ptr<rt::Stage> _stage;
    bool _initialised = false;
    std::vector<uint32_t> _keys;
    std::vector<std::shared_ptr<IKeyPressed>> _suscribers;
};
